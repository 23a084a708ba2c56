/*
 * Turns a year's voucher lines into the figures of the next year's opening voucher. The chart is
 * read first, its codes set up the roll-up, the year's line sums are added, and only then are
 * lines and totals derived. Balances are debits minus credits throughout, so a positive one goes
 * to Debe and a negative one to Haber.
 */
#include "maintenance/year_end_opening.h"

#include "common/core/rounding.h"
#include "ledgers/month_totals.h"
#include "ledgers/year_tables.h"
#include "platform/db/value.h"

namespace tesela::maintenance {

namespace {

// Exact, case-sensitive match. Accounts of any other equivalence get no line of their own; their
// net effect arrives through the result line.
bool carriedForward(const std::string& equivalence) {
    return equivalence == "ACTIVO" || equivalence == "PASIVO";
}

double yearEndBalance(const ledgers::RolledUpTotals& totals, const std::string& code) {
    const ledgers::MonthColumns* columns = totals.find(code);
    if (columns == nullptr)
        return 0;
    // Whole amounts keep the sums exact enough for balanced() to compare with ==. Halves go to the
    // even number: 2.5 becomes 2, 3.5 becomes 4.
    return common::roundHalfEven(
        ledgers::monthBalance(*columns, ledgers::kMonths).accumulatedBalance);
}

void addLine(OpeningFigures& figures, const std::string& account, double balance) {
    OpeningLine line{account, 0, 0};
    if (balance > 0)
        line.debe = balance;
    else
        line.haber = -balance;
    figures.debe += line.debe;
    figures.haber += line.haber;
    figures.lines.push_back(std::move(line));
}

} // namespace

OpeningFigures openingFigures(const std::vector<ledgers::ChartAccountTotals>& chart,
                              const ledgers::RolledUpTotals& totals,
                              const std::string& resultAccount) {
    OpeningFigures figures;
    for (const ledgers::ChartAccountTotals& account : chart) {
        if (!carriedForward(account.equivalence))
            continue;
        const double balance = yearEndBalance(totals, account.code);
        // Totals come from level 1 only, because parents already include their children; adding
        // deeper levels would count amounts twice.
        if (account.level == 1) {
            if (account.equivalence == "ACTIVO")
                figures.totalAssets += balance;
            else
                figures.totalLiabilities += balance;
        }
        if (account.imputable && balance != 0)
            addLine(figures, account.code, balance);
    }
    // The year's result: what assets exceed liabilities and equity by.
    const double result = figures.totalAssets + figures.totalLiabilities;
    // Assets of 100 and liabilities of -70 give 30 in Haber, so both sides reach 100. This line is
    // added even when zero and is not merged with another line of the same account.
    OpeningLine line{resultAccount, 0, 0};
    if (result > 0)
        line.haber = result;
    else
        line.debe = -result;
    figures.debe += line.debe;
    figures.haber += line.haber;
    figures.lines.push_back(std::move(line));
    return figures;
}

OpeningFigures openingFiguresOfYear(db::Session& session, int year,
                                    const std::string& resultAccount) {
    const std::vector<ledgers::ChartAccountTotals> chart = ledgers::readChartTotals(session, year);
    std::vector<std::string> codes;
    codes.reserve(chart.size());
    for (const auto& account : chart)
        codes.push_back(account.code);
    ledgers::RolledUpTotals totals(codes);
    ledgers::addLineSums(ledgers::yearTables(session, year), *db::Date::make(year, 1, 1),
                         *db::Date::make(year, 12, 31), std::nullopt, totals);
    return openingFigures(chart, totals, resultAccount);
}

} // namespace tesela::maintenance
