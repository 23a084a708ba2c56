/*
 * Maps a one-letter voucher type to its display word by exact, upper-case match.
 */
#include "vouchers/voucher_key.h"

namespace tesela::vouchers {

std::string voucherTypeWord(std::string_view tipo) {
    if (tipo == "I")
        return "INGRESO";
    if (tipo == "E")
        return "EGRESO";
    if (tipo == "T")
        return "TRASPASO";
    return {};
}

} // namespace tesela::vouchers
