#pragma once
// Tformlibrodiario, "Libro Diario": the voucher lines between two dates in the grid
// `griddiario`, the journal ("&Imprime"), the voucher listing ("&Vouchers") and the grid to a
// spreadsheet ("A Excel", sheet "Libro Diario"). The dates start at the process month.

#include "forms/tformform.h"

class QDateEdit;
class QPushButton;
class QTableWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
}

namespace tesela::ledgers {

class JournalReader;

class Tformlibrodiario : public forms::Tformform {
    Q_OBJECT
public:
    Tformlibrodiario(store::TBD& bd, common::LinePrinter& printer, QWidget* parent = nullptr);

    QDateEdit* datedesde = nullptr;
    QDateEdit* datehasta = nullptr;
    QPushButton* btonimprime = nullptr;
    QPushButton* btonvouchers = nullptr;
    QPushButton* btonexcel = nullptr;
    QPushButton* btonsale = nullptr;
    QTableWidget* griddiario = nullptr;

public slots:
    void printJournal();
    void printVouchers();
    void exportToSpreadsheet();
    void showLines();

private:
    JournalReader reader() const;
    void setBusy(bool busy);

    store::TBD& bd_;
    common::LinePrinter& printer_;
};

} // namespace tesela::ledgers
