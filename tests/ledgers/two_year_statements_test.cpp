// The balances across two years on the fixture year and the year before it: the range that
// starts last year, the comparative income statement and classified balance sheet, an account
// that did not exist last year, a missing previous chart, and the comparative prints against
// golden/*.txt.
#include "ledgers/statement.h"
#include "ledgers/statement_print.h"
#include "ledgers/totals_recompute.h"
#include "ledgers/two_year_figures.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/ledgers/ledger_golden.h"
#include "tests/ledgers/two_year_test_support.h"
#include "tests/support/book_invariants.h"

using namespace tesela;
using namespace tesela::ledgers;
using namespace tesela::ledgers::testing;

namespace {

// An empty amount reads as 0 here, so a comparison with 0 passes for a blank cell and a zero one
// alike. Where the difference matters, a test looks at cell.amount itself.
double figure(const StatementCell& cell) {
    return cell.amount.value_or(0);
}

// The first row holding a cell whose whole text is equal, leading blanks included, or nullptr. The
// pointer goes into s.rows, so the statement has to be a named object that outlives it, not a
// temporary.
const StatementRow* rowWith(const Statement& s, const std::string& text) {
    for (const StatementRow& row : s.rows)
        for (const StatementCell& cell : row.cells)
            if (cell.text == text)
                return &row;
    return nullptr;
}

// Throws on an unknown code, since a reference has no null to return: a mistyped account fails its
// test at once. The reference is into the chart passed in.
const ChartAccountTotals& accountOf(const std::vector<ChartAccountTotals>& chart,
                                    const std::string& code) {
    for (const ChartAccountTotals& account : chart)
        if (account.code == code)
            return account;
    throw std::logic_error("no account " + code);
}

// Codes are shown because tests find rows by them, such as 1.01.001. The figures member is left at
// its default; a test of the range across two years sets it afterwards.
StatementOptions months(int from, int to, int level = 3) {
    StatementOptions o;
    o.fromMonth = from;
    o.toMonth = to;
    o.level = level;
    o.showCodes = true;
    return o;
}

class TwoYearStatementsTest : public common::testing::PrintingFixture {
protected:
    // The order counts: the 2023 chart is copied from the accounts of ctas2024, so that year is
    // posted and totalled first, and both charts are read only when their month totals are in
    // place.
    TwoYearStatementsTest() {
        postFixtureYear(book);
        recomputeYear(book.bd(), 2024);
        createPreviousYear(book);
        chart = readChartTotals(book.session(), 2024);
        previous = previousYearColumns(readPreviousYearChart(book.session(), 2024));
    }

