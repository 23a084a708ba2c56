#include "output/listing/sheet_grid.h"

#include "platform/sheet/sheet_cell.h"
#include "platform/sheet/sheet_data.h"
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

int namedColumns(const sheet::SheetData& data) {
    int columns = 0;
    for (const sheet::PlacedCell& cell : data.storedCellsOfRow(0)) {
        if (!sheet::cellText(cell.value).empty()) {
            columns = cell.column + 1;
        }
    }
    return columns;
}

} // namespace

SheetGrid sheetGrid(const sheet::SheetData& data) {
    SheetGrid grid;
    grid.columns = namedColumns(data);
    // Row 0 is there even for an empty sheet: the caller reads the names from it.
    for (int row = 0; row < std::max(1, data.rowCount()); ++row) {
        std::vector<std::string> texts(static_cast<std::size_t>(grid.columns));
        bool anything = false;
        for (const sheet::PlacedCell& cell : data.storedCellsOfRow(row)) {
            if (cell.column >= grid.columns) {
                break;
            }
            if (isErrorValue(cell.value)) {
                grid.unreadCells.push_back({cell.column + 1, row + 1});
                continue;
            }
            texts[static_cast<std::size_t>(cell.column)] = sheet::cellText(cell.value);
            anything = anything || !texts[static_cast<std::size_t>(cell.column)].empty();
        }
        if (row == 0 || anything) {
            grid.rows.push_back(std::move(texts));
            grid.sheetRows.push_back(row + 1);
        }
    }
    return grid;
}

SheetGrid readSheetGrid(const std::filesystem::path& file, std::string_view sheetName) {
    return sheetGrid(sheet::readSheet(file, sheetName));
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
