// The four statements on the fixture year: the eight-column balance's rows and pairs, the loss
// and profit years, the result that all three statements agree on, the classified sheet's
// sides, the income statement's subtotals and class titles, in-memory totals of a cost centre,
// the spreadsheet kinds, and the prints against golden/*.txt.
#include "ledgers/statement.h"
#include "ledgers/statement_print.h"
#include "ledgers/totals_recompute.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/ledgers/ledger_golden.h"
#include "tests/ledgers/ledger_test_support.h"
#include "tests/support/book_invariants.h"

#include <cmath>

using namespace tesela;
using namespace tesela::ledgers;
using namespace tesela::ledgers::testing;

namespace {

// Builds each statement from one in-memory chart of month totals and checks its figures by cell
// position. The fixture posts a year, recomputes its stored totals and then reads them into chart,
// in that order, because the statements see nothing but what chart holds. Tests pick months and
// level through options(), find a row by its exact label with rowLabelled() and read amounts with
// figure(), where a blank cell counts as 0. Cell numbers assume that codes are shown; without them
// the amounts move one cell to the left.
double figure(const StatementCell& cell) {
    return cell.amount.value_or(0);
}

// Matches the whole cell text, so labels must carry their leading spaces, and the first matching
// row wins. The pointer leads into s.rows, so the statement must outlive it; null means no such
// row.
const StatementRow* rowLabelled(const Statement& s, const std::string& text) {
    for (const StatementRow& row : s.rows)
        for (const StatementCell& cell : row.cells)
            if (cell.text == text)
                return &row;
    return nullptr;
}

// The range runs from January to toMonth, so balances accumulate from the start of the year.
StatementOptions options(int toMonth, int level = 3) {
    StatementOptions o;
    o.fromMonth = 1;
    o.toMonth = toMonth;
    o.level = level;
    o.showCodes = true;
    o.classTitle = [](int accountClass) -> std::string {
        const std::vector<std::string> titles = {"3 + 4", "4 + 5"};
        // Class 3 gives index 0 and class 4 gives 1. Class 2 gives -1, which the cast turns into a
        // huge unsigned value, so the single size check below turns away classes under 3 as well
        // as those past the list.
        const auto line = static_cast<std::size_t>(accountClass - 3);
        return line < titles.size() ? titles[line] : "";
    };
    return o;
}

// chart is a copy taken once in the constructor. A test that posts more vouchers has to recompute
// and read the chart again, or the statements will not show them.
class StatementsTest : public common::testing::PrintingFixture {
protected:
    StatementsTest() {
        postFixtureYear(book);
        recomputeYear(book.bd(), 2024);
        chart = readChartTotals(book.session(), 2024);
    }

    // The eight-column result: gains - losses before the result line.
    static double eightColumnResult(const Statement& s) {
        const StatementRow* sums = rowLabelled(s, "   S U M A S ");
        // Cells 8 and 9 are Pérdida and Ganancia. Up to May this gives 1336134 - 2250000 =
        // -913866, negative for a loss.
        return figure(sums->cells[9]) - figure(sums->cells[8]);
    }

