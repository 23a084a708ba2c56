/*
 * Looks up Spanish month names and works out the first and last date of a month. A month outside 1
 * to 12 gives an empty name or no bounds, not an error.
 */
#include "common/core/month.h"

#include <array>

namespace tesela::common {

namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {
    "Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
    "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

} // namespace

std::string_view monthName(int month) {
    if (month < 1 || month > 12)
        return {};
    return kMonthNames[static_cast<std::size_t>(month - 1)];
}

std::string processMonthText(int month, int year) {
    return std::string(monthName(month)) + "  " + std::to_string(year);
}

std::optional<MonthBounds> monthBounds(int year, int month) {
    auto first = db::Date::make(year, month, 1);
    if (!first)
        return std::nullopt;
    // December is answered directly, since the step below would build month 13.
    if (month == 12)
        return MonthBounds{*first, db::Date{year, 12, 31}};
    // The day before the first of the next month.
    db::Date next{year, month + 1, 1};
    // Stepping back a day settles leap years: 1 March 2024 gives 29 February.
    return MonthBounds{*first, db::Date::fromDays(next.toDays() - 1)};
}

} // namespace tesela::common
