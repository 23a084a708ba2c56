#pragma once
// Tformpagofactura, "Pago de Facturas": a sales invoice found by number ("&Busca", Enter, or
// the arrow keys for the next and previous invoice), up to five payment rows (type, account,
// number, amount) and "&ACEPTA", which books them and shows the invoice's balance ("Saldo").
// Constructed with the data module, the company's parameters and the login.

#include "forms/tformform.h"
#include "payments/invoice_payment.h"
#include "payments/windows/payment_widgets.h"

#include <array>
#include <optional>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tesela::common {
class CurrentUser;
}
namespace tesela::store {
struct CompanyParameters;
}

namespace tesela::payments {

class Tformpagofactura : public forms::Tformform {
    Q_OBJECT
public:
    Tformpagofactura(store::TBD& bd, const store::CompanyParameters& parameters,
                     const common::CurrentUser& user, QWidget* parent = nullptr);

    void setNumberAsker(VoucherNumberAsker asker) { askNumber_ = std::move(asker); }
    const std::optional<SalesInvoice>& invoice() const { return invoice_; }

    QDoubleSpinBox* editfactura = nullptr;
    QPushButton* btonbusca = nullptr;
    QLabel* lbelcliente = nullptr;
    QLabel* lbeltotal = nullptr;
    QLabel* lbelsaldo = nullptr;
    QDateEdit* editfecha = nullptr;
    std::array<QComboBox*, kInvoicePaymentRows> combotipo{};
    std::array<QLineEdit*, kInvoicePaymentRows> editcuenta{};
    std::array<QDoubleSpinBox*, kInvoicePaymentRows> editnumero{};
    std::array<QDoubleSpinBox*, kInvoicePaymentRows> editmonto{};
    QPushButton* btonacepta = nullptr;
    QPushButton* btonsale = nullptr;

public slots:
    void busca();
    void acepta();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void showInvoice(const std::optional<SalesInvoice>& invoice);
    void clearRows();

    store::TBD& bd_;
    const store::CompanyParameters& parameters_;
    const common::CurrentUser& user_;
    VoucherNumberAsker askNumber_ = defaultVoucherNumberAsker();
    std::optional<SalesInvoice> invoice_;
};

} // namespace tesela::payments
