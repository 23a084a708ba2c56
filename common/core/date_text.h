#pragma once
// Dates written the Chilean way, "dd/MM/yyyy".

#include "platform/db/value.h"

#include <optional>
#include <string>
#include <string_view>

namespace tesela::common {

// Reads "dd/mm/yyyy" by fixed positions (day 1-2, month 4-5, year 7-10). Refused (nullopt):
// any other length, a non-digit in a digit position, a separator other than "/", "-" or ".",
// and dates that do not exist (31/02/2024, 00/01/2024).
std::optional<db::Date> dateFromText(std::string_view text);

// "05/03/2024".
std::string dateToText(const db::Date& date);
// The same, and empty for a date that is not there (a null date field).
std::string dateToText(const std::optional<db::Date>& date);

// "viernes, 15 de marzo de 2024": weekday and month in Spanish, lower case, whatever the
// system's locale (the headings of the due-date listings).
std::string longDateText(const db::Date& date);

// Year, month and day of today, from the local clock.
db::Date currentDateParts();

} // namespace tesela::common
