#pragma once
// The figures of the balances that span two years: the previous year's chart (`ctas` of the
// year before, read only) looked up by code, the range that starts in a month of the previous
// year and ends in a month of the process year, and the texts both windows show.

#include "ledgers/chart_totals.h"
#include "ledgers/month_totals.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tesela::db {
class Session;
}

namespace tesela::ledgers {

// The previous year's month columns by account code.
using PreviousYearColumns = std::unordered_map<std::string, MonthColumns>;

PreviousYearColumns previousYearColumns(const std::vector<ChartAccountTotals>& previousChart);

// "No existe Cuentas año anterior. Año " + (year - 1).
std::string previousChartMissingMessage(int year);

// The chart of year - 1 with its month columns; a user error with
// previousChartMissingMessage(year) when that year has no chart.
std::vector<ChartAccountTotals> readPreviousYearChart(db::Session& session, int year);

// The range from month `fromMonth` of the previous year to month `toMonth` of the process year:
// the previous year's columns fromMonth..12 plus this year's 1..toMonth as the summed debits
// and credits (previous and accumulated figures), the period figures zero. An account missing
// from the previous chart (`previous` null) adds nothing from that year.
BalanceFigures rangeAcrossYears(const MonthColumns* previous, const MonthColumns& current,
                                int fromMonth, int toMonth);

// rangeAcrossYears for every account of the process year's chart, its previous-year columns
// found by code. `previous` must outlive the source.
std::function<BalanceFigures(const ChartAccountTotals&)>
figuresAcrossYears(const PreviousYearColumns& previous, int fromMonth, int toMonth);

// "Rango  : " + from month + " de " + (year - 1) + " a " + to month + " de " + year.
std::string acrossYearsSubtitle(int year, int fromMonth, int toMonth);
// "Rango  : " + from month + " a " + to month + " de " + (year - 1) + " - " + year.
std::string comparativeSubtitle(int year, int fromMonth, int toMonth);

// The comparative window compares the same months of both years: a range that ends before it
// starts is refused.
inline constexpr const char* kRangeBackwards = "El mes Desde no puede ser posterior al mes Hasta";
void checkComparativeRange(int fromMonth, int toMonth);

} // namespace tesela::ledgers
