#pragma once
// The voucher viewer Tformcomprobante opened on one posted voucher, read-only: every window
// that lists voucher lines or analysis lines opens it the same way. Viewing never touches the
// working tables or the voucher being entered.

#include "vouchers/voucher_key.h"

#include <functional>

class QDialog;
class QWidget;

namespace tesela::common {
class CurrentUser;
class LinePrinter;
} // namespace tesela::common
namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

class VoucherView;

// Shows the voucher of `key` modally over `parent` in normal mode. UserError "Comprobante no
// existe" when it is not stored.
void openVoucherViewer(store::TBD& bd, common::LinePrinter& printer, const VoucherKey& key,
                       QWidget* parent);

// Shows a library copy modally, with "RECUPERA " for `user`; `runModal` shows it when given
// (tests), else exec().
void openLibraryViewer(store::TBD& bd, common::LinePrinter& printer, VoucherView copy,
                       const common::CurrentUser& user, QWidget* parent,
                       const std::function<int(QDialog&)>& runModal = {});

} // namespace tesela::vouchers
