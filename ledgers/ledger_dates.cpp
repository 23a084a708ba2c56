/*
 * Turns a date into day/month text from a fixed table, giving an empty string when the month is
 * outside 1..12.
 */
#include "ledgers/ledger_dates.h"

#include <array>

namespace tesela::ledgers {

std::string dayAndMonth(const db::Date& date) {
    static constexpr std::array<const char*, 12> kAbbreviations = {
        "ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"};
    // Keeps the index month - 1 within 0..11.
    if (date.month < 1 || date.month > 12)
        return {};
    const std::string day = (date.day < 10 ? "0" : "") + std::to_string(date.day);
    return day + "/" + kAbbreviations[static_cast<std::size_t>(date.month - 1)];
}

} // namespace tesela::ledgers
