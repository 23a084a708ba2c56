#pragma once
// What the books' windows share around a string grid: running an action with its failures shown
// in a box, the grid shown in a table and exported to a spreadsheet, and the conversions of
// texts and dates between the engine and Qt.

#include "common/export/string_grid_export.h"
#include "platform/db/value.h"

#include <QDate>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QTableWidget;
class QWidget;

namespace tesela::output {

// Runs `action`; a user error or an engine failure is shown in an error box. False when it
// failed.
bool runShowingErrors(QWidget* window, const std::function<void()>& action);

// Row 0 as the headings, the rest as read-only cells; figures right-aligned for "ftFloat" and
// "ftInteger" columns.
void fillTable(QTableWidget& table, const common::StringGrid& grid,
               const std::vector<std::string>& kinds);

// "A Excel": the shared save dialog with the window's caption proposed; the grid written with
// its column kinds, as an .xlsx workbook (sheet `sheetName`) or, for an ".xls" name, an Excel 2.1
// file; "Nombre de la planilla : " + file told once written.
void exportStringGrid(QWidget* window, const common::StringGrid& grid,
                      const std::vector<std::string>& kinds, const std::string& sheetName);

QString qs(const std::string& text);

// A date picker's date as the engine keeps dates, and back.
db::Date engineDate(const QDate& date);
QDate pickerDate(const db::Date& date);

} // namespace tesela::output
