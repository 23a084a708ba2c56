#pragma once
// "A Excel" of a window with a data grid: the shared save dialog proposes the window caption;
// once the user confirms, the records behind the grid go to the file, one spreadsheet column
// per grid column, with the progress window meanwhile; then "Nombre de la planilla : " + file.
// The file is an .xlsx workbook (the sheet named `sheetName`) unless the name chosen ends in
// ".xls", which is written as the Excel 2.1 file it always was.
// A missing destination, too many rows or a file that cannot be created are told in a box.

#include "common/export/gen_export.h"

#include <optional>
#include <string>

class QWidget;

namespace tesela::ui {
class DataGrid;
}

namespace tesela::output {

// The result of the export, or nullopt when the user cancelled or it failed (already told).
std::optional<common::ExportResult> exportGridToSpreadsheet(QWidget* window, ui::DataGrid& grid,
                                                            const std::string& sheetName);

// The grid's columns as the export writes them: field and title, in grid order.
std::vector<common::ExportColumn> exportColumnsOf(ui::DataGrid& grid);

} // namespace tesela::output
