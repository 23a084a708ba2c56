#pragma once
// A worksheet read into a grid of texts for the spreadsheet import: row 0 holds the column
// names, every following row one row of the sheet. Cells holding a spreadsheet error (#N/A,
// #DIV/0! ...) cannot be read: they stay empty and are reported by column and row.

#include "common/export/string_grid_export.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::sheet {
class SheetData;
}

namespace tesela::output {

// A cell left empty, numbered as the spreadsheet shows it (column 1 is A, row 1 the first).
struct UnreadCell {
    int column = 0;
    int row = 0;
    bool operator==(const UnreadCell&) const = default;
};

struct SheetGrid {
    common::StringGrid rows;    // row 0: the column names
    std::vector<int> sheetRows; // the spreadsheet's number of each row of `rows` (from 1)
    int columns = 0;            // up to the last named column of the first row
    std::vector<UnreadCell> unreadCells;
};

// The columns are those up to the last non-empty name in the first row; rows with nothing in
// them are left out.
SheetGrid sheetGrid(const sheet::SheetData& data);

// The sheet of that name (empty: the first one) of a spreadsheet file. Throws sheet::SheetError
// with the message to show.
SheetGrid readSheetGrid(const std::filesystem::path& file, std::string_view sheetName);

// What the result window shows: "LECTURA DESDE EXCEL ", "Columnas leidas : " + count, and one
// "Error en la columna :" + column + " Fila :" + row per unread cell.
std::vector<std::string> readReportLines(const SheetGrid& grid);

} // namespace tesela::output
