#pragma once
// What the ledgers' windows share: running an action with its failures shown in a box, a
// string grid shown in a table and exported to a spreadsheet.

#include "common/export/string_grid_export.h"
#include "ledgers/two_year_figures.h"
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

// Runs `action`; a user error or an engine failure is shown in an error box. False when it
// failed.
bool runShowingErrors(QWidget* window, const std::function<void()>& action);

// Row 0 as the headings, the rest as read-only cells; figures right-aligned for "ftFloat" and
// "ftInteger" columns.
void fillTable(QTableWidget& table, const common::StringGrid& grid,
               const std::vector<std::string>& kinds);

// "A Excel": the shared save dialog with the window's caption proposed; the grid written with
// its column kinds; "Nombre de la planilla : " + file told once written.
void exportStringGrid(QWidget* window, const common::StringGrid& grid,
                      const std::vector<std::string>& kinds, const std::string& sheetName);

QString qs(const std::string& text);

// A date picker's date as the engine keeps dates, and back.
db::Date engineDate(const QDate& date);
QDate pickerDate(const db::Date& date);

} // namespace tesela::ledgers
