#pragma once
// The voucher viewer Tformcomprobante opened on one posted voucher, read-only: every window
// that lists voucher lines or analysis lines opens it the same way. Viewing never touches the
// working tables or the voucher being entered.

#include "vouchers/voucher_key.h"

class QWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

// Shows the voucher of `key` modally over `parent` in normal mode.
void openVoucherViewer(store::TBD& bd, common::LinePrinter& printer, const VoucherKey& key,
                       QWidget* parent);

} // namespace tesela::vouchers
