#pragma once
// Tformmayor, "Totales". Page "Cierra" ("Cambio de Mes"): the month chosen in "Mes" becomes the
// process month in memory and the grid shows its columns; "Cierra Mes" recomputes it and
// "Actualización Anual" the year, both on the year of `editanoproceso`; "Cambia de Mes" makes
// the month and year the process period. Closing the window puts back the period it started
// with unless it was confirmed. Page "Mayor" ("Saldos Cuentas Mayor"): the twelve months of one
// account, its movements of a month, the print "M A Y O R " and "A Excel".

#include "forms/tformform.h"
#include "ledgers/chart_totals.h"

#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::output {
struct QueryWindowServices;
}
namespace tesela::store {
class ProcessPeriodChange;
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::ledgers {

class Tformmayor : public forms::Tformform {
    Q_OBJECT
public:
    using MovementsWindowMaker =
        std::function<void(QWidget* window, const std::string& account, int year, int month)>;

    Tformmayor(store::TBD& bd, store::CompanyParameters& parameters, common::LinePrinter& printer,
               QWidget* parent = nullptr);
    ~Tformmayor() override;

    static constexpr int kClosePage = 0;  // "Cierra"
    static constexpr int kLedgerPage = 1; // "Mayor"
    void showPage(int page);
    // "Movimientos" opens its window through this (the program gives the query services).
    void setMovementsWindowMaker(MovementsWindowMaker maker) { movements_ = std::move(maker); }
    int chosenMonth() const;
    std::string chosenAccount() const;

    QTabWidget* notebook = nullptr;
    QButtonGroup* rgrpmes = nullptr;
    QPushButton* btoncierra = nullptr;
    QPushButton* btonanual = nullptr;
    QSpinBox* editanoproceso = nullptr;
    QPushButton* btoncambia = nullptr;
    QTableWidget* gridcuentas = nullptr;
    QComboBox* lboxcuenta = nullptr;
    QLabel* lbeldescripcion = nullptr;
    QTableWidget* gridmayor = nullptr;
    QPushButton* btonmovimientos = nullptr;
    QPushButton* btonimprime = nullptr;
    QPushButton* btonexcel = nullptr;

public slots:
    void chooseMonth(int month);
    void closeMonth();  // "Cierra Mes"
    void updateYear();  // "Actualización Anual"
    void changeYear();  // leaving `editanoproceso`
    void changeMonth(); // "Cambia de Mes"
    void chooseAccount(int index);
    void showMovements(int row);
    void printMonths();
    void exportMonths();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildClosePage(QWidget* page);
    void buildLedgerPage(QWidget* page);
    void showChart();
    void loadAccounts();
    const ChartAccountTotals* account() const;

    store::TBD& bd_;
    store::CompanyParameters& parameters_;
    common::LinePrinter& printer_;
    std::unique_ptr<store::ProcessPeriodChange> period_;
    std::vector<ChartAccountTotals> chart_;
    MovementsWindowMaker movements_;
};

} // namespace tesela::ledgers
