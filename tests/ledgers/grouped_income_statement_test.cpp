// The grouped income statement: a table of groupings over a small chart (empty grouping, all six
// groups with their derived lines, some groups only, an account without movements, one the
// chart lacks, mixed levels), the statement's own invariants, its agreement with the income
// statement on the test book, and its print against golden/grouped_estado_resultado.txt.
#include "common/printing/line_printer.h"
#include "ledgers/grouped_grid_print.h"
#include "ledgers/grouped_income_statement.h"
#include "ledgers/statement.h"
#include "ledgers/totals_recompute.h"
#include "store/catalog/table_catalog.h"
#include "store/catalog/table_maintenance.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/ledgers/ledger_golden.h"
#include "tests/ledgers/ledger_test_support.h"
#include "tests/support/book_invariants.h"

#include <numeric>

using namespace tesela;
using namespace tesela::ledgers;
using namespace tesela::ledgers::testing;

namespace {

// An account with (month, debe, haber) entries.
ChartAccountTotals account(std::string code, std::string description, int level,
                           std::vector<std::tuple<int, double, double>> entries = {}) {
    ChartAccountTotals a;
    a.code = std::move(code);
    a.description = std::move(description);
    a.level = level;
    // Months are given as 1 to 12 here, while the statement's arrays start at 0: the entry for
    // month 12 of DEPRECIACION is read back as months[11].
    for (const auto& [month, debe, haber] : entries)
        a.columns.add(month, debe, haber);
    return a;
}

// Built once and shared by the tests that use it, hence const. COSTOS at level 2 repeats the 400
// of its child 3.01.001, as a parent account does, which the mixed levels case needs. The amounts
// are whole numbers, so the exact comparisons of doubles are not upset by rounding.
const std::vector<ChartAccountTotals>& smallChart() {
    static const std::vector<ChartAccountTotals> chart = {
        account("3.01", "COSTOS", 2, {{1, 400, 0}}),
        account("3.01.001", "COSTO DE VENTAS", 3, {{1, 400, 0}}),
        account("3.02.001", "REMUNERACIONES", 3, {{2, 100, 0}}),
        account("3.03.001", "DEPRECIACION", 3, {{12, 30, 0}}),
        account("3.04.001", "INTERESES", 3, {{6, 10, 0}}),
        account("3.05.001", "SIN MOVIMIENTO", 3),
        account("4.01.001", "VENTAS", 3, {{1, 0, 1000}, {2, 0, 500}}),
        account("4.01.002", "SERVICIOS", 3, {{3, 50, 200}}),
        account("4.02.001", "ARRIENDOS GANADOS", 3, {{6, 0, 20}}),
    };
    return chart;
}

// Returns the first row with that text, or null when there is none. The pointer refers into the
// statement's own rows, so the statement has to outlive it.
const GroupedRow* rowOf(const GroupedStatement& s, const std::string& concepto) {
    for (const GroupedRow& row : s.rows)
        if (row.concepto == concepto)
            return &row;
    return nullptr;
}

// Blank separator rows are kept as empty strings, so comparing this list also fixes where the
// blank lines stand.
std::vector<std::string> conceptos(const GroupedStatement& s) {
    std::vector<std::string> all;
    for (const GroupedRow& row : s.rows)
        all.push_back(row.concepto);
    return all;
}

// Every row's total is the sum of its months; each heading of a group of one level holds the
// sum of its accounts; "Utilidad Antes de Impuestos" the sum of the six headings.
void expectStatementInvariants(const GroupedStatement& s) {
    // Adds up the totals of the named headings, to be compared with the last row at the end.
    // Derived lines such as the margin stay out, because they would count the same amounts again.
    double headings = 0;
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        const GroupedRow& row = s.rows[i];
        EXPECT_EQ(row.total, std::accumulate(row.months.begin(), row.months.end(), 0.0))
            << row.concepto;
        // The level is optional, and an empty optional differs from 0. This therefore skips
        // separators and derived lines as well as accounts, leaving the headings.
        if (row.level != 0)
            continue;
        std::array<double, kMonths> sum{};
        int deepest = 0;
        // The first pass finds the deepest level under the heading. A missing level reads as 0, so
        // both passes stop at the separator or the next heading and stay within the group.
        for (std::size_t j = i + 1; j < s.rows.size() && s.rows[j].level.value_or(0) > 0; ++j)
            deepest = std::max(deepest, *s.rows[j].level);
        for (std::size_t j = i + 1; j < s.rows.size() && s.rows[j].level.value_or(0) > 0; ++j)
            if (*s.rows[j].level == deepest)
                for (std::size_t m = 0; m < sum.size(); ++m)
                    sum[m] += s.rows[j].months[m];
        EXPECT_EQ(row.months, sum) << row.concepto;
        // groupHeading gives an empty text for a group such as 7; a heading like that does not
        // count towards the profit before tax.
        if (!row.concepto.empty())
            headings += row.total;
    }
    // Must come before the calls to back(), which are undefined on an empty vector.
    ASSERT_FALSE(s.rows.empty());
    EXPECT_EQ(s.rows.back().concepto, "Utilidad Antes de Impuestos");
    EXPECT_EQ(s.rows.back().total, headings);
}

