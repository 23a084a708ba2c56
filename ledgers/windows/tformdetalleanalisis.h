#pragma once
// Tformdetalleanalisis, "Detalle Análisis": the documents of one account with auxiliaries,
// each balanced over all its analysis lines and chosen by its first reference date; documents
// with a zero balance hidden unless "Muestra Saldo Cero" is checked. Its print (the account
// summary's layout, a line per document), "A Excel", a double click that opens the voucher of
// the document's first line, and the mass payment: "A Pagar" shows the panel with the cash or
// bank account ("Cuenta Caja") and "Paga", which asks for the voucher number and posts one
// transfer voucher that settles every document shown.

#include "ledgers/windows/analysis_window.h"
#include "vouchers/voucher_key.h"

#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;

namespace tesela::common {
class CurrentUser;
}

namespace tesela::ledgers {

class Tformdetalleanalisis : public AnalysisWindow {
    Q_OBJECT
public:
    // The voucher-number dialog: the number accepted, nothing on "&Cancela".
    using NumberAsker = std::function<std::optional<std::int64_t>(std::int64_t proposed)>;
    // Opens a voucher over the window (the program opens the voucher viewer).
    using VoucherOpener = std::function<void(const vouchers::VoucherKey& key, QWidget* window)>;

    // `user` is the login in force, read at each "Paga".
    Tformdetalleanalisis(store::TBD& bd, common::LinePrinter& printer,
                         const common::CurrentUser& user, QWidget* parent = nullptr);

    void setNumberAsker(NumberAsker ask) { askNumber_ = std::move(ask); }
    void setVoucherOpener(VoucherOpener open) { openVoucher_ = std::move(open); }

    // The rows shown in the grid.
    const std::vector<DocumentBalanceRow>& rows() const { return shown_; }
    // The cash/bank account chosen in the payment panel; empty while none.
    std::string cashAccount() const;
    bool chooseCashAccount(const std::string& code);

    QCheckBox* cboxsaldocero = nullptr;   // "Muestra Saldo Cero"
    QPushButton* btonpanelpago = nullptr; // "A Pagar"
    QWidget* pnelpago = nullptr;
    QComboBox* editbanco = nullptr;  // "Cuenta Caja"
    QPushButton* btonpago = nullptr; // "Paga"

public slots:
    void imprimir() override;
    void aExcel() override;
    void togglePaymentPanel();
    void paga();
    // The voucher of the current row's document.
    void openCurrentVoucher();

protected:
    void readRows() override;

private:
    void fillCashAccounts();

    const common::CurrentUser& user_;
    NumberAsker askNumber_;
    VoucherOpener openVoucher_;
    std::vector<DocumentBalanceRow> read_;
    std::vector<DocumentBalanceRow> shown_;
};

} // namespace tesela::ledgers
