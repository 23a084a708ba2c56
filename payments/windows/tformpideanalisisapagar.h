#pragma once
// Tformpideanalisisapagar, "Paga documento": the open documents of one auxiliary on one account
// (customers, suppliers, personnel, fee earners, others), marked with "X" and moved into a
// payment ("Tras&Lada"), which "Pago de Documentos" completes. Constructed with the data module,
// the engine session (for the pick lists) and the login.

#include "forms/tformform.h"
#include "payments/document_payment.h"
#include "payments/payment_choices.h"
#include "payments/windows/payment_widgets.h"
#include "payments/windows/tformpagoanalisis.h"

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace tesela::common {
class CurrentUser;
}
namespace tesela::db {
class Session;
}

namespace tesela::payments {

class Tformpideanalisisapagar : public forms::Tformform {
    Q_OBJECT
public:
    Tformpideanalisisapagar(store::TBD& bd, db::Session& session, const common::CurrentUser& user,
                            QWidget* parent = nullptr);

    // How "Pago de Documentos" is shown (modally by default); a test answers it.
    using PaymentRunner = std::function<void(Tformpagoanalisis& window)>;
    void setPaymentRunner(PaymentRunner runner) { runPayment_ = std::move(runner); }

    // The documents the grid lists, in its order, with their marks.
    const std::vector<vouchers::DocumentRow>& documents() const { return documents_; }

    QComboBox* combocuenta = nullptr;
    QLabel* lbeltipoaux = nullptr;
    QLineEdit* editrut = nullptr;
    QToolButton* btonlista = nullptr;
    QLabel* lbelnombre = nullptr;
    QTableWidget* griddocumentos = nullptr;
    QCheckBox* checkpagados = nullptr; // "Muestra Documentos Pagados"
    QCheckBox* checksolo = nullptr;    // "Sólo ": due today
    QPushButton* btonselecciona = nullptr;
    QPushButton* btontraslada = nullptr;
    QPushButton* btonsale = nullptr;

public slots:
    void accountChosen();
    void pickAuxiliary();
    void rutEntered();
    void listDocuments();
    void toggleMark(int row);
    void selecciona();
    void traslada();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void fillAccounts();
    void clearGrid();
    void showDocuments();
    std::string account() const;
    std::string auxiliaryType() const;

    store::TBD& bd_;
    db::Session& session_;
    const common::CurrentUser& user_;
    std::vector<AccountChoice> accounts_;
    std::vector<vouchers::DocumentRow> documents_;
    std::string auxiliar_;
    std::string nombre_;
    PaymentRunner runPayment_;
};

} // namespace tesela::payments