TEST(GroupedIncomeStatement, TableOfGroupings) {
    using Entries = std::vector<GroupedAccountEntry>;
    struct Case {
        const char* name;
        Entries grouped;
        std::vector<std::string> conceptos;
        // Credits less debits over the whole year. In the case with all six groups, 1650 is 1000 +
        // 500 of VENTAS plus 200 - 50 of SERVICIOS; the expenses are then subtracted and the 20 of
        // other income added.
        double profitBeforeTax;
        std::vector<std::string> missing;
    };
    // Each entry is a group number and an account code. The groups run from operating income (1)
    // to non-operating expenses (6), in the order their headings are printed.
    const Entries allSix = {{1, "4.01.001"}, {1, "4.01.002"}, {2, "3.01.001"}, {3, "3.02.001"},
                            {4, "3.03.001"}, {5, "4.02.001"}, {6, "3.04.001"}};
    // The derived lines are tied to the group that follows them: the margin stands before group 3
    // and EBITDA before group 4. That is why groups 1, 2 and 6 alone show neither, while group 3
    // alone shows a margin even with no income or costs above it.
    const Case cases[] = {
        {"empty grouping", {}, {"", "Utilidad Antes de Impuestos"}, 0, {}},
        {"all six groups",
         allSix,
         {"",
          "INGRESO OPERACIONALES",
          "4.01.001  VENTAS",
          "4.01.002  SERVICIOS",
          "",
          "EGRESOS OPERACIONALES",
          "3.01.001  COSTO DE VENTAS",
          "",
          "Margen de Contribución",
          "",
          "GASTOS DE ADMINISTRACION",
          "3.02.001  REMUNERACIONES",
          "",
          "EBITDA",
          "",
          "DEPRECIACIONES",
          "3.03.001  DEPRECIACION",
          "",
          "INGRESOS NO OPERACIONALES",
          "4.02.001  ARRIENDOS GANADOS",
          "",
          "EGRESOS NO OPERACIONALES",
          "3.04.001  INTERESES",
          "",
          "Utilidad Antes de Impuestos"},
         1650 - 400 - 100 - 30 + 20 - 10,
         {}},
        {"groups 1, 2 and 6 only: no margin, no EBITDA",
         {{1, "4.01.001"}, {2, "3.01.001"}, {6, "3.04.001"}},
         {"", "INGRESO OPERACIONALES", "4.01.001  VENTAS", "", "EGRESOS OPERACIONALES",
          "3.01.001  COSTO DE VENTAS", "", "EGRESOS NO OPERACIONALES", "3.04.001  INTERESES", "",
          "Utilidad Antes de Impuestos"},
         1500 - 400 - 10,
         {}},
        {"account without movements",
         {{3, "3.05.001"}},
         {"", "Margen de Contribución", "", "GASTOS DE ADMINISTRACION", "3.05.001  SIN MOVIMIENTO",
          "", "Utilidad Antes de Impuestos"},
         0,
         {}},
        {"account deleted from the chart",
         {{1, "4.01.001"}, {1, "4.09.999"}},
         {"", "INGRESO OPERACIONALES", "4.01.001  VENTAS", "", "Utilidad Antes de Impuestos"},
         1500,
         {"4.09.999"}},
        {"mixed levels: the parent takes its children's sum",
         {{2, "3.01"}, {2, "3.01.001"}},
         {"", "EGRESOS OPERACIONALES", "3.01  COSTOS", "3.01.001  COSTO DE VENTAS", "",
          "Utilidad Antes de Impuestos"},
         -400,
         {}},
    };
    for (const Case& c : cases) {
        // Names the case in each failure below, including those raised inside
        // expectStatementInvariants, whose own messages know only the row.
        SCOPED_TRACE(c.name);
        const GroupedStatement s = groupedIncomeStatement(c.grouped, smallChart());
        EXPECT_EQ(conceptos(s), c.conceptos);
        EXPECT_EQ(s.rows.back().total, c.profitBeforeTax);
        // An account that the chart lacks gets no row and adds no amount; its code is reported
        // here instead, so the omission can be noticed.
        EXPECT_EQ(s.missingAccounts, c.missing);
        expectStatementInvariants(s);
    }
}

