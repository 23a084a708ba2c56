#pragma once
// Comma-separated text saved by a spreadsheet program. The encoding is UTF-8 when the bytes are
// valid UTF-8 and windows-1252 otherwise; the separator is ";" (what a Spanish-language
// spreadsheet writes, since "," is its decimal separator) when the first record has more
// semicolons than commas outside quotes, else ",". Every cell is text: the file has no types.

#include "platform/sheet/sheet_data.h"
#include "platform/sheet/sheet_limits.h"

#include <string>
#include <string_view>

namespace tesela::sheet {

char detectSeparator(std::string_view text);

// Quoted fields may hold the separator, line breaks and doubled quotes. Throws SheetError on a
// quote left open at the end of the file.
SheetData readCsvSheet(std::string_view bytes, const SheetLimits& limits);

} // namespace tesela::sheet
