/*
 * Turns the stored cells of a sheet into a dense grid of texts, as wide as its row of names. The
 * width is found first, because it decides which cells count when the rows are gathered; the size
 * limit is checked before the texts are allocated. Cells with a formula error stay blank in the
 * grid and are listed apart, for readReportLines to report.
 */
#include "output/listing/sheet_grid.h"

#include "platform/sheet/sheet_cell.h"
#include "platform/sheet/sheet_data.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/spreadsheet_reader.h"

#include <algorithm>
#include <array>

namespace tesela::output {

namespace {

// What spreadsheet programs write in a cell whose formula failed.
bool isErrorValue(const sheet::SheetCell& cell) {
    static constexpr std::array<std::string_view, 10> kErrors = {
        "#NULL!", "#DIV/0!", "#VALUE!", "#REF!",  "#NAME?",
        "#NUM!",  "#N/A",    "#SPILL!", "#CALC!", "#GETTING_DATA"};
    const auto* text = std::get_if<std::string>(&cell);
    return text != nullptr && std::find(kErrors.begin(), kErrors.end(), *text) != kErrors.end();
}

// The last name sets the width and gaps before it count: names in columns 0, 1 and 3 give 4. This
// relies on the row's cells coming in column order.
int namedColumns(const sheet::SheetData& data) {
    int columns = 0;
    for (const sheet::PlacedCell& cell : data.storedCellsOfRow(0)) {
        if (!sheet::cellText(cell.value).empty()) {
            columns = cell.column + 1;
        }
    }
    return columns;
}

// Row 0 (the names, there even for an empty sheet) and every row with something to show in
// the named columns, with the cells that cannot be read; only the cells stored are walked.
std::vector<int> rowsInGrid(const sheet::SheetData& data, SheetGrid& grid) {
    std::vector<int> rows = {0};
    for (const sheet::PlacedCell& cell : data.storedCells()) {
        if (cell.column >= grid.columns) {
            continue;
        }
        if (isErrorValue(cell.value)) {
            grid.unreadCells.push_back({cell.column + 1, cell.row + 1});
        } else if (cell.row > rows.back() && !sheet::cellText(cell.value).empty()) {
            rows.push_back(cell.row);
        }
    }
    return rows;
}

// "1.000.000": counts in a message, grouped as users read them.
std::string grouped(std::size_t count) {
    std::string digits = std::to_string(count);
    // Works from the right, so the positions still to come do not shift: 1234567 becomes 1234.567
    // and then 1.234.567.
    for (auto at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, ".");
    }
    return digits;
}

void refuseOversizedGrid(std::size_t rows, int columns) {
    const std::size_t cells = rows * static_cast<std::size_t>(columns);
    if (cells > kMaxGridCells) {
        throw sheet::SheetError(
            "La planilla es demasiado grande para importarla: " + grouped(rows) + " filas por " +
            grouped(static_cast<std::size_t>(columns)) + " columnas son " + grouped(cells) +
            " celdas y el máximo es " + grouped(kMaxGridCells) +
            " (filas × columnas). Deje en la hoja sólo las filas y las "
            "columnas que importa.");
    }
}

} // namespace

SheetGrid sheetGrid(const sheet::SheetData& data) {
    // The progress function never asks to stop, so the optional always holds a grid and can be
    // dereferenced.
    return *sheetGrid(data, [](std::size_t, std::size_t) { return true; });
}

std::optional<SheetGrid> sheetGrid(const sheet::SheetData& data, const GridProgress& progress) {
    SheetGrid grid;
    grid.columns = namedColumns(data);
    const std::vector<int> rows = rowsInGrid(data, grid);
    refuseOversizedGrid(rows.size(), grid.columns);
    grid.rows.reserve(rows.size());
    grid.sheetRows.reserve(rows.size());
    for (const int row : rows) {
        std::vector<std::string> texts(static_cast<std::size_t>(grid.columns));
        for (const sheet::PlacedCell& cell : data.storedCellsOfRow(row)) {
            if (cell.column >= grid.columns) {
                // Cells of one row come by rising column, so nothing after this one can fall
                // inside the grid.
                break;
            }
            if (!isErrorValue(cell.value)) {
                texts[static_cast<std::size_t>(cell.column)] = sheet::cellText(cell.value);
            }
        }
        grid.rows.push_back(std::move(texts));
        // Rows left out make grid and sheet numbering differ: sheet rows 0 and 3 become grid rows
        // 0 and 1, with 1 and 4 stored here.
        grid.sheetRows.push_back(row + 1);
        // Called after each row with the rows done and the total; false drops the partial grid.
        if (!progress(grid.rows.size(), rows.size())) {
            return std::nullopt;
        }
    }
    return grid;
}

SheetGrid readSheetGrid(const std::filesystem::path& file, std::string_view sheetName) {
    return sheetGrid(sheet::readSheet(file, sheetName));
}

std::optional<SheetGrid> readSheetGrid(const std::filesystem::path& file,
                                       std::string_view sheetName, const GridProgress& progress) {
    return sheetGrid(sheet::readSheet(file, sheetName), progress);
}

std::vector<std::string> readReportLines(const SheetGrid& grid) {
    std::vector<std::string> lines = {"LECTURA DESDE EXCEL ",
                                      "Columnas leidas : " + std::to_string(grid.columns)};
    for (const UnreadCell& cell : grid.unreadCells) {
        lines.push_back("Error en la columna :" + std::to_string(cell.column) +
                        " Fila :" + std::to_string(cell.row));
    }
    return lines;
}

} // namespace tesela::output
