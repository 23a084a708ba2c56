#pragma once
// Tformpagoanalisis, "Pago de Documentos": the means of paying the documents moved by "Paga
// documento" (up to five cheques or deposits, or instalments), the total to pay ("Totaliza"),
// the payment date and "GENERA", which asks the voucher's number and stores the payment.
// Constructed with the data module, the login and the payee; the moved documents are in the
// working voucher tables.

#include "forms/tformform.h"
#include "payments/document_payment.h"
#include "payments/windows/payment_widgets.h"

#include <array>
#include <optional>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tesela::common {
class CurrentUser;
}

namespace tesela::payments {

class Tformpagoanalisis : public forms::Tformform {
    Q_OBJECT
public:
    Tformpagoanalisis(store::TBD& bd, const common::CurrentUser& user, Payee payee,
                      PaymentSide side, QWidget* parent = nullptr);

    void setNumberAsker(VoucherNumberAsker asker) { askNumber_ = std::move(asker); }
    // The plan as the controls hold it.
    PaymentPlan plan() const;
    // The number the payment was stored under, once "GENERA" succeeded.
    std::optional<std::int64_t> storedFolio() const { return storedFolio_; }

    QLabel* lbeltipoaux = nullptr;
    QLabel* lbelrut = nullptr;
    QLabel* lbelnombre = nullptr;
    QLabel* lbelnumero = nullptr; // "Número cheque" or "Número depósito"
    std::array<QDoubleSpinBox*, kPaymentRows> editnumero{};
    std::array<QDateEdit*, kPaymentRows> editvence{};
    std::array<QDoubleSpinBox*, kPaymentRows> editmonto{};
    std::array<QComboBox*, kPaymentRows> combobanco{};
    std::array<QLabel*, kPaymentRows> lbelbanco{};
    std::array<QRadioButton*, kPaymentRows> radiocuotas{};
    QDoubleSpinBox* editapagar = nullptr;
    QPushButton* btontotaliza = nullptr;
    QDateEdit* editfechapago = nullptr;
    QPushButton* btongenera = nullptr;

public slots:
    void totaliza();
    void chooseInstalments(int count);
    void genera();

private:
    void build();
    void showPlan(const PaymentPlan& plan);
    void numberLeft(int row);
    void dueDateChanged(int row);
    void bankChosen(int row);

    store::TBD& bd_;
    const common::CurrentUser& user_;
    Payee payee_;
    PaymentSide side_;
    VoucherNumberAsker askNumber_ = defaultVoucherNumberAsker();
    std::optional<std::int64_t> storedFolio_;
    bool showing_ = false;
};

} // namespace tesela::payments
