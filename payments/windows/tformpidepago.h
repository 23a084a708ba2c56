#pragma once
// Tformpidepago, "Especifica Comprobante" of "Pago Boletas": the income voucher's number
// ("&Número", the next one proposed), the account that takes the debit ("Cuenta", with the pick
// list "CUENTAS CONTABLES" of the accounts that take lines) and the voucher date ("Fecha").
// Constructed with the data module.

#include "forms/tformform.h"
#include "payments/receipt_payment.h"

#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace tesela::payments {

class Tformpidepago : public forms::Tformform {
    Q_OBJECT
public:
    explicit Tformpidepago(store::TBD& bd, QWidget* parent = nullptr);

    // Sets the proposal and the date, shows the dialog modally and gives the number and account
    // chosen, or nothing on "&Cancela".
    std::optional<ReceiptVoucherRequest> ask(std::int64_t proposed, const db::Date& fecha);
    ReceiptVoucherRequest request() const;

    QLabel* lbeltipo = nullptr;
    QSpinBox* editnumero = nullptr;
    QLineEdit* editcuenta = nullptr;
    QToolButton* btoncuenta = nullptr;
    QDateEdit* editfecha = nullptr;
    QPushButton* btonacepta = nullptr;
    QPushButton* btoncancela = nullptr;

public slots:
    void pickAccount();

private:
    store::TBD& bd_;
};

} // namespace tesela::payments
