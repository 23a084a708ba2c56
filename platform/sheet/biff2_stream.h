#pragma once
// Worksheets of the Excel 2.1 binary format (BIFF2): a bare stream of records, not wrapped in a
// compound file, as the program's own exports are written. One sheet, without a name.

#include "platform/sheet/sheet_data.h"
#include "platform/sheet/sheet_limits.h"

#include <string_view>

namespace tesela::sheet {

// True when the bytes start with a BIFF2 worksheet's beginning-of-file record.
bool looksLikeBiff2(std::string_view bytes);

// Labels are taken as windows-1252. Throws SheetError when a record runs past the end.
SheetData readBiff2Sheet(std::string_view bytes, const SheetLimits& limits);

} // namespace tesela::sheet
