/*
 * Reads, orders and overwrites the variant cells of stored rows, and converts dates and times to
 * and from text. Dates sit in cells as text, so dateOf passes a cell's string through the strict
 * parser, and bad text comes out as nothing instead of an error. Ordering ranks two cells by kind
 * first and looks at their contents only when the ranks match. Parsing checks length and
 * separators before cutting out the digits, and ranges last.
 */
#include "platform/db/value.h"

#include "platform/text/decimal.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tesela::db {

double numberOf(const Value& v) {
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*i);
    return 0;
}

std::string textOf(const Value& v) {
    const auto* text = std::get_if<std::string>(&v);
    return text != nullptr ? *text : std::string();
}

std::optional<Date> dateOf(const Value& v) {
    if (const auto* iso = std::get_if<std::string>(&v))
        return Date::fromIso(*iso);
    return std::nullopt;
}

std::string toDebugString(const Value& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "<null>"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return text::decimalText(d); }
        std::string operator()(const std::string& s) const { return "'" + s + "'"; }
    };
    return std::visit(Visitor{}, v);
}

namespace {
// Integers and reals share rank 1, so 2 and 2.5 are compared as amounts, not by their type.
int rank(const Value& v) {
    if (isNull(v))
        return 0;
    if (std::holds_alternative<std::string>(v))
        return 2;
    return 1;
}
// Only for cells of rank 1: std::get throws std::bad_variant_access on null or text.
double number(const Value& v) {
    if (auto* i = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*i);
    return std::get<double>(v);
}
} // namespace

int compareValues(const Value& a, const Value& b) {
    int ra = rank(a), rb = rank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (ra == 0)
        return 0;
    if (ra == 2) {
        int c = std::get<std::string>(a).compare(std::get<std::string>(b));
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    // Two integers are compared without going through double, which is exact only up to 2^53:
    // 9007199254740993 would round to 9007199254740992 and the two would look equal.
    if (std::holds_alternative<std::int64_t>(a) && std::holds_alternative<std::int64_t>(b)) {
        auto x = std::get<std::int64_t>(a), y = std::get<std::int64_t>(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    double x = number(a), y = number(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

void assignValue(Value& cell, const Value& from) {
    if (auto* text = std::get_if<std::string>(&from))
        assignText(cell, *text);
    else
        cell = from;
}

void assignText(Value& cell, std::string_view text) {
    // assign reuses the string's buffer when it is large enough; emplace would destroy the old
    // string and build a new one.
    if (auto* held = std::get_if<std::string>(&cell))
        held->assign(text);
    else
        cell.emplace<std::string>(text);
}

namespace {
bool digits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    // Empty text is refused here, because the loop alone would let it pass.
    return !s.empty();
}
// Needs text already passed by digits, and has no overflow check; the callers hand it at most four
// characters.
int toInt(std::string_view s) {
    int v = 0;
    for (char c : s)
        v = v * 10 + (c - '0');
    return v;
}
} // namespace

std::optional<Date> Date::make(int year, int month, int day) {
    Date d{year, month, day};
    if (!d.valid())
        return std::nullopt;
    return d;
}

bool Date::valid() const {
    // Rejecting values below 1 first keeps negatives away from the unsigned casts below. ok() then
    // applies month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    using namespace std::chrono;
    return std::chrono::year_month_day{std::chrono::year{year},
                                       std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}}
        .ok();
}

std::optional<Date> Date::fromIso(std::string_view t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-')
        return std::nullopt;
    auto y = t.substr(0, 4), m = t.substr(5, 2), d = t.substr(8, 2);
    if (!digits(y) || !digits(m) || !digits(d))
        return std::nullopt;
    return make(toInt(y), toInt(m), toInt(d));
}

std::string Date::toIso() const {
    // Written by hand: dates are formatted for every row posted.
    std::string out = "0000-00-00";
    // Folds each part into the digits it has room for, even when negative, so every character
    // written below is a digit: year 12024 gives 2024 and month -1 gives 99.
    int y = ((year % 10000) + 10000) % 10000, m = ((month % 100) + 100) % 100,
        d = ((day % 100) + 100) % 100;
    out[0] = static_cast<char>('0' + y / 1000);
    out[1] = static_cast<char>('0' + y / 100 % 10);
    out[2] = static_cast<char>('0' + y / 10 % 10);
    out[3] = static_cast<char>('0' + y % 10);
    out[5] = static_cast<char>('0' + m / 10);
    out[6] = static_cast<char>('0' + m % 10);
    out[8] = static_cast<char>('0' + d / 10);
    out[9] = static_cast<char>('0' + d % 10);
    return out;
}

std::int64_t Date::toDays() const {
    using namespace std::chrono;
    sys_days sd =
        year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                       std::chrono::day{static_cast<unsigned>(day)}};
    return sd.time_since_epoch().count();
}

Date Date::fromDays(std::int64_t days) {
    using namespace std::chrono;
    year_month_day ymd{sys_days{std::chrono::days{days}}};
    return Date{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

namespace {
std::tm localNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills the caller's tm, where localtime would share one static buffer between
    // threads.
    localtime_r(&t, &tm);
    return tm;
}
} // namespace

Date Date::today() {
    std::tm tm = localNow();
    return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::optional<Time> Time::fromText(std::string_view t) {
    if (t.size() != 5 && t.size() != 8)
        return std::nullopt;
    if (t[2] != ':' || (t.size() == 8 && t[5] != ':'))
        return std::nullopt;
    auto h = t.substr(0, 2), m = t.substr(3, 2);
    auto s = t.size() == 8 ? t.substr(6, 2) : std::string_view{"00"};
    if (!digits(h) || !digits(m) || !digits(s))
        return std::nullopt;
    Time r{toInt(h), toInt(m), toInt(s)};
    if (r.hour > 23 || r.minute > 59 || r.second > 59)
        return std::nullopt;
    return r;
}

Time Time::now() {
    std::tm tm = localNow();
    return Time{tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string Time::toText() const {
    char buf[16];
    // % 100 leaves at most two digits and a sign in each part, so the longest result, -99:-99:-99,
    // takes 12 bytes with its terminator and fits buf.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hour % 100, minute % 100, second % 100);
    return buf;
}

} // namespace tesela::db
