#pragma once
// Tformlibroinventario, "Libro Inventarios y Balances": the legal inventory and balances book of
// the process year, printed at once when the window comes from the menu
// ("&Imprime Libro Inventario"), its rows in the window's grid ("Genera en Excel") and that
// grid to a spreadsheet ("Graba", sheet "Balance").

#include "common/export/string_grid_export.h"
#include "forms/tformform.h"

#include <optional>

class QPushButton;
class QTableWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
}

namespace tesela::ledgers {

class Tformlibroinventario : public forms::Tformform {
    Q_OBJECT
public:
    Tformlibroinventario(store::TBD& bd, common::LinePrinter& printer, QWidget* parent = nullptr);

    QPushButton* btonimprime = nullptr;
    QPushButton* btongenera = nullptr; // "Genera en Excel"
    QPushButton* btongraba = nullptr;  // "Graba"
    QTableWidget* grid = nullptr;

public slots:
    // Asks for the paper, then prints the book of the process year.
    void printBook();
    void fillGrid();
    // Exports the grid; fills it first when "Genera en Excel" was not pressed yet.
    void saveGrid();

private:
    store::TBD& bd_;
    common::LinePrinter& printer_;
    std::optional<common::StringGrid> rows_; // what the grid shows once generated
};

} // namespace tesela::ledgers
