#pragma once
// The voucher being edited in the working tables: set by the voucher window and by every
// operation that generates vouchers, read by the working-line rules and by posting.

#include "platform/db/value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tesela::vouchers {

inline constexpr int kDefaultDescriptionSize = 50;

struct CurrentVoucher {
    std::string tipo; // "I", "E" or "T"
    std::int64_t folio = 0;
    std::optional<db::Date> fecha;
    std::string defaultDescription; // the voucher's description, carried to each new line
    int lineCounter = 0;            // Linea of the last line added
};

} // namespace tesela::vouchers