    TestBook book;
    std::vector<ChartAccountTotals> chart;
    // Keyed by account code. Each test gets its own fixture, so one may erase an account here
    // without touching the others.
    PreviousYearColumns previous;
};

TEST_F(TwoYearStatementsTest, TheRangeAddsLastYearsMonthsFromDesdeAndThisYearsUpToHasta) {
    struct Case {
        const char* name;
        const char* account;
        int from, to;
        double debits, credits;
    };
    // The from month is in 2023 even when it is not later than the to month: 1 to 3 covers fifteen
    // months. The parent 1 gets 1.970.000 from cash plus 300.000 of furniture, 2.270.000 in
    // debits.
    const Case cases[] = {
        // Jul..Dec 2023 (500.000 / 100.000) + Jan..Jun 2024 (1.400.000 / 2.250.000)
        {"Jul..Jun", "1.01.001", 7, 6, 1900000, 2350000},
        // the whole of 2023 (570.000 / 100.000) + Jan..Mar 2024 (1.400.000 / 250.000)
        {"Jan..Mar", "1.01.001", 1, 3, 1970000, 350000},
        {"parent rolls up too", "1", 1, 3, 2270000, 350000},
        {"last year only from December", "3.01.001", 12, 2, 100000, 0},
        // bought in March 2024, not in last year's chart: only this year's figures
        {"missing last year", "1.02.001", 1, 12, 300000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BalanceFigures f =
            figuresAcrossYears(previous, c.from, c.to)(accountOf(chart, c.account));
        // Whole amounts of this size are exact in a double, so plain equality holds. The balance
        // keeps its sign: 1.900.000 - 2.350.000 gives -450.000 for Jul..Jun.
        EXPECT_EQ(f.accumulatedDebits, c.debits);
        EXPECT_EQ(f.accumulatedCredits, c.credits);
        EXPECT_EQ(f.accumulatedBalance, c.debits - c.credits);
        EXPECT_EQ(f.periodDebits, 0);
        EXPECT_EQ(f.periodCredits, 0);
        EXPECT_EQ(f.periodBalance, 0);
    }
}

TEST_F(TwoYearStatementsTest, TheFourStatementsOfTheRangeAgree) {
    StatementOptions o = months(7, 6);
    o.figures = figuresAcrossYears(previous, 7, 6);
    const Statement eight = eightColumnBalance(chart, o);
    const StatementRow* caja = rowWith(eight, "1.01.001");
    ASSERT_TRUE(caja);
    EXPECT_EQ(figure(caja->cells[2]), 1900000);
    EXPECT_EQ(figure(caja->cells[3]), 2350000);
    // Eight totals in four pairs, (0,1) to (6,7), and the two of each pair have to be equal even
    // though the range ends in a loss.
    for (std::size_t pair = 0; pair < 8; pair += 2)
        EXPECT_EQ(eight.finalTotals[pair], eight.finalTotals[pair + 1]) << "pair " << pair / 2;

    // Jul..Dec 2023: sales 500.000, expenses 100.000; Jan..Jun 2024: sales 1.336.134,
    // expenses 2.250.000. The result of the range is 1.836.134 - 2.350.000.
    const double result = 1836134.0 - 2350000.0;
    const Statement income = incomeStatement(chart, o);
    EXPECT_EQ(figure(rowWith(income, "VENTAS")->cells[3]), 1836134);
    EXPECT_EQ(figure(rowWith(income, "VENTAS")->cells[2]), 0) << "no month of its own";
    const Statement classified = classifiedBalance(chart, o);
    EXPECT_EQ(figure(rowWith(classified, "      UTILIDAD (PÉRDIDA)")->cells[3]), result);
    const Statement balances = sumsAndBalances(chart, o);
    const StatementRow* sums = rowWith(balances, "   S U M A S ");
    EXPECT_EQ(figure(sums->cells[2]), figure(sums->cells[3])) << "debits = credits";
    EXPECT_TRUE(ledgerInvariantsHold(book));
}

TEST_F(TwoYearStatementsTest, ComparativeIncomeStatementSetsBothYearsSideBySide) {
    // Here 1 to 3 means January to March of each year, unlike the range across years: 2023 gives
    // only the 70.000 of January, without July's 500.000.
    const Statement s = comparativeIncomeStatement(chart, previous, 2024, months(1, 3));
    EXPECT_EQ(s.title, "ESTADO DE RESULTADOS COMPARATIVO");
    EXPECT_EQ(s.headings,
              (std::vector<std::string>{"Cuenta", "Descripción", "Año 2023", "Año 2024"}));
    EXPECT_EQ(s.kinds, (std::vector<std::string>{"ftString", "ftString", "ftFloat", "ftFloat"}));
    const StatementRow* sales = rowWith(s, "VENTAS");
    ASSERT_TRUE(sales);
    EXPECT_EQ(figure(sales->cells[2]), 70000);
    EXPECT_EQ(figure(sales->cells[3]), 1336134);
    const StatementRow* expenses = rowWith(s, "GASTOS GENERALES");
    EXPECT_EQ(figure(expenses->cells[2]), 0) << "December is outside Jan..Mar";
    // Income counts credits less debits, so 250.000 of expenses comes out negative while sales are
    // positive.
    EXPECT_EQ(figure(expenses->cells[3]), -250000);
}

TEST_F(TwoYearStatementsTest, AnAccountMissingLastYearShowsCuentaNoExisteAndCountsZero) {
    // With the account present, January to July of 2023 would show 70.000 + 500.000 = 570.000;
    // what follows can therefore only come from the missing entry.
    previous.erase("4.01.001");
    const Statement s = comparativeIncomeStatement(chart, previous, 2024, months(1, 7));
    const StatementRow* sales = rowWith(s, "VENTAS");
    ASSERT_TRUE(sales);
    EXPECT_EQ(sales->cells[2].text, "Cuenta no existe");
    EXPECT_FALSE(sales->cells[2].amount);
    EXPECT_EQ(figure(sales->cells[3]), 1336134);
    // The grid and the spreadsheet carry the text in the previous year's column.
    EXPECT_EQ(statementGrid(s)[static_cast<std::size_t>(sales - s.rows.data()) + 1][2],
              "Cuenta no existe");
    printStatement(printer, s, StatementPrint{}, nullptr);
    const report::TextRun* missing = onlyJob().pages.front().findText("Cuenta no existe");
    ASSERT_TRUE(missing);
    const report::TextRun* sold = onlyJob().pages.front().findText("1.336.134");
    ASSERT_TRUE(sold);
    EXPECT_EQ(missing->y, sold->y) << "on the account's line, in the previous year's column";
    EXPECT_LT(missing->x, sold->x);
}

TEST_F(TwoYearStatementsTest, ComparativeClassifiedResultIsEachYearsIncome) {
    const Statement s = comparativeClassifiedBalance(chart, previous, 2024, months(1, 3));
    EXPECT_EQ(s.title, "BALANCE CLASIFICADO COMPARATIVO");
    EXPECT_EQ(s.kinds, (std::vector<std::string>{"ftString", "ftFloat", "ftFloat", "ftString",
                                                 "ftFloat", "ftFloat"}));
    const StatementRow* furniture = rowWith(s, "   1.02.001   MUEBLES Y UTILES");
    ASSERT_TRUE(furniture);
    EXPECT_EQ(figure(furniture->cells[1]), 0) << "not in last year's chart";
    EXPECT_EQ(figure(furniture->cells[2]), 300000);
    // Jan..Mar 2023: cash 70.000 against sales 70.000; Jan..Mar 2024: 1.086.134.
    const StatementRow* result = rowWith(s, "      UTILIDAD (PÉRDIDA)");
    EXPECT_EQ(figure(result->cells[4]), 70000);
    EXPECT_EQ(figure(result->cells[5]), 1086134);
    const Statement income = comparativeIncomeStatement(chart, previous, 2024, months(1, 3));
    const StatementRow* lastTotal = nullptr;
    // Each Sums row replaces the one before, leaving the last total of the income statement, which
    // has to equal the result line of the balance.
    for (const StatementRow& row : income.rows)
        if (row.role == RowRole::Sums)
            lastTotal = &row;
    ASSERT_TRUE(lastTotal);
    EXPECT_EQ(figure(lastTotal->cells[2]), 70000);
    EXPECT_EQ(figure(lastTotal->cells[3]), 1086134);
    // These totals leave the result out: in 2024, 363.866 + 1.086.134 = 1.450.000, and in 2023, 0
    // + 70.000 = 70.000, so adding it makes the two sides equal.
    EXPECT_EQ(s.finalTotals, (std::vector<double>{70000, 1450000, 0, 363866}));
}

TEST_F(TwoYearStatementsTest, TextsAndRefusals) {
    EXPECT_EQ(acrossYearsSubtitle(2024, 7, 6), "Rango  : Julio de 2023 a Junio de 2024");
    EXPECT_EQ(comparativeSubtitle(2024, 1, 3), "Rango  : Enero a Marzo de 2023 - 2024");
    // Comparison needs the same months in each year, so 5 to 3 is refused, while the range across
    // years takes 7 to 6.
    EXPECT_EQ(userErrorOf([] { checkComparativeRange(5, 3); }),
              "El mes Desde no puede ser posterior al mes Hasta");
    EXPECT_EQ(userErrorOf([&] { readPreviousYearChart(book.session(), 2023); }),
              "No existe Cuentas año anterior. Año 2022");
}

TEST_F(TwoYearStatementsTest, TheComparativePrints) {
    StatementPrint print;
    print.level = 3;
    print.subtitle = comparativeSubtitle(2024, 1, 3);
    // The last number begins with a blank of its own, which is why two blanks follow the colon in
    // the printed text below.
    print.signatories = {"Juan Pérez Soto", "12.345.678-5", "María González", " 9.876.543-3"};
    const std::pair<Statement, std::string> statements[] = {
        {comparativeIncomeStatement(chart, previous, 2024, months(1, 3)),
         "comparative_estado_resultados"},
        {comparativeClassifiedBalance(chart, previous, 2024, months(1, 3)),
         "comparative_balance_clasificado"},
    };
    for (const auto& [statement, name] : statements) {
        SCOPED_TRACE(name);
        sink.jobs.clear();
        printStatement(printer, statement, print, &book.audit());
        const report::Job& job = onlyJob();
        EXPECT_EQ(book.auditTexts().back(),
                  "Imprime  " + statement.title + "  Rango  : Enero a Marzo de 2023 - 2024");
        EXPECT_TRUE(job.pages.back().findText("Rut Contador :  9.876.543-3"));
        EXPECT_TRUE(matchesGolden(job, name));
    }
    EXPECT_FALSE(printer.landscape()) << "landscape was for the comparative sheet only";
}

} // namespace
