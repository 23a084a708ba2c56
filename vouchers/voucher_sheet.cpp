#include "vouchers/voucher_sheet.h"

namespace tesela::vouchers {

void printVoucherListing(store::TBD&, common::LinePrinter&, const VoucherSheet&) {}

} // namespace tesela::vouchers