// One sign rule serves income and expenses alike, so headings and derived lines are plain sums and
// nothing has to be subtracted. SERVICIOS in March is 200 - 50 = 150, and COSTO DE VENTAS in
// January is 0 - 400 = -400.
TEST(GroupedIncomeStatement, CreditsLessDebitsForEveryAccountAndTheDerivedLines) {
    const std::vector<GroupedAccountEntry> grouped = {
        {1, "4.01.001"}, {1, "4.01.002"}, {2, "3.01.001"}, {3, "3.02.001"}, {4, "3.03.001"}};
    const GroupedStatement s = groupedIncomeStatement(grouped, smallChart());
    const GroupedRow* services = rowOf(s, "4.01.002  SERVICIOS");
    EXPECT_EQ(services->months[2], 150) << "credits - debits";
    EXPECT_EQ(services->level, 3);
    EXPECT_EQ(rowOf(s, "3.01.001  COSTO DE VENTAS")->months[0], -400) << "an expense is negative";
    const GroupedRow* income = rowOf(s, "INGRESO OPERACIONALES");
    EXPECT_EQ(income->level, 0);
    EXPECT_EQ(income->months[0], 1000);
    EXPECT_EQ(income->total, 1650);
    EXPECT_EQ(rowOf(s, "Margen de Contribución")->total, 1650 - 400);
    // January alone: 1000 of VENTAS less 400 of COSTO DE VENTAS. The derived lines are worked out
    // month by month, not just in the total.
    EXPECT_EQ(rowOf(s, "Margen de Contribución")->months[0], 600);
    EXPECT_EQ(rowOf(s, "EBITDA")->total, 1650 - 400 - 100);
    EXPECT_FALSE(rowOf(s, "EBITDA")->level) << "derived lines have no level";
    // In December only the depreciation has an entry, so the last line holds its 30 as a negative
    // amount.
    EXPECT_EQ(s.rows.back().months[11], -30);
    EXPECT_EQ(groupHeading(7), "") << "another group gets an empty heading";
    // Row 0 of the grid holds the titles, so statement row i is grid row i + 1. Column 0 is the
    // level, 1 the concepto, 2 to 13 the months and 14 the total. grid[2][2] is thus January of
    // the income heading, and grid[2][5] is April, which has no income.
    const common::StringGrid grid = groupedStatementGrid(s);
    EXPECT_EQ(grid[0][1], "Concepto");
    EXPECT_EQ(grid[0][14], "Total");
    EXPECT_EQ(grid[1][0], "") << "a separator has no level";
    EXPECT_EQ(grid[2][0], "0");
    EXPECT_EQ(grid[2][2], "1.000");
    EXPECT_EQ(grid[2][5], "") << "zero blank";
}