    TestBook book;
    std::vector<ChartAccountTotals> chart;
};

TEST_F(StatementsTest, EightColumnRowsAndPairsAgree) {
    for (int toMonth : {2, 5}) { // a profit year so far, then a loss year
        SCOPED_TRACE("hasta " + std::to_string(toMonth));
        const Statement s = eightColumnBalance(chart, options(toMonth));
        for (const StatementRow& row : s.rows) {
            if (row.role != RowRole::Account)
                continue;
            // Cells 2 and 3 are the debits and credits, 4 and 5 the debit and credit balance. An
            // account with 1400000 against 2250000 must show 850000 in cell 5.
            EXPECT_EQ(figure(row.cells[4]) - figure(row.cells[5]),
                      figure(row.cells[2]) - figure(row.cells[3]))
                << row.cells[0].text;
        }
        const std::vector<double>& t = s.finalTotals;
        ASSERT_EQ(t.size(), 8u);
        // finalTotals has no entries for code and name, so entry 0 belongs to cell 2. The pairs
        // agree only because the result line has been added to the lesser side of the last two.
        for (std::size_t pair = 0; pair < 8; pair += 2)
            EXPECT_EQ(t[pair], t[pair + 1]) << "SUMAS IGUALES pair " << pair / 2;
    }
}

TEST_F(StatementsTest, ALossYearBalancesInTheGainsAndAssetsColumns) {
    const Statement s = eightColumnBalance(chart, options(5));
    const StatementRow* result = rowLabelled(s, "   PÉRDIDA DEL EJERCICIO");
    ASSERT_NE(result, nullptr);
    // The loss goes to the side that falls short: 1336134 of gains + 913866 = 2250000 of losses.
    // In the assets, 300000 + 913866 = 1213866 matches Pasivo.
    EXPECT_EQ(figure(result->cells[9]), 913866) << "Ganancia";
    EXPECT_EQ(figure(result->cells[6]), 913866) << "Activo";
    EXPECT_FALSE(result->cells[7].amount.has_value() && *result->cells[7].amount != 0);
    // Pasivo's 1213866 is 363866 of liabilities plus the 850000 credit balance of CAJA, which
    // lands there although CAJA is an asset account.
    EXPECT_EQ(s.finalTotals, (std::vector<double>{3950000, 3950000, 2550000, 2550000, 1213866,
                                                  1213866, 2250000, 2250000}));

    const Statement profit = eightColumnBalance(chart, options(2));
    const StatementRow* gain = rowLabelled(profit, "   UTILIDAD DEL EJERCICIO");
    ASSERT_NE(gain, nullptr);
    // Up to February there are gains of 1336134 and no losses, so the result fills the opposite
    // columns to those of a loss: Pérdida and Pasivo.
    EXPECT_EQ(figure(gain->cells[8]), 1336134) << "Pérdida";
    EXPECT_EQ(figure(gain->cells[7]), 1336134) << "Pasivo";
}

TEST_F(StatementsTest, TheThreeStatementsAgreeOnTheResult) {
    for (int toMonth : {2, 3, 5}) {
        SCOPED_TRACE("hasta " + std::to_string(toMonth));
        // The balance is a temporary that lives until this statement ends, long enough for the row
        // pointer used inside eightColumnResult().
        const double eight = eightColumnResult(eightColumnBalance(chart, options(toMonth)));
        const Statement income = incomeStatement(chart, options(toMonth));
        // The income statement ends with an empty row after the last class total, so the closing
        // TOTAL is the last but one. It carries the result of both classes, for example 1336134 -
        // 250000 = 1086134 up to March.
        const StatementRow& last = income.rows[income.rows.size() - 2];
        EXPECT_EQ(last.cells[0].text, "TOTAL");
        EXPECT_EQ(figure(last.cells[3]), eight);
        const Statement classified = classifiedBalance(chart, options(toMonth));
        const StatementRow* result = rowLabelled(classified, "      UTILIDAD (PÉRDIDA)");
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(figure(result->cells[3]), eight);
    }
}

TEST_F(StatementsTest, SumsAndBalancesListEveryAccountOfTheLevelWithMovement) {
    // Level 2 lists the rolled-up accounts, so their sums must balance without the level 3
    // accounts below them being counted again.
    const Statement s = sumsAndBalances(chart, options(5, 2));
    std::vector<std::string> codes;
    for (const StatementRow& row : s.rows)
        if (row.role == RowRole::Account)
            codes.push_back(row.cells[0].text);
    EXPECT_EQ(codes, (std::vector<std::string>{"1.01", "1.02", "2.01", "3.01", "4.01"}));
    EXPECT_EQ(s.finalTotals[0], s.finalTotals[1]) << "per level, Debe = Haber";
    EXPECT_EQ(s.finalTotals[2], s.finalTotals[3]);
}

TEST_F(StatementsTest, EqualNonZeroDebitsAndCreditsAreStillListed) {
    (void)book.postVoucher(
        {"T", 9, 2, "Ida y vuelta", {debit("1.02.001", 500), credit("2.01.002", 500)}, 6});
    (void)book.postVoucher(
        {"T", 10, 3, "Vuelta", {debit("2.01.002", 800), credit("1.02.001", 800)}, 6});
    (void)book.postVoucher(
        {"T", 11, 4, "Ida", {debit("1.02.001", 300), credit("2.01.002", 300)}, 6});
    // The stored totals do not follow the new vouchers until June is recomputed, and chart still
    // holds the earlier reading, hence the fresh one below.
    recomputeMonth(book.bd(), 2024, 6);
    const auto june = readChartTotals(book.session(), 2024);
    StatementOptions o = options(6);
    // June has to stand alone: from January the 300000 debited to this account in March would
    // leave it with a balance, and the case would be lost.
    o.fromMonth = 6;
    const Statement s = eightColumnBalance(june, o);
    const StatementRow* furniture = rowLabelled(s, "1.02.001");
    ASSERT_NE(furniture, nullptr);
    // The debits are 500 + 300 and the credit is 800. A filter on the balance, or on debits
    // differing from credits, would drop this row.
    EXPECT_EQ(figure(furniture->cells[2]), 800);
    EXPECT_EQ(figure(furniture->cells[3]), 800);
    EXPECT_EQ(figure(furniture->cells[4]) + figure(furniture->cells[5]), 0);
}

TEST_F(StatementsTest, AChartThatDoesNotStartWithAssetsHasAnEmptyAssetSide) {
    std::vector<ChartAccountTotals> liabilitiesFirst;
    // Two passes put the liabilities in front while both groups keep their own code order.
    for (const ChartAccountTotals& account : chart)
        if (account.equivalence == "PASIVO")
            liabilitiesFirst.push_back(account);
    for (const ChartAccountTotals& account : chart)
        if (account.equivalence != "PASIVO")
            liabilitiesFirst.push_back(account);
    const Statement s = classifiedBalance(liabilitiesFirst, options(5));
    // Entry 0 is the left, asset side and entry 1 the right. The 363866 is the liabilities by
    // themselves, without the loss of 913866.
    EXPECT_EQ(s.finalTotals[0], 0);
    EXPECT_EQ(s.finalTotals[1], 363866);
    // Both sides share a row, so with no assets the left cells stay blank beside the first
    // liability heading.
    EXPECT_EQ(s.rows.front().cells[0].text, "");
    EXPECT_EQ(s.rows.front().cells[2].text, "2.01   PASIVO CIRCULANTE");
}

TEST_F(StatementsTest, IncomeStatementSubtotalsAndClassTitles) {
    StatementOptions o = options(5);
    o.levelTwoTotals = true;
    const Statement s = incomeStatement(chart, o);
    std::vector<std::string> labels;
    for (const StatementRow& row : s.rows)
        labels.push_back(row.cells[0].text + "|" + row.cells[1].text);
    // Comparing the whole list fixes the order as well as the texts, including the level-two total
    // that appears twice in a row and the empty row that closes each class.
    EXPECT_EQ(labels, (std::vector<std::string>{
                          "3|PERDIDAS",
                          "3.01.001|GASTOS GENERALES",
                          "|TOTAL GASTOS DE ADMINISTRACION",
                          "|TOTAL GASTOS DE ADMINISTRACION",
                          "|TOTAL PERDIDAS",
                          "TOTAL|3 + 4",
                          "|",
                          "4|GANANCIAS",
                          "4.01.001|VENTAS",
                          "|TOTAL INGRESOS DE EXPLOTACION",
                          "|TOTAL INGRESOS DE EXPLOTACION",
                          "|TOTAL GANANCIAS",
                          "TOTAL|4 + 5",
                          "|",
                      }));
    EXPECT_EQ(figure(s.rows[1].cells[2]), -2000000) << "Saldo Mes: May, sign turned";
    // The accumulated figure adds March to May: 250000 + 2000000, shown negative because it is a
    // debit balance.
    EXPECT_EQ(figure(s.rows[1].cells[3]), -2250000);

    // A class below 3 or past the title list prints "TOTAL " + class.
    std::vector<ChartAccountTotals> odd = {
        {"2", "PASIVOS RARAS", 1, false, true, "PERDIDA", {}},
        {"9", "ORDEN", 1, false, true, "GANANCIA", {}},
    };
    // Both movements fall in January, the single month that options(1, 1) covers, and the accounts
    // are of level 1, the level asked for.
    odd[0].columns.add(1, 10, 0);
    odd[1].columns.add(1, 0, 10);
    const Statement titles = incomeStatement(odd, options(1, 1));
    EXPECT_TRUE(rowLabelled(titles, "TOTAL 2"));
    EXPECT_TRUE(rowLabelled(titles, "TOTAL 9"));
}

TEST_F(StatementsTest, ACostCentresTotalsInMemoryFeedTheStatementsOnly) {
    const RolledUpTotals centre =
        totalsBetween(book.session(), 2024, *db::Date::make(2024, 1, 1),
                      *db::Date::make(2024, 12, 31), std::string(kCostCentre));
    StatementOptions o = options(5);
    o.costCentre = kCostCentre;
    // withColumns() joins the chart's accounts with the cost centre's figures, so the statement is
    // built without writing those figures to the book.
    const Statement s = incomeStatement(withColumns(chart, centre), o);
    EXPECT_EQ(s.title, "ESTADO DE RESULTADOS   Centro de Costo ADM");
    EXPECT_FALSE(rowLabelled(s, "VENTAS")) << "sales carry no cost centre";
    // Both expense lines, 250000 in March and 2000000 in May, carry the cost centre, so this
    // account shows the same figure as in the full statement.
    EXPECT_EQ(figure(rowLabelled(s, "GASTOS GENERALES")->cells[3]), -2250000);
    EXPECT_TRUE(ledgerInvariantsHold(book)) << "the stored totals are still the lines'";
}

TEST_F(StatementsTest, EachStatementExportsWithItsColumnKinds) {
    const std::string F = "ftFloat";
    const std::string S = "ftString";
    // There is one kind per column, in column order: code and name as text, then eight amounts.
    // Hiding the codes removes the first text column.
    EXPECT_EQ(eightColumnBalance(chart, options(5)).kinds,
              (std::vector<std::string>{S, S, F, F, F, F, F, F, F, F}));
    StatementOptions noCodes = options(5);
    noCodes.showCodes = false;
    EXPECT_EQ(eightColumnBalance(chart, noCodes).kinds,
              (std::vector<std::string>{S, F, F, F, F, F, F, F, F}));
    EXPECT_EQ(sumsAndBalances(chart, options(5)).kinds,
              (std::vector<std::string>{S, S, F, F, F, F}));
    EXPECT_EQ(incomeStatement(chart, options(5)).kinds, (std::vector<std::string>{S, S, F, F}));
    EXPECT_EQ(classifiedBalance(chart, options(5)).kinds, (std::vector<std::string>{S, F, S, F}));
    const common::StringGrid grid = statementGrid(eightColumnBalance(chart, options(5)));
    // Row 0 of the grid holds the headings, so accounts start at row 1.
    EXPECT_EQ(grid[0][2], "Débitos");
    EXPECT_EQ(grid[1][0], "1.01.001");
    EXPECT_EQ(grid[1][3], "2.250.000");
    // CAJA has 1400000 of debits against 2250000 of credits, so its balance is on the credit side
    // and the debit balance in column 4 is zero.
    EXPECT_EQ(grid[1][4], "") << "zero blank";
}

TEST_F(StatementsTest, ThePrintsOfTheTestBook) {
    StatementPrint print;
    // The print has a level of its own, set here to the 3 that options() uses by default, so that
    // the heading agrees with the rows.
    print.level = 3;
    print.subtitle = "Rango  : Enero a Mayo de 2024";
    print.signatories = {"Juan Pérez Soto", "12.345.678-5", "María González", " 9.876.543-3"};
    const std::pair<Statement, std::string> statements[] = {
        {eightColumnBalance(chart, options(5)), "balance_general"},
        {sumsAndBalances(chart, options(5)), "balance_comprobacion"},
        {classifiedBalance(chart, options(5)), "balance_clasificado"},
        {incomeStatement(chart, options(5)), "estado_resultados"},
    };
    for (const auto& [statement, name] : statements) {
        SCOPED_TRACE(name);
        // Jobs pile up in the sink, so the previous statement's job has to go before onlyJob()
        // looks for this one.
        sink.jobs.clear();
        printStatement(printer, statement, print, &book.audit());
        const report::Job& job = onlyJob();
        EXPECT_EQ(book.auditTexts().back(),
                  "Imprime  " + statement.title + "  Rango  : Enero a Mayo de 2024");
        EXPECT_TRUE(job.pages.back().findText("Rut Contador :  9.876.543-3"));
        EXPECT_TRUE(job.pages.front().findText("A NIVEL 3"));
        EXPECT_TRUE(matchesGolden(job, name));
    }
}

} // namespace
