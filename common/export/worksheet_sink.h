#pragma once
// Where an export puts its cells, whatever the file format: the Excel 2.1 worksheet kept in
// memory or the streamed Office Open XML sheet. Cells come row by row, left to right.

#include "platform/sheet/sheet_cell.h"

#include <optional>
#include <string_view>

namespace tesela::common {

class WorksheetSink {
public:
    virtual ~WorksheetSink() = default;

    virtual void text(int row, int column, std::string_view value) = 0;
    // A whole number that is no sum of money: a code, a count, a logical 1 or 0.
    virtual void count(int row, int column, double value) = 0;
    // A figure that may carry decimals; whole values are pesos.
    virtual void amount(int row, int column, double value) = 0;
    // A figure of whole pesos.
    virtual void wholeAmount(int row, int column, double value) = 0;
    // A date, with the text the grid shows for it (the value is nullopt when the text is no
    // date).
    virtual void date(int row, int column, const std::optional<sheet::SheetDate>& value,
                      std::string_view shown) = 0;
    virtual void blank(int row, int column) = 0;
};

} // namespace tesela::common