class GroupedOnTheBookTest : public common::testing::PrintingFixture {
protected:
    // The order matters: the vouchers are posted first, then the month columns that
    // readChartTotals reads are computed from them, and the grouping table is created so that
    // group() has somewhere to insert. The book is a member and is already constructed when this
    // body runs.
    GroupedOnTheBookTest() {
        postFixtureYear(book);
        recomputeYear(book.bd(), 2024);
        book.maintenance().createTickedTables({store::TableId::cuentasagrupadas}, 2024);
    }
    // Writes the row directly into the grouping table. orden defaults to 1, the grouping that
    // readGroupedAccounts reads; any other value stores a row the statement should ignore.
    void group(int grupo, int corr, const std::string& code, int orden = 1) {
        book.session()
            .database(store::tableSpec(store::TableId::cuentasagrupadas).databaseName)
            .connection()
            .execute(
                "INSERT INTO cuentasagrupadas (orden, grupo, corr, Cuenta) VALUES (?, ?, ?, ?)",
                {db::Value{std::int64_t{orden}}, db::Value{std::int64_t{grupo}},
                 db::Value{std::int64_t{corr}}, db::Value{code}});
    }
    TestBook book;
};

TEST_F(GroupedOnTheBookTest, ItsResultIsTheIncomeStatementsWhenEachResultAccountIsGroupedOnce) {
    // Group 3 is inserted before group 1, so the check on the first entry below shows that the
    // reader sorts and does not return insertion order.
    group(3, 1, "3.01.001");
    group(1, 1, "4.01.001");
    group(1, 2, "1.01.001", 2); // another grouping order: not read
    const std::vector<GroupedAccountEntry> grouped = readGroupedAccounts(book.session());
    ASSERT_EQ(grouped.size(), 2u);
    EXPECT_EQ(grouped[0].group, 1) << "in group order";
    const std::vector<ChartAccountTotals> chart = readChartTotals(book.session(), 2024);
    const GroupedStatement s = groupedIncomeStatement(grouped, chart);
    // The whole year at level 3, so that the income statement covers the same months and the same
    // depth of account as the grouped one.
    StatementOptions o;
    o.fromMonth = 1;
    o.toMonth = 12;
    o.level = 3;
    const Statement income = incomeStatement(chart, o);
    double result = 0;
    for (const StatementRow& row : income.rows)
        if (row.role == RowRole::Sums)
            result = row.cells[3].amount.value_or(0);
    EXPECT_EQ(s.rows.back().total, result);
    // Income of 1336134 less expenses of 2250000 is -913866, a loss. The literal figures guard
    // against both statements being wrong in the same way.
    EXPECT_EQ(s.rows.back().total, 1336134 - 2250000);
    expectStatementInvariants(s);
    EXPECT_TRUE(ledgerInvariantsHold(book));
}

TEST_F(GroupedOnTheBookTest, NoGroupingTableReadsAsNoGroupedAccounts) {
    // A second book is needed because the fixture's constructor has already created the grouping
    // table in its own. This one has not been through createTickedTables, and the reader must
    // return an empty list there instead of failing.
    TestBook fresh;
    EXPECT_TRUE(readGroupedAccounts(fresh.session()).empty());
}

TEST_F(GroupedOnTheBookTest, ThePrintOfTheGrid) {
    group(1, 1, "4.01.001");
    group(3, 1, "3.01.001");
    const GroupedStatement s = groupedIncomeStatement(readGroupedAccounts(book.session()),
                                                      readChartTotals(book.session(), 2024));
    common::StringGrid grid = groupedStatementGrid(s);
    // The column titles are copied from row 0 of the grid, so this loop has to run before that row
    // is erased. The widths are 30 for the level, 200 for the concepto and 60 for each month and
    // the total; the last field is set for the amount columns only.
    std::vector<GridListingColumn> columns;
    for (std::size_t c = 0; c < grid[0].size(); ++c)
        columns.push_back({grid[0][c], c == 0 ? 30 : c == 1 ? 200 : 60, c >= 2});
    // The titles now travel in columns; left in the grid, they would be printed a second time as a
    // row of data.
    grid.erase(grid.begin());
    EXPECT_EQ(printGridListing(printer, "Estado Resultado Parametrizados", columns, grid),
              GridListingOutcome::Printed);
    const report::Job& job = onlyJob();
    EXPECT_TRUE(job.pages.front().findText("Margen de Contribución"));
    EXPECT_TRUE(matchesGolden(job, "grouped_estado_resultado"));
    // The listing must not leave the printer in landscape for whatever is printed next.
    EXPECT_FALSE(printer.landscape());
    // An empty grid is a result of its own, which the caller can tell apart from a finished print.
    EXPECT_EQ(printGridListing(printer, "x", columns, {}), GridListingOutcome::NoRows);
}

} // namespace
