/*
 * Keeps a sheet as one vector sorted by row and then column, with one entry per position and no
 * empty values. The constructor brings any list of cells into that form, and the lookups depend on
 * it for their binary searches.
 */
#include "platform/sheet/sheet_data.h"

#include <algorithm>

namespace tesela::sheet {

namespace {

bool before(const PlacedCell& a, const PlacedCell& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
}

bool samePosition(const PlacedCell& a, const PlacedCell& b) {
    return a.row == b.row && a.column == b.column;
}

// A static, so that cell() can return a reference for a position where nothing is stored.
const SheetCell& emptyCell() {
    static const SheetCell empty;
    return empty;
}

} // namespace

SheetData::SheetData(std::vector<PlacedCell> cells) {
    std::erase_if(cells, [](const PlacedCell& c) { return isEmpty(c.value); });
    // Stable, so among cells of one position the last written stays last; keep that one.
    std::stable_sort(cells.begin(), cells.end(), before);
    // Compacts in place, with kept counting the cells settled at the front. For positions A, A, B
    // the second A overwrites slot 0 and B moves from index 2 to slot 1; a cell already in its
    // slot is not moved onto itself.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (kept > 0 && samePosition(cells[kept - 1], cells[i]))
            cells[kept - 1] = std::move(cells[i]);
        else if (kept++ != i)
            cells[kept - 1] = std::move(cells[i]);
    }
    cells.resize(kept);
    cells_ = std::move(cells);
    for (const auto& c : cells_) {
        rowCount_ = std::max(rowCount_, c.row + 1);
        columnCount_ = std::max(columnCount_, c.column + 1);
    }
}

const SheetCell& SheetData::cell(int row, int column) const {
    PlacedCell probe{row, column, {}};
    auto it = std::lower_bound(cells_.begin(), cells_.end(), probe, before);
    if (it != cells_.end() && samePosition(*it, probe))
        return it->value;
    return emptyCell();
}

// A row without cells gives first equal to last, an empty span. The span points into cells_, so it
// must not outlive this object.
std::span<const PlacedCell> SheetData::storedCellsOfRow(int row) const {
    auto first = std::lower_bound(cells_.begin(), cells_.end(), row,
                                  [](const PlacedCell& c, int r) { return c.row < r; });
    auto last = std::upper_bound(first, cells_.end(), row,
                                 [](int r, const PlacedCell& c) { return r < c.row; });
    return {first, last};
}

std::vector<SheetCell> SheetData::row(int row) const {
    std::vector<SheetCell> result(static_cast<std::size_t>(columnCount_));
    for (const auto& c : storedCellsOfRow(row))
        result[static_cast<std::size_t>(c.column)] = c.value;
    return result;
}

} // namespace tesela::sheet
