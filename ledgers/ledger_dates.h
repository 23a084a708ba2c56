#pragma once
// Dates as the ledgers print them.

#include "platform/db/value.h"

#include <string>

namespace tesela::ledgers {

// "05/mar": the day and the month's fixed Spanish abbreviation (ene ... dic), whatever the
// machine's locale.
std::string dayAndMonth(const db::Date& date);

} // namespace tesela::ledgers
