#pragma once
// The cells of one worksheet, row by row. Only cells that hold a value are stored, so a sheet
// with one cell far down and to the right costs one cell; every other position reads empty.

#include "platform/sheet/sheet_cell.h"

#include <span>
#include <string>
#include <vector>

namespace tesela::sheet {

struct PlacedCell {
    int row = 0;    // from 0
    int column = 0; // from 0
    SheetCell value;
};

class SheetData {
public:
    SheetData() = default;
    // Cells in any order; where two share a position the later one wins. Empty cells are
    // dropped.
    explicit SheetData(std::vector<PlacedCell> cells);

    // One past the last row and column that hold a value.
    int rowCount() const { return rowCount_; }
    int columnCount() const { return columnCount_; }

    const SheetCell& cell(int row, int column) const; // empty where nothing is stored
    // The whole row, columnCount() cells, empty ones filled in.
    std::vector<SheetCell> row(int row) const;
    // Only the stored cells of a row, left to right; the cheap walk over a sparse sheet.
    std::span<const PlacedCell> storedCellsOfRow(int row) const;
    // Every stored cell, row by row and left to right.
    std::span<const PlacedCell> storedCells() const { return cells_; }

private:
    std::vector<PlacedCell> cells_;
    int rowCount_ = 0;
    int columnCount_ = 0;
};

} // namespace tesela::sheet
