#pragma once
// The four statements of "Balances" built from the month totals of the chart: the
// eight-column balance, the balance of sums and balances, the classified balance sheet and the
// income statement. Each is a table of rows (what the screen grid shows and the spreadsheet
// takes) that its print lays out on paper. The figures of an account come from its month
// columns, or from another source (a range across two years); the comparative income statement
// and classified balance sheet set the same months of the previous year beside them.

#include "common/export/string_grid_export.h"
#include "ledgers/chart_totals.h"
#include "ledgers/two_year_figures.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tesela::ledgers {

inline constexpr const char* kEightColumnTitle = "BALANCE GENERAL";
inline constexpr const char* kSumsAndBalancesTitle = "BALANCE DE COMPROBACION Y SALDOS";
inline constexpr const char* kClassifiedTitle = "BALANCE CLASIFICADO";
inline constexpr const char* kIncomeTitle = "ESTADO DE RESULTADOS";
inline constexpr const char* kComparativeIncomeTitle = "ESTADO DE RESULTADOS COMPARATIVO";
inline constexpr const char* kComparativeClassifiedTitle = "BALANCE CLASIFICADO COMPARATIVO";
// In the previous year's column of the comparative income statement.
inline constexpr const char* kAccountMissingLastYear = "Cuenta no existe";

enum class StatementKind {
    EightColumn,
    SumsAndBalances,
    Classified,
    Income,
    ComparativeIncome,
    ComparativeClassified
};

struct StatementCell {
    std::string text;
    std::optional<double> amount; // set for amount cells; shown blank when zero
};

enum class RowRole { Account, Heading, Subtotal, Sums, Result, EqualSums, Blank };

struct StatementRow {
    std::vector<StatementCell> cells;
    RowRole role = RowRole::Account;
};

struct Statement {
    StatementKind kind = StatementKind::EightColumn;
    std::string title;
    std::vector<std::string> headings; // the screen grid's row 0
    std::vector<StatementRow> rows;
    std::vector<std::string> kinds; // one spreadsheet column kind per column
    bool showCodes = false;
    // The eight-column balance's totals after "SUMAS IGUALES", and the sides' totals of the
    // classified balance sheet, kept for the print and the checks.
    // The comparative sheet: the previous year's assets and this year's, then the liabilities.
    std::vector<double> finalTotals;
    int year = 0; // the process year of a comparative statement
};

// The nine figures of an account for a statement.
using FigureSource = std::function<BalanceFigures(const ChartAccountTotals&)>;

struct StatementOptions {
    int fromMonth = 1;
    int toMonth = 12;
    int level = 1;
    bool showCodes = true;
    // "Totales Nivel 2" of the parameters: a second level-2 total with the running sum.
    bool levelTwoTotals = false;
    // The income statement's title of an account class (3, 4 ...); "" when there is none.
    std::function<std::string(int accountClass)> classTitle;
    // Set when the income statement covers one cost centre.
    std::string costCentre;
    // Where the figures come from; empty: the month-range balance of fromMonth..toMonth.
    FigureSource figures;
};

Statement eightColumnBalance(const std::vector<ChartAccountTotals>& chart,
                             const StatementOptions& options);
Statement sumsAndBalances(const std::vector<ChartAccountTotals>& chart,
                          const StatementOptions& options);
Statement classifiedBalance(const std::vector<ChartAccountTotals>& chart,
                            const StatementOptions& options);
Statement incomeStatement(const std::vector<ChartAccountTotals>& chart,
                          const StatementOptions& options);

// The same months fromMonth..toMonth of the previous year and of `year` (the chart's), each
// year's range balance with its sign turned; an account the previous chart lacks shows
// kAccountMissingLastYear there and counts as zero.
Statement comparativeIncomeStatement(const std::vector<ChartAccountTotals>& chart,
                                     const PreviousYearColumns& previous, int year,
                                     const StatementOptions& options);
// The classified balance sheet with an amount per year on each side.
Statement comparativeClassifiedBalance(const std::vector<ChartAccountTotals>& chart,
                                       const PreviousYearColumns& previous, int year,
                                       const StatementOptions& options);

// The chart with its month columns replaced by in-memory ones (after "&Actualiza").
std::vector<ChartAccountTotals> withColumns(std::vector<ChartAccountTotals> chart,
                                            const RolledUpTotals& totals);

// The statement as the screen grid and the spreadsheet hold it: headings, then each row's
// texts, amounts as "#,###,###,###,###" (zero blank).
common::StringGrid statementGrid(const Statement& statement);

} // namespace tesela::ledgers
