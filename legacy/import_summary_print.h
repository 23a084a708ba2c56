#pragma once
// The printed summary of an import of an old installation: for each company the tables and
// rows read, the values cut, the unknown tables and fields, the old vouchers that do not
// balance and the time taken, one line each, on the line-printer toolkit.

#include <string_view>

namespace tesela::common {
class LinePrinter;
}

namespace tesela::legacy {

struct LegacyImport;

inline constexpr std::string_view kImportSummaryTitle = "Importación de Instalación Anterior";

// False when the user stopped the listing.
bool printImportSummary(common::LinePrinter& printer, const LegacyImport& result);

} // namespace tesela::legacy
