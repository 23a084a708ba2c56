#pragma once
// The vouchers' state beside the data module: the voucher being edited in the working tables,
// centralization mode, and the window and printer the rules talk to. installVoucherRules()
// hangs the working-line rules on TBD once and keeps this state in it; every operation that
// edits, generates or posts vouchers reaches it through voucherBook().

#include "store/datamodule/book_rules.h"
#include "vouchers/current_voucher.h"

#include <cstdint>
#include <string>

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

class VoucherWindowHooks;

class VoucherBook : public store::BookRules {
public:
    CurrentVoucher& currentVoucher() { return voucher_; }
    const CurrentVoucher& currentVoucher() const { return voucher_; }
    // Starts a voucher: type, folio, date and description; the line counter back to 0.
    void startVoucher(std::string tipo, std::int64_t folio, db::Date fecha,
                      std::string description);

    // On while a voucher is generated automatically: no progress panel, no audit entry, and
    // an imbalance is printed instead of shown.
    bool centralizationMode() const { return centralization_; }
    void setCentralizationMode(bool on) { centralization_ = on; }

    void setVoucherWindow(VoucherWindowHooks* window) { window_ = window; }
    // The window while it is set and shown; nullptr otherwise.
    VoucherWindowHooks* shownVoucherWindow() const;

    // The program's listing printer, used when a centralized voucher does not balance.
    void setLinePrinter(common::LinePrinter* printer) { printer_ = printer; }
    common::LinePrinter* linePrinter() const { return printer_; }

private:
    CurrentVoucher voucher_;
    bool centralization_ = false;
    VoucherWindowHooks* window_ = nullptr;
    common::LinePrinter* printer_ = nullptr;
};

// Installs the working-line rules on the module's datasets (once; later calls only return the
// state).
VoucherBook& installVoucherRules(store::TBD& bd);
// The state installVoucherRules() left; std::logic_error when the rules were never installed.
VoucherBook& voucherBook(store::TBD& bd);

} // namespace tesela::vouchers
