/*
 * Shows one voucher in a modal window, either read from the store by key or handed over as a ready
 * view.
 */
#include "vouchers/windows/voucher_viewer.h"

#include "vouchers/voucher_view.h"
#include "vouchers/windows/tformcomprobante.h"

namespace tesela::vouchers {

void openVoucherViewer(store::TBD& bd, common::LinePrinter& printer, const VoucherKey& key,
                       QWidget* parent) {
    Tformcomprobante window(bd, printer, viewStoredVoucher(bd, key), std::nullopt, parent);
    window.exec();
}

void openLibraryViewer(store::TBD& bd, common::LinePrinter& printer, VoucherView copy,
                       const common::CurrentUser& user, QWidget* parent,
                       const std::function<int(QDialog&)>& runModal) {
    Tformcomprobante window(bd, printer, std::move(copy), user, parent);
    // The window is a local, so `runModal` must not keep a reference to it after returning; an
    // empty one means exec().
    if (runModal)
        runModal(window);
    else
        window.exec();
}

} // namespace tesela::vouchers
