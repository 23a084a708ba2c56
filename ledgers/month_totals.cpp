/*
 * Derives an account's balance figures from its twelve monthly debit and credit totals, and builds
 * the matching column names. Each public function checks its months first, because the column
 * accessors index their arrays without a check; a bad month throws before anything is summed.
 */
#include "ledgers/month_totals.h"

#include "common/core/month.h"

#include <stdexcept>

namespace tesela::ledgers {

namespace {

void checkMonth(int month) {
    if (month < 1 || month > kMonths)
        throw std::out_of_range("month outside 1..12: " + std::to_string(month));
}

} // namespace

BalanceFigures monthBalance(const MonthColumns& columns, int month) {
    checkMonth(month);
    BalanceFigures f;
    // Runs zero times for month 1, which leaves the previous figures at zero.
    for (int k = 1; k < month; ++k) {
        f.previousDebits += columns.debeOf(k);
        f.previousCredits += columns.haberOf(k);
    }
    f.periodDebits = columns.debeOf(month);
    f.periodCredits = columns.haberOf(month);
    f.previousBalance = f.previousDebits - f.previousCredits;
    f.periodBalance = f.periodDebits - f.periodCredits;
    f.accumulatedDebits = f.previousDebits + f.periodDebits;
    f.accumulatedCredits = f.previousCredits + f.periodCredits;
    f.accumulatedBalance = f.accumulatedDebits - f.accumulatedCredits;
    return f;
}

BalanceFigures monthRangeBalance(const MonthColumns& columns, int from, int to) {
    checkMonth(from);
    checkMonth(to);
    if (from > to)
        throw std::out_of_range("month range ends before it starts");
    BalanceFigures f;
    for (int k = from; k <= to; ++k) {
        f.previousDebits += columns.debeOf(k);
        f.previousCredits += columns.haberOf(k);
    }
    f.periodDebits = columns.debeOf(to);
    f.periodCredits = columns.haberOf(to);
    f.previousBalance = f.previousDebits - f.previousCredits;
    f.periodBalance = f.periodDebits - f.periodCredits;
    // The range sum already includes the last month, so adding the period would count it twice.
    // With debits of 10, 20 and 30 in months 1 to 3, range 1..3 gives 60 previous, 30 period and
    // 60 accumulated; monthBalance for month 3 gives 30, 30 and 60.
    f.accumulatedDebits = f.previousDebits;
    f.accumulatedCredits = f.previousCredits;
    f.accumulatedBalance = f.previousBalance;
    return f;
}

std::string debeColumn(int month) {
    checkMonth(month);
    return std::string(common::monthName(month)) + "Debe";
}

std::string haberColumn(int month) {
    checkMonth(month);
    return std::string(common::monthName(month)) + "Haber";
}

} // namespace tesela::ledgers
