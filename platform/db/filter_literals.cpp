/*
 * Reads the text of a filter value as a number, a date or a logical value. Each function must
 * match the whole text and reports a mismatch as nullopt, so the caller, who knows the position,
 * words the error.
 */
#include "platform/db/filter_literals.h"

#include "platform/db/schema.h"

#include <charconv>
#include <cstdint>

namespace tesela::db::filter {

namespace {

bool allDigits(std::string_view s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The length limits do two jobs: they fix the accepted date forms and, at four digits at most
// here, keep the sum within an int.
std::optional<int> smallNumber(std::string_view s, std::size_t minDigits, std::size_t maxDigits) {
    if (s.size() < minDigits || s.size() > maxDigits || !allDigits(s))
        return std::nullopt;
    int value = 0;
    for (char c : s)
        value = value * 10 + (c - '0');
    return value;
}

} // namespace

std::optional<Value> parseNumber(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-')
        digits.remove_prefix(1);
    const std::size_t point = digits.find('.');
    const bool integral = point == std::string_view::npos;
    // Checking the shape first keeps out what from_chars would accept for a double, such as "1e5"
    // or "inf". Digits are needed on both sides of the point, so ".5", "5." and "1.2.3" fail.
    if (integral ? !allDigits(digits)
                 : !allDigits(digits.substr(0, point)) || !allDigits(digits.substr(point + 1)))
        return std::nullopt;

    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (integral) {
        std::int64_t value = 0;
        auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc{} && end == last)
            return Value{value};
    }
    // Also reached by whole numbers too large for 64 bits: 9223372036854775808 becomes a double.
    double value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last)
        return std::nullopt;
    return Value{value};
}

std::optional<Date> parseDate(std::string_view text) {
    if (auto iso = Date::fromIso(text))
        return iso;
    const std::size_t slash1 = text.find('/');
    const std::size_t slash2 =
        slash1 == std::string_view::npos ? slash1 : text.find('/', slash1 + 1);
    // Covers a text with no slash as well as one with a single slash, because a missing first
    // slash is passed on as npos.
    if (slash2 == std::string_view::npos)
        return std::nullopt;
    auto day = smallNumber(text.substr(0, slash1), 1, 2);
    auto month = smallNumber(text.substr(slash1 + 1, slash2 - slash1 - 1), 1, 2);
    auto year = smallNumber(text.substr(slash2 + 1), 4, 4);
    if (!day || !month || !year)
        return std::nullopt;
    // "5/3/2024" arrives here as year 2024, month 3, day 5; a two-digit year has already been
    // refused.
    return Date::make(*year, *month, *day);
}

std::optional<bool> parseBoolean(std::string_view text) {
    for (std::string_view yes : {"T", "True", "1"})
        if (sameName(text, yes))
            return true;
    for (std::string_view no : {"F", "False", "0"})
        if (sameName(text, no))
            return false;
    return std::nullopt;
}

} // namespace tesela::db::filter
