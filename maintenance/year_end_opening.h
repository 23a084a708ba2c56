#pragma once
// The opening voucher's lines from the closing year's balance-sheet balances. The balances come
// from the year's voucher lines rolled up over its chart in memory, never from the stored month
// columns, which may be stale; the closing year is only read.

#include "ledgers/account_rollup.h"
#include "ledgers/chart_totals.h"

#include <string>
#include <vector>

namespace tesela::db {
class Session;
}

namespace tesela::maintenance {

struct OpeningLine {
    std::string account;
    double debe = 0;
    double haber = 0;
    bool operator==(const OpeningLine&) const = default;
};

struct OpeningFigures {
    // One line per imputable "ACTIVO"/"PASIVO" account with a non-zero year-end balance, in code
    // order, and last the line of the result account.
    std::vector<OpeningLine> lines;
    // The level-1 "ACTIVO" and "PASIVO" balances summed (debits minus credits).
    double totalAssets = 0;
    double totalLiabilities = 0;
    double debe = 0;
    double haber = 0;

    bool balanced() const { return debe == haber; }
};

// From the chart in code order and the year's rolled-up totals. Balances are whole pesos. The
// result account's line carries total assets + total liabilities: in Haber when positive
// (a profit), otherwise in Debe.
OpeningFigures openingFigures(const std::vector<ledgers::ChartAccountTotals>& chart,
                              const ledgers::RolledUpTotals& totals,
                              const std::string& resultAccount);

// The same for a year of the company: its chart and every line dated in it.
OpeningFigures openingFiguresOfYear(db::Session& session, int year,
                                    const std::string& resultAccount);

} // namespace tesela::maintenance
