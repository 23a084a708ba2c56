/*
 * Gives the display text of a cell: cellText() visits the variant, and numbers and dates go to
 * their own helpers, which use a decimal comma and put the day first.
 */
#include "platform/sheet/sheet_cell.h"

#include "platform/text/decimal.h"

#include <cmath>
#include <cstdio>

namespace tesela::sheet {

namespace {

std::string numberText(double value) {
    // Whole numbers print without decimals: 1500.0 gives 1500. Below 1e15 the cast to long long is
    // exact; infinities and NaN fail the test and go to decimalText().
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    return text::decimalText(value, ',');
}

std::string dateText(const SheetDate& date) {
    char buffer[48];
    // The same day gives 05/03/2024 without a time and 05/03/2024 14:30:00 with one.
    if (date.hasTime())
        std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", date.day, date.month,
                      date.year, date.hour, date.minute, date.second);
    else
        std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", date.day, date.month, date.year);
    return buffer;
}

} // namespace

std::string cellText(const SheetCell& cell) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(double value) const { return numberText(value); }
        std::string operator()(const SheetDate& date) const { return dateText(date); }
        std::string operator()(bool value) const { return value ? "True" : "False"; }
    };
    return std::visit(Visitor{}, cell);
}

} // namespace tesela::sheet
