#pragma once
// Whether other rows of the company still name an entry of a register: analysis lines name
// auxiliaries by type and RUT, documents name their customer, supplier or fee earner by RUT,
// voucher lines name cost centres and expense items, document lines name expense items. An
// entry in use is neither deleted nor given another key: those rows would lose it.

#include "registers/register_kinds.h"

#include <optional>
#include <string>
#include <string_view>

namespace tesela::store {
class TBD;
}

namespace tesela::registers {

inline constexpr std::string_view kAnalysisInUse = " Existe análisis asociado ";
inline constexpr std::string_view kDocumentsInUse = " Existen documentos asociados ";

// The message that refuses deleting the entry (or changing its key), or nullopt when nothing
// names it. `reference` is what other rows name the entry by (RegisterProfile::referenceField):
// the RUT or code, the cost centre, the expense item's `Item`.
std::optional<std::string> entryInUse(store::TBD& bd, RegisterKind kind,
                                      std::string_view reference);

} // namespace tesela::registers
