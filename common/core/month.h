#pragma once
// Month names and the date range of a month.

#include "platform/db/value.h"

#include <optional>
#include <string>
#include <string_view>

namespace tesela::common {

// "Enero" for 1 to "Diciembre" for 12; empty for any other number.
std::string_view monthName(int month);

// What the main window shows of the process month: "Marzo  2024" (two blanks).
std::string processMonthText(int month, int year);

struct MonthBounds {
    db::Date first;
    db::Date last;
};

// First and last day of the month; nullopt for a month outside 1..12 or a year outside
// 1..9999.
std::optional<MonthBounds> monthBounds(int year, int month);

} // namespace tesela::common
