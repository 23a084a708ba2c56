#pragma once
// The prefix roll-up of the month totals: a line on 1.01.05 counts for 1, 1.01 and 1.01.05,
// every prefix of its code that ends just before a "." and the code itself. Prefixes without
// an account in the chart are skipped.

#include "ledgers/month_totals.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tesela::ledgers {

// The codes a line on `code` adds to, shortest first; a code without dots gives itself only.
std::vector<std::string_view> rollUpCodes(std::string_view code);

// What the lines of one account posted in one month, summed.
struct LineAggregate {
    std::string account;
    int month = 0; // 1..12
    double debe = 0;
    double haber = 0;
};

// The month columns of every chart account, rolled up from the summed lines. Accounts of the
// chart without lines get zero columns; lines on codes outside the chart add only to the
// prefixes the chart has.
class RolledUpTotals {
public:
    explicit RolledUpTotals(const std::vector<std::string>& chartCodes);

    void add(const LineAggregate& line) { add(line.account, line.month, line.debe, line.haber); }
    // Months outside 1..12 are ignored.
    void add(std::string_view account, int month, double debe, double haber);
    // The account's columns; nullptr for a code the chart does not have.
    const MonthColumns* find(std::string_view code) const;
    const std::unordered_map<std::string, MonthColumns>& all() const { return totals_; }

private:
    // The accounts a code adds to, resolved once per code: a year repeats each code on many
    // days.
    const std::vector<MonthColumns*>& targetsOf(std::string_view account);

    std::unordered_map<std::string, MonthColumns> totals_;
    std::unordered_map<std::string, std::vector<MonthColumns*>> targets_;
};

} // namespace tesela::ledgers
