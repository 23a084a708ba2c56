#pragma once
// TformLibroMayor, "Libro Mayor": the chart with a selection mark per account held by the
// window (never written to the shared chart), the two dates, all levels or only the imputable
// enabled accounts on screen, and the printed general ledger of the marked accounts of the
// last level ("&Imprime Libro Mayor") or its rows to a spreadsheet ("A Excel").

#include "forms/tformform.h"
#include "ledgers/account_marks.h"

#include <memory>

class QDateEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
}

namespace tesela::ledgers {

class TformLibroMayor : public forms::Tformform {
    Q_OBJECT
public:
    // UserError " Sin Movimientos " when the process year has no voucher line.
    TformLibroMayor(store::TBD& bd, common::LinePrinter& printer, QWidget* parent = nullptr);

    const AccountMarks& marks() const { return marks_; }
    // The chart row shown at a grid row (the grid may hide accounts).
    std::size_t accountAt(int row) const;

    QDateEdit* datedesde = nullptr;
    QDateEdit* datehasta = nullptr;
    QRadioButton* rbtontodos = nullptr;      // "Todos los niveles"
    QRadioButton* rbtonimputables = nullptr; // "Sólo niveles Imputables"
    QTableWidget* gridcuentas = nullptr;
    QPushButton* btontodas = nullptr;
    QPushButton* btonninguna = nullptr;
    QPushButton* btonimprime = nullptr;
    QPushButton* btonexcel = nullptr;

public slots:
    void markAll();
    void clearMarks();
    void toggleRow(int row);
    void printLedger();
    void exportToSpreadsheet();
    void showAccounts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<MarkedAccount> chosen() const;

    store::TBD& bd_;
    common::LinePrinter& printer_;
    AccountMarks marks_;
    std::vector<std::size_t> shown_;
};

} // namespace tesela::ledgers
