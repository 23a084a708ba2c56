#pragma once
// Reading the values written in filter texts: numbers, dates, times and logical values.

#include "platform/db/value.h"

#include <optional>
#include <string_view>

namespace tesela::db::filter {

// "-12", "3.50": an integer when there is no decimal point (a double when it does not fit
// 64 bits), else a double. Anything else, blanks and decimal commas included, is nullopt.
std::optional<Value> parseNumber(std::string_view text);

// "dd/mm/yyyy" (also "d/m/yyyy"), the program's short date form, or ISO "yyyy-mm-dd".
std::optional<Date> parseDate(std::string_view text);

// "T", "F", "True", "False" in any case, and "1", "0".
std::optional<bool> parseBoolean(std::string_view text);

} // namespace tesela::db::filter
