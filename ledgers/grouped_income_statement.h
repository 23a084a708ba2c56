#pragma once
// The grouped income statement: the accounts the user placed in six groups
// (`cuentasagrupadas`, `orden` 1), month by month for the process year, each group headed by
// its total, with "Margen de Contribución", "EBITDA" and "Utilidad Antes de Impuestos" derived
// from the groups. Built in memory, never stored.
//
// Every grouped account shows credits - debits, as the income statement of the balances does:
// income positive, expenses negative, so that the derived lines are plain sums of the groups.

#include "common/export/string_grid_export.h"
#include "ledgers/chart_totals.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {
class Session;
}

namespace tesela::ledgers {

inline constexpr const char* kGroupedNotInChart = "No definida en Plan de Cuentas : ";
inline constexpr const char* kContributionMargin = "Margen de Contribución";
inline constexpr const char* kEbitda = "EBITDA";
inline constexpr const char* kProfitBeforeTax = "Utilidad Antes de Impuestos";
inline constexpr std::size_t kConceptLength = 70;
// Line colours of the grid when empresa.Ini names none (red in the lowest byte).
inline constexpr int kLevelZeroColour = 4315430;
inline constexpr int kLevelTwoColour = 16758639;

// A row of `cuentasagrupadas`.
struct GroupedAccountEntry {
    int group = 0;
    std::string account;
};

// The grouped accounts of `orden` 1 in the order orden, grupo, corr; none while the table does
// not exist.
std::vector<GroupedAccountEntry> readGroupedAccounts(db::Session& session);

// The heading of group 1..6 ("INGRESO OPERACIONALES" ...); "" for any other number.
std::string_view groupHeading(int group);

struct GroupedRow {
    std::optional<int> level; // 0 a group heading, the account's level, none otherwise
    std::string concepto;
    std::array<double, kMonths> months{};
    double total = 0;
    bool operator==(const GroupedRow&) const = default;
};

struct GroupedStatement {
    std::vector<GroupedRow> rows;
    // The grouped codes the chart lacks, in the order met: each one's message is shown and it
    // adds to nothing.
    std::vector<std::string> missingAccounts;
};

GroupedStatement groupedIncomeStatement(const std::vector<GroupedAccountEntry>& grouped,
                                        const std::vector<ChartAccountTotals>& chart);

// The statement as its grid and its print show it: "nivel", "Concepto", "Enero" ...
// "Diciembre", "Total"; amounts "#,###,###,###,###" (zero blank), an empty level blank.
common::StringGrid groupedStatementGrid(const GroupedStatement& statement);
// One kind per column of that grid.
std::vector<std::string> groupedStatementKinds();

} // namespace tesela::ledgers
