#pragma once
// Tformcentrocosto, "Movimientos por Centros de Costo": three pages of rows to mark (cost
// centres, expense items, accounts; on accounts a mark goes down to the accounts below), the
// two dates with the listing's subtitle, the six orders of "rgrptipolis", the printed listing
// ("&Imprime ") and its rows to a spreadsheet ("A Excel"). The marks and the dates are the
// window's own: the tables' `Considerar` only gives the starting marks, and the program's
// month date range is never changed.

#include "forms/tformform.h"
#include "ledgers/cost_movements.h"

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
}

namespace tesela::ledgers {

class Tformcentrocosto : public forms::Tformform {
    Q_OBJECT
public:
    Tformcentrocosto(store::TBD& bd, common::LinePrinter& printer, QWidget* parent = nullptr);

    const CostSelection& selection() const { return selection_; }
    CostListingRequest request() const;

    QTabWidget* pages = nullptr;
    QTableWidget* gridcentros = nullptr;
    QTableWidget* griditems = nullptr;
    QTableWidget* gridcuentas = nullptr;
    QPushButton* btontodoscc = nullptr;      // "&Todos los C. Costos"
    QPushButton* btontodositems = nullptr;   // "&Todos los Item de Gastos"
    QPushButton* btontodascuentas = nullptr; // "&Todas las cuentas"
    QPushButton* btonningunacc = nullptr;    // "&No selecciona ninguna", on each page
    QPushButton* btonningunaitems = nullptr;
    QPushButton* btonningunacuentas = nullptr;
    QDateEdit* timedesde = nullptr;
    QDateEdit* timehasta = nullptr;
    QLabel* lbelsubtitulo = nullptr;
    QGroupBox* rgrptipolis = nullptr;
    QButtonGroup* tipolis = nullptr; // ids 0..5, as costOrders()
    QPushButton* btonimprime = nullptr;
    QPushButton* btonexcel = nullptr;

public slots:
    void toggleCentre(int row);
    void toggleItem(int row);
    void toggleAccount(int row);
    void printListing();
    void exportListing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* markPage(QTableWidget*& grid, QPushButton*& all, const QString& allCaption,
                      QPushButton*& none);
    void showMarks();
    void showSubtitle();

    store::TBD& bd_;
    common::LinePrinter& printer_;
    CostSelection selection_;
};

} // namespace tesela::ledgers
