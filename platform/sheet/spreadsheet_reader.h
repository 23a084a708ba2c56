#pragma once
// The cells of a named worksheet, row by row, from the spreadsheet files users bring: Excel
// workbooks (.xlsx and the binary .xls), the program's own Excel 2.1 exports, and CSV text.
// The kind is told by the file's first bytes, CSV by its extension (.csv, .txt).
//
// Every failure (missing file, damaged or hostile content, unknown sheet, over the limits)
// throws SheetError with a Spanish message; nothing is left open.

#include "platform/sheet/sheet_data.h"
#include "platform/sheet/sheet_limits.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::sheet {

enum class SheetFileKind { Xlsx, Xls, Biff2, Csv };

SheetFileKind sheetFileKind(const std::filesystem::path& file);

// The sheet names in tab order. Formats without sheet names (CSV, Excel 2.1) have one sheet,
// named after the file without its extension.
std::vector<std::string> sheetNames(const std::filesystem::path& file,
                                    const SheetLimits& limits = {});

// The sheet of that name; the exact name is preferred, then one that differs only in case or
// surrounding blanks. An empty name reads the first sheet. Single-sheet formats ignore the name.
SheetData readSheet(const std::filesystem::path& file, std::string_view sheetName,
                    const SheetLimits& limits = {});

} // namespace tesela::sheet
