#pragma once
// Spreadsheets keep dates as a count of days (the fraction is the time of day) from an epoch:
// the 1900 system, which counts the 29 February 1900 that never was, or the 1904 system of
// older Macintosh workbooks.

#include "platform/sheet/sheet_cell.h"

#include <optional>
#include <string_view>

namespace tesela::sheet {

enum class DateSystem { From1900, From1904 };

// Nullopt for serials outside 1 January 1900 (1904) .. 31 December 9999.
std::optional<SheetDate> dateFromSerial(double serial, DateSystem system);
double serialFromDate(const SheetDate& date, DateSystem system);

// "YYYY-MM-DD", "YYYY-MM-DDTHH:MM:SS" or "YYYY-MM-DD HH:MM:SS", checked.
std::optional<SheetDate> parseIsoDate(std::string_view text);

} // namespace tesela::sheet
