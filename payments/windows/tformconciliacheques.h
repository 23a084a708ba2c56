#pragma once
// Tformconciliacheques, "Concilia Documentos Bancarios": the analysis lines of one bank account
// between two dates, each marked as reconciled with the number of the bank statement that shows
// it ("&CONCILIADO", "&No Conciliado": processes right), shown by state ("Despliega"), printed
// with the reconciliation of the ledger balance, and the documents to deposit and the payment
// report of the range. "&Ver Comprobante" (or a double click) opens the line's voucher.

#include "forms/tformform.h"
#include "payments/bank_reconciliation.h"

#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace tesela::common {
class CurrentUser;
class LinePrinter;
} // namespace tesela::common
namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::payments {

class Tformconciliacheques : public forms::Tformform {
    Q_OBJECT
public:
    Tformconciliacheques(store::TBD& bd, store::CompanyParameters& parameters,
                         const common::CurrentUser& user, common::LinePrinter& printer,
                         QWidget* parent = nullptr);

    QComboBox* lboxcuenta = nullptr;
    QLabel* labelcuenta = nullptr;
    QSpinBox* spincartola = nullptr;
    QPushButton* btonconciliado = nullptr;
    QPushButton* btonnoconciliado = nullptr;
    QPushButton* btonvercomprobante = nullptr;
    QTableWidget* grid = nullptr;
    QDateEdit* datedesde = nullptr;
    QDateEdit* datehasta = nullptr;
    QRadioButton* radioconciliado = nullptr;
    QRadioButton* radionoconciliado = nullptr;
    QRadioButton* radiotodos = nullptr;
    QRadioButton* radiocartola = nullptr;
    QLabel* labeltitulo = nullptr;
    QPushButton* btonimprime = nullptr;
    QPushButton* btondepositar = nullptr;
    QPushButton* btonpagos = nullptr;
    QPushButton* btonsale = nullptr;

    const std::vector<BankLine>& lines() const { return lines_; }

public slots:
    void refresh();
    void markReconciled();
    void markNotReconciled();
    void viewVoucher();
    void print();
    void printDocumentsToDeposit();
    void printPaymentReport();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadAccounts();
    void accountChosen(int index);
    ReconciliationView view() const;
    const BankLine* currentLine() const;
    void fillGrid();

    store::TBD& bd_;
    store::CompanyParameters& parameters_;
    const common::CurrentUser& user_;
    common::LinePrinter& printer_;
    std::vector<ListingAccount> accounts_;
    std::string account_;
    std::vector<BankLine> lines_;
};

} // namespace tesela::payments
