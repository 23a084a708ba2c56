#pragma once
// How each column of a string grid goes into the spreadsheet, by the kind its caller names:
// "ftString", "ftTrim", "ftInteger", "ftFloat", "ftDatetime", "ftDate".

#include "platform/sheet/sheet_cell.h"

#include <optional>
#include <string>
#include <string_view>

namespace tesela::common {

enum class ColumnKind {
    TrimmedText, // a grid exported without kinds, and columns past the end of the list
    String,
    Trim,
    Integer,
    Float,
    Datetime,
    Date,
    Unknown, // written as empty cells
};

ColumnKind parseColumnKind(std::string_view name);

// The number of a grid cell holding formatted figures: only the digits and "-" are kept
// ("1.234.567" -> 1234567; any decimal separator goes too), a "-" counts as the sign only in
// front, and nothing left means 0. Nullopt when the digits are too many for a number.
std::optional<double> digitsValue(std::string_view text);

// The date a grid cell shows: "dd/mm/yyyy", optionally followed by a blank and "hh:mm" or
// "hh:mm:ss"; surrounding blanks allowed. Nullopt for anything else, an impossible day included.
std::optional<sheet::SheetDate> gridDateValue(std::string_view text);

} // namespace tesela::common
