#include "common/export/column_kind.h"

#include "platform/text/ascii_case.h"
#include "platform/text/trim.h"

#include <charconv>
#include <cmath>

namespace tesela::common {

ColumnKind parseColumnKind(std::string_view name) {
    struct Named {
        std::string_view name;
        ColumnKind kind;
    };
    static constexpr Named kinds[] = {
        {"ftString", ColumnKind::String},     {"ftTrim", ColumnKind::Trim},
        {"ftInteger", ColumnKind::Integer},   {"ftFloat", ColumnKind::Float},
        {"ftDatetime", ColumnKind::Datetime}, {"ftDate", ColumnKind::Date},
    };
    const std::string_view trimmed = text::trimmedOfControls(name);
    for (const auto& k : kinds)
        if (text::equalsIgnoringAsciiCase(trimmed, k.name))
            return k.kind;
    return ColumnKind::Unknown;
}

std::optional<double> digitsValue(std::string_view text) {
    bool negative = false;
    bool first = true;
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
            first = false;
        } else if (c == '-') {
            // Other characters leave the sign open: "$ -1.234" gives -1234, while the "-" of
            // "12-5" comes after a digit and gives 125.
            negative = negative || first;
            first = false;
        }
    }
    if (digits.empty())
        return 0.0;
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Long figures round to a near double; only a magnitude beyond its range gives nullopt.
    if (error != std::errc{} || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

namespace {

// Exactly `width` digits at `at`, moving past them.
std::optional<int> fixedDigits(std::string_view text, std::size_t& at, std::size_t width) {
    if (at + width > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    at += width;
    return value;
}

bool skip(std::string_view text, std::size_t& at, char separator) {
    if (at >= text.size() || text[at] != separator)
        return false;
    ++at;
    return true;
}

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace

std::optional<sheet::SheetDate> gridDateValue(std::string_view text) {
    text = text::trimmedOfControls(text);
    std::size_t at = 0;
    sheet::SheetDate date;
    const auto day = fixedDigits(text, at, 2);
    if (!day || !skip(text, at, '/'))
        return std::nullopt;
    const auto month = fixedDigits(text, at, 2);
    if (!month || !skip(text, at, '/'))
        return std::nullopt;
    const auto year = fixedDigits(text, at, 4);
    if (!year || *year < 1900 || *month < 1 || *month > 12 || *day < 1 ||
        *day > daysInMonth(*year, *month))
        return std::nullopt;
    date.year = *year;
    date.month = *month;
    date.day = *day;
    if (at == text.size())
        return date;
    if (!skip(text, at, ' '))
        return std::nullopt;
    const auto hour = fixedDigits(text, at, 2);
    if (!hour || !skip(text, at, ':'))
        return std::nullopt;
    const auto minute = fixedDigits(text, at, 2);
    if (!minute)
        return std::nullopt;
    std::optional<int> second = 0;
    if (skip(text, at, ':'))
        second = fixedDigits(text, at, 2);
    if (!second || at != text.size() || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    date.hour = *hour;
    date.minute = *minute;
    date.second = *second;
    return date;
}

} // namespace tesela::common
