#pragma once
// The due-date listings' query window: an account of the listing ("Cuenta Contable"), the due
// dates "Desde" and (so labelled) "Haber", the grid of open cheques or documents, "Muestra",
// "Ver documento" (also a double click, but for "Cheques en cartera"), "Imprime", "A Excel" and
// "&Sale". A click on a column title orders the grid by that column and paints it yellow.
// Each of the four listings is a class of its own name over this window.

#include "forms/tformform.h"
#include "payments/due_date_listing.h"

#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
}

namespace tesela::payments {

class DueDateListingWindow : public forms::Tformform {
    Q_OBJECT
public:
    DueDateListingWindow(DueDateListing listing, store::TBD& bd, common::LinePrinter& printer,
                         QWidget* parent = nullptr);

    QComboBox* lboxcuenta = nullptr;
    QLabel* labelcuenta = nullptr;
    QDateEdit* datedesde = nullptr;
    QDateEdit* datehasta = nullptr;
    QPushButton* btonmuestra = nullptr;
    QPushButton* btonverdocumento = nullptr;
    QPushButton* btonimprime = nullptr;
    QPushButton* btonexcel = nullptr;
    QPushButton* btonsale = nullptr;
    QTableWidget* grid = nullptr;

    const std::vector<DueDateRow>& rows() const { return rows_; }

public slots:
    void show_();
    void viewDocument();
    void print();
    void exportToSpreadsheet();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadAccounts();
    void accountChosen(int index);
    void orderBy(int column);
    void fillGrid();
    std::vector<DueDateOrder> columnOrders() const;
    std::string chosenAccount() const;

    const DueDateListing listing_;
    store::TBD& bd_;
    common::LinePrinter& printer_;
    std::vector<ListingAccount> accounts_;
    std::string lastAccount_;
    DueDateOrder order_ = DueDateOrder::Listing;
    int orderColumn_ = -1;
    std::vector<DueDateRow> rows_;
};

// "Cheques por Vencer" (menu "Cheques por pagar").
class Tformchequesxvencer : public DueDateListingWindow {
    Q_OBJECT
public:
    Tformchequesxvencer(store::TBD& bd, common::LinePrinter& printer, QWidget* parent = nullptr)
        : DueDateListingWindow(DueDateListing::ChequesToPay, bd, printer, parent) {}
};

// "Cheques en cartera".
class Tformchequesxcobrar : public DueDateListingWindow {
    Q_OBJECT
public:
    Tformchequesxcobrar(store::TBD& bd, common::LinePrinter& printer, QWidget* parent = nullptr)
        : DueDateListingWindow(DueDateListing::ChequesOnHand, bd, printer, parent) {}
};

// "Documentos por cobrar".
class Tformdocxcobrar : public DueDateListingWindow {
    Q_OBJECT
public:
    Tformdocxcobrar(store::TBD& bd, common::LinePrinter& printer, QWidget* parent = nullptr)
        : DueDateListingWindow(DueDateListing::DocumentsToCollect, bd, printer, parent) {}
};

// "Documentos por pagar".
class Tformdocxpagar : public DueDateListingWindow {
    Q_OBJECT
public:
    Tformdocxpagar(store::TBD& bd, common::LinePrinter& printer, QWidget* parent = nullptr)
        : DueDateListingWindow(DueDateListing::DocumentsToPay, bd, printer, parent) {}
};

} // namespace tesela::payments
