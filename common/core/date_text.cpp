/*
 * Converts dates to and from the text shown to users, taking Spanish names from fixed tables.
 * Reading checks the layout first and leaves the calendar check to db::Date::make.
 */
#include "common/core/date_text.h"

#include <fmt/format.h>

namespace tesela::common {

namespace {

constexpr std::size_t kDateLength = 10;

// The start must lie within the text, or substr throws; dateFromText checks the length of ten
// before calling.
std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (char c : text.substr(at, count)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool isSeparator(char c) {
    return c == '/' || c == '-' || c == '.';
}

constexpr const char* kWeekdays[] = {"jueves", "viernes", "sábado",   "domingo",
                                     "lunes",  "martes",  "miércoles"}; // from 01/01/1970
constexpr const char* kMonths[] = {"enero",      "febrero", "marzo",     "abril",
                                   "mayo",       "junio",   "julio",     "agosto",
                                   "septiembre", "octubre", "noviembre", "diciembre"};

// The remainder of a negative number is negative in C++, so 7 is added before the second
// remainder. Day -1, 31/12/1969, gives -1, then 6: "miércoles".
const char* weekdayOf(const db::Date& date) {
    const std::int64_t days = date.toDays();
    return kWeekdays[static_cast<std::size_t>(((days % 7) + 7) % 7)];
}

} // namespace

std::optional<db::Date> dateFromText(std::string_view text) {
    // The length is tested first, which makes reading positions 2 and 5 valid.
    if (text.size() != kDateLength || !isSeparator(text[2]) || !isSeparator(text[5]))
        return std::nullopt;
    auto day = digitsAt(text, 0, 2);
    auto month = digitsAt(text, 3, 2);
    auto year = digitsAt(text, 6, 4);
    if (!day || !month || !year)
        return std::nullopt;
    return db::Date::make(*year, *month, *day);
}

std::string dateToText(const db::Date& date) {
    return fmt::format("{:02}/{:02}/{:04}", date.day, date.month, date.year);
}

std::string dateToText(const std::optional<db::Date>& date) {
    return date ? dateToText(*date) : std::string();
}

std::string longDateText(const db::Date& date) {
    // An invalid date gives empty text here, before its month is used as a table index; month 0
    // would index outside kMonths.
    if (!date.valid())
        return {};
    return fmt::format("{}, {} de {} de {}", weekdayOf(date), date.day,
                       kMonths[static_cast<std::size_t>(date.month - 1)], date.year);
}

db::Date currentDateParts() {
    return db::Date::today();
}

} // namespace tesela::common
