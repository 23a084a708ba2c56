/*
 * Proposes the current voucher's type and number in the caller's dialog, runs it, and turns
 * acceptance into a print request.
 */
#include "vouchers/windows/voucher_print_actions.h"

#include "vouchers/windows/tformpidecomprobante.h"

namespace tesela::vouchers {

int voucherTypeIndex(const std::string& tipo) {
    if (tipo == "E")
        return 1;
    if (tipo == "T")
        return 2;
    return 0;
}

std::optional<VoucherPrintRequest>
askVoucherPrintRequest(Tformpidecomprobante& dialog, const VoucherKey& current,
                       const std::function<int(QDialog&)>& runModal) {
    dialog.setTypeIndex(voucherTypeIndex(current.tipo));
    dialog.setNumber(current.folio);
    // Needed on every call, because the dialog hides its range field again when it closes.
    dialog.showRange(0);
    dialog.adjustSize();
    const int result = runModal ? runModal(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return std::nullopt;
    // `current` keeps its own folio even if another number was typed; the typed one travels beside
    // it.
    return VoucherPrintRequest{current, dialog.number(), dialog.rangeEnd()};
}

} // namespace tesela::vouchers
