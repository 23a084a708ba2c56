#pragma once
// Gathers the cells a reader finds, refusing positions outside the sheet grid and more cells
// than the limits allow, and hands them over as a SheetData.

#include "platform/sheet/sheet_data.h"
#include "platform/sheet/sheet_limits.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tesela::sheet {

class SheetBuilder {
public:
    explicit SheetBuilder(const SheetLimits& limits) : limits_(limits) {}

    // Positions from 0. Empty values are ignored. Throws SheetError.
    void add(int row, int column, SheetCell value);
    SheetData finish() &&;

private:
    SheetLimits limits_;
    std::vector<PlacedCell> cells_;
    std::uint64_t textBytes_ = 0;
};

} // namespace tesela::sheet
