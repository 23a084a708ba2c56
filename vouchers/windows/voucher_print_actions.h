#pragma once
// The voucher-number dialog as the two numbered prints of the voucher list ask it: the list's
// current voucher's type and number proposed, the range end "al" at 0 and shown.

#include "vouchers/voucher_print.h"

#include <functional>
#include <optional>
#include <string>

class QDialog;

namespace tesela::vouchers {

class Tformpidecomprobante;

// 0, 1 or 2 for "I", "E" or "T" (0 for anything else).
int voucherTypeIndex(const std::string& tipo);

// Runs `dialog` through `runModal` and gives the number and range end chosen, with the list's
// current voucher; nullopt after "&Cancela".
std::optional<VoucherPrintRequest>
askVoucherPrintRequest(Tformpidecomprobante& dialog, const VoucherKey& current,
                       const std::function<int(QDialog&)>& runModal);

} // namespace tesela::vouchers
