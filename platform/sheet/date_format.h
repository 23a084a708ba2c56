#pragma once
// Whether a cell's number format shows its number as a date. Workbooks store dates as plain
// numbers; only the format tells them apart from amounts.

#include <string_view>

namespace tesela::sheet {

// `formatCode` is the workbook's own code for the id, empty for a built-in format. Formats
// that show only a time of day ("h:mm") do not count: their cells stay numbers.
bool isDateFormat(int numFmtId, std::string_view formatCode);

} // namespace tesela::sheet
