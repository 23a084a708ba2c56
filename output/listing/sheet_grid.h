#pragma once
// A worksheet read into a grid of texts for the spreadsheet import: row 0 holds the column
// names, every following row one row of the sheet. Cells holding a spreadsheet error (#N/A,
// #DIV/0! ...) cannot be read: they stay empty and are reported by column and row.

#include "common/export/string_grid_export.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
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

// The grid holds one text per row and column, so its size is bounded: rows read × columns named.
// 65000 rows (what a spreadsheet export may hold) of 15 columns fit.
inline constexpr std::size_t kMaxGridCells = 1'000'000;

// Told after each row placed in the grid, with the rows placed and the rows to place; false
// asks to stop. It is where a window repaints its progress panel and notices a stop.
using GridProgress = std::function<bool(std::size_t placed, std::size_t total)>;

// The columns are those up to the last non-empty name in the first row; rows with nothing in
// them are left out. Only the rows that hold cells are visited, so a sheet with a cell at
// A1048576 costs one row, not a million. A grid over kMaxGridCells throws sheet::SheetError
// with the message to show.
SheetGrid sheetGrid(const sheet::SheetData& data);
// The same, telling `progress` of each row; nullopt when it asked to stop.
std::optional<SheetGrid> sheetGrid(const sheet::SheetData& data, const GridProgress& progress);

// The sheet of that name (empty: the first one) of a spreadsheet file. Throws sheet::SheetError
// with the message to show.
SheetGrid readSheetGrid(const std::filesystem::path& file, std::string_view sheetName);
std::optional<SheetGrid> readSheetGrid(const std::filesystem::path& file,
                                       std::string_view sheetName, const GridProgress& progress);

// What the result window shows: "LECTURA DESDE EXCEL ", "Columnas leidas : " + count, and one
// "Error en la columna :" + column + " Fila :" + row per unread cell.
std::vector<std::string> readReportLines(const SheetGrid& grid);

} // namespace tesela::output
