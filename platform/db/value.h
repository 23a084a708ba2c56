#pragma once
// Values as the engine stores them, and the calendar types of date and time fields.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tesela::db {

// A stored value: null, integer (also booleans and autoincrements), real, or text (also
// dates as YYYY-MM-DD and times as HH:MM:SS). Typed access lives on Field.
using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

inline bool isNull(const Value& v) {
    return std::holds_alternative<std::monostate>(v);
}

// Human-readable form, for messages and debugging (not for display formats).
std::string toDebugString(const Value& v);

// Orders values as the storage does: null first, then numbers, then text (byte order).
// Negative, zero or positive. (No <compare> here: window headers include this one and
// Qt's moc cannot read that header.)
int compareValues(const Value& a, const Value& b);

// Store into an existing value, keeping the text storage it already holds: rows read again
// and again into the same cells allocate nothing once their texts are long enough.
void assignValue(Value& cell, const Value& from);
void assignText(Value& cell, std::string_view text);

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;

    static std::optional<Date> fromIso(std::string_view text); // "YYYY-MM-DD", checked
    static std::optional<Date> make(int year, int month, int day);
    static Date today();
    std::string toIso() const;
    bool valid() const;
    // Days since 1970-01-01 and back; used for date arithmetic.
    std::int64_t toDays() const;
    static Date fromDays(std::int64_t days);
    bool operator==(const Date&) const = default;
    bool operator<(const Date& o) const { return toDays() < o.toDays(); }
    bool operator>(const Date& o) const { return o < *this; }
    bool operator<=(const Date& o) const { return !(o < *this); }
    bool operator>=(const Date& o) const { return !(*this < o); }
};

struct Time {
    int hour = 0;
    int minute = 0;
    int second = 0;

    static std::optional<Time> fromText(std::string_view text); // "HH:MM:SS" or "HH:MM"
    static Time now();
    std::string toText() const;
    bool operator==(const Time&) const = default;
    int seconds() const { return hour * 3600 + minute * 60 + second; }
    bool operator<(const Time& o) const { return seconds() < o.seconds(); }
};

// Values read straight from a query, as the books sum and show them.
// A stored figure, whole or real; 0 for null (an amount never typed) and for text.
double numberOf(const Value& v);
// A stored text; empty for null and for a figure.
std::string textOf(const Value& v);
// A stored date (ISO text); nothing for null or a text that is not a date.
std::optional<Date> dateOf(const Value& v);

} // namespace tesela::db
