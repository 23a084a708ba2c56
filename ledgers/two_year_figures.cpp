/*
 * Supplies the figures and captions for statements that touch two years. The previous chart is
 * read, then reduced to month columns by account code; those feed either a range running from one
 * year into the next or a side-by-side comparison. The function returned by figuresAcrossYears has
 * the shape of the statements' own figure source.
 */
#include "ledgers/two_year_figures.h"

#include "common/core/month.h"
#include "common/core/user_error.h"
#include "ledgers/year_tables.h"

#include <stdexcept>

namespace tesela::ledgers {

namespace {

std::string monthText(int month) {
    return std::string(common::monthName(month));
}

void checkMonth(int month) {
    if (month < 1 || month > kMonths)
        throw std::out_of_range("month outside 1..12");
}

} // namespace

PreviousYearColumns previousYearColumns(const std::vector<ChartAccountTotals>& previousChart) {
    PreviousYearColumns columns;
    for (const ChartAccountTotals& account : previousChart)
        columns.emplace(account.code, account.columns);
    return columns;
}

std::string previousChartMissingMessage(int year) {
    return "No existe Cuentas año anterior. Año " + std::to_string(year - 1);
}

std::vector<ChartAccountTotals> readPreviousYearChart(db::Session& session, int year) {
    // Checked before reading, so a missing previous year reaches the user as a message naming that
    // year.
    if (!chartExists(session, year - 1))
        common::raiseUserError(previousChartMissingMessage(year));
    return readChartTotals(session, year - 1);
}

BalanceFigures rangeAcrossYears(const MonthColumns* previous, const MonthColumns& current,
                                int fromMonth, int toMonth) {
    checkMonth(fromMonth);
    checkMonth(toMonth);
    BalanceFigures f;
    // From month 10 to month 3 takes months 10 to 12 of the previous chart and 1 to 3 of the
    // current one, six in all. A null `previous` adds nothing, so a new account counts only this
    // year's months.
    if (previous != nullptr)
        for (int k = fromMonth; k <= kMonths; ++k) {
            f.previousDebits += previous->debeOf(k);
            f.previousCredits += previous->haberOf(k);
        }
    for (int k = 1; k <= toMonth; ++k) {
        f.previousDebits += current.debeOf(k);
        f.previousCredits += current.haberOf(k);
    }
    f.previousBalance = f.previousDebits - f.previousCredits;
    f.accumulatedDebits = f.previousDebits;
    f.accumulatedCredits = f.previousCredits;
    f.accumulatedBalance = f.previousBalance;
    return f;
}

std::function<BalanceFigures(const ChartAccountTotals&)>
figuresAcrossYears(const PreviousYearColumns& previous, int fromMonth, int toMonth) {
    // `previous` is captured by reference and must outlive the returned function; the months are
    // checked only when it is called.
    return [&previous, fromMonth, toMonth](const ChartAccountTotals& account) {
        const auto found = previous.find(account.code);
        return rangeAcrossYears(found != previous.end() ? &found->second : nullptr, account.columns,
                                fromMonth, toMonth);
    };
}

std::string acrossYearsSubtitle(int year, int fromMonth, int toMonth) {
    return "Rango  : " + monthText(fromMonth) + " de " + std::to_string(year - 1) + " a " +
           monthText(toMonth) + " de " + std::to_string(year);
}

std::string comparativeSubtitle(int year, int fromMonth, int toMonth) {
    return "Rango  : " + monthText(fromMonth) + " a " + monthText(toMonth) + " de " +
           std::to_string(year - 1) + " - " + std::to_string(year);
}

// Both years are compared over the same months, so the range may not wrap; equal months pass.
void checkComparativeRange(int fromMonth, int toMonth) {
    if (fromMonth > toMonth)
        common::raiseUserError(kRangeBackwards);
}

} // namespace tesela::ledgers
