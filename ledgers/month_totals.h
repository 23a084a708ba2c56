#pragma once
// The twelve Debe/Haber pairs every account of the year's chart carries, and the balance
// figures the ledgers and statements derive from them. A balance is always debits minus
// credits: positive is a debtor balance.

#include <array>
#include <string>
#include <string_view>

namespace tesela::ledgers {

inline constexpr int kMonths = 12;

// Month k (1..12) of an account: what was posted to it and to every account below it.
struct MonthColumns {
    std::array<double, kMonths> debe{};
    std::array<double, kMonths> haber{};

    double debeOf(int month) const { return debe[static_cast<std::size_t>(month - 1)]; }
    double haberOf(int month) const { return haber[static_cast<std::size_t>(month - 1)]; }
    void add(int month, double debits, double credits) {
        debe[static_cast<std::size_t>(month - 1)] += debits;
        haber[static_cast<std::size_t>(month - 1)] += credits;
    }
    bool operator==(const MonthColumns&) const = default;
};

// The nine figures of an account for a month or a range of months.
struct BalanceFigures {
    double previousDebits = 0;
    double previousCredits = 0;
    double previousBalance = 0;
    double periodDebits = 0;
    double periodCredits = 0;
    double periodBalance = 0;
    double accumulatedDebits = 0;
    double accumulatedCredits = 0;
    double accumulatedBalance = 0;

    bool operator==(const BalanceFigures&) const = default;
};

// Month m: the months before it as "previous", m itself as "period", both as "accumulated".
// std::out_of_range for a month outside 1..12.
BalanceFigures monthBalance(const MonthColumns& columns, int month);

// Months a..b: "previous" and "accumulated" hold the sums over the range (the figures the
// statements print), "period" month b alone. std::out_of_range unless 1 <= a <= b <= 12.
BalanceFigures monthRangeBalance(const MonthColumns& columns, int from, int to);

// The stored column names: "EneroDebe", "EneroHaber" ... for months 1..12.
std::string debeColumn(int month);
std::string haberColumn(int month);

} // namespace tesela::ledgers
