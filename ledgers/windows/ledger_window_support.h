#pragma once
// What the ledgers' windows share: the paper question, the previous year's chart of the
// two-year windows, and the string-grid helpers of output/windows.

#include "common/export/string_grid_export.h"
#include "ledgers/two_year_figures.h"
#include "output/windows/string_grid_window.h"
#include "platform/db/value.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTableWidget;
class QWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
}

namespace tesela::ledgers {

// Before every printed book: "Utilizará papel sin foliar ( en blanco ) ?" sets the paper mode.
void askPaperMode(common::LinePrinter& printer, QWidget* window);

// Puts blank paper back in force when the scope ends, as the general ledger does after it
// prints.
class PaperModeRestorer {
public:
    explicit PaperModeRestorer(common::LinePrinter& printer) : printer_(printer) {}
    ~PaperModeRestorer();
    PaperModeRestorer(const PaperModeRestorer&) = delete;
    PaperModeRestorer& operator=(const PaperModeRestorer&) = delete;

private:
    common::LinePrinter& printer_;
};

// The chart of year - 1 into `previous` for the windows that span two years. Without it:
// "No existe Cuentas año anterior. Año " + (year - 1), shown once (`refused` remembers it), and
// the window closes; false.
bool readPreviousChartOrClose(QWidget* window, store::TBD& bd, int year,
                              PreviousYearColumns& previous, bool& refused);

// The string-grid helpers every books' window shares, under the names these windows use.
using output::engineDate;
using output::exportStringGrid;
using output::fillTable;
using output::pickerDate;
using output::qs;
using output::runShowingErrors;

} // namespace tesela::ledgers
