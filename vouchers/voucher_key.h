#pragma once
// Which stored voucher: the key of its header in comc<year> and of its lines in comd<year>.

#include "platform/db/value.h"

#include <cstdint>
#include <string>

namespace tesela::vouchers {

struct VoucherKey {
    db::Date fecha;
    std::int64_t folio = 0;
    std::string tipo; // "I", "E" or "T"

    bool operator==(const VoucherKey&) const = default;
};

// A header of the year as the list and the choosers show it.
struct StoredVoucherHeader {
    VoucherKey key;
    std::string glosa;
    bool centralizacion = false;
};

// "INGRESO", "EGRESO", "TRASPASO" for "I", "E", "T"; empty for anything else.
std::string voucherTypeWord(std::string_view tipo);

} // namespace tesela::vouchers
