#include "vouchers/windows/voucher_viewer.h"

namespace tesela::vouchers {

void openVoucherViewer(store::TBD&, common::LinePrinter&, const VoucherKey&, QWidget*) {}

} // namespace tesela::vouchers
