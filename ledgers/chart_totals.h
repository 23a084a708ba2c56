#pragma once
// The month totals as stored on the year's chart and as summed from its voucher lines: one
// aggregate query over the lines of a date range, rolled up over the chart in memory.

#include "ledgers/account_rollup.h"
#include "ledgers/month_totals.h"
#include "platform/db/value.h"

#include <optional>
#include <string>
#include <vector>

namespace tesela::db {
class Session;
}

namespace tesela::ledgers {

struct YearTables;

// An account of the year's chart with its stored month columns.
struct ChartAccountTotals {
    std::string code;
    std::string description;
    int level = 0;
    bool imputable = false;
    bool enabled = false;
    std::string equivalence;
    MonthColumns columns;
};

// The whole chart in code order with its month columns (a missing amount reads as 0).
std::vector<ChartAccountTotals> readChartTotals(db::Session& session, int year);

// The chart's codes, in code order.
std::vector<std::string> readChartCodes(const YearTables& tables);

// The lines dated from `from` to `to` (both included) summed per account and month; only the
// lines of `costCentre` when one is given (a bound value, whatever it holds).
std::vector<LineAggregate> sumLinesByMonth(const YearTables& tables, const db::Date& from,
                                           const db::Date& to,
                                           const std::optional<std::string>& costCentre = {});

// Adds the sums of the lines dated from `from` to `to` to `totals`, as they are read.
void addLineSums(const YearTables& tables, const db::Date& from, const db::Date& to,
                 const std::optional<std::string>& costCentre, RolledUpTotals& totals);

// The month columns every chart account would have if only those lines had been posted.
RolledUpTotals totalsBetween(db::Session& session, int year, const db::Date& from,
                             const db::Date& to, const std::optional<std::string>& costCentre = {});

// Writes months first..last of every chart account: the rolled-up figure or 0. Runs inside
// the caller's transaction.
void writeMonthColumns(const YearTables& tables, const RolledUpTotals& totals, int firstMonth,
                       int lastMonth);

} // namespace tesela::ledgers
