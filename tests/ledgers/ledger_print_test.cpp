// The general ledger on the recorded canvas: the fixture year from March to May, the accounts
// it leaves out, the running balance against the stored totals, page breaks and the empty case.
// The whole job is compared with golden/libro_mayor.txt (TESELA_REGENERATE_GOLDEN=1 rewrites).
#include "common/config/program_state.h"
#include "ledgers/account_marks.h"
#include "ledgers/account_months.h"
#include "ledgers/chart_totals.h"
#include "ledgers/general_ledger.h"
#include "ledgers/ledger_dates.h"
#include "ledgers/ledger_print.h"
#include "ledgers/totals_recompute.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/ledgers/ledger_golden.h"
#include "tests/ledgers/ledger_test_support.h"
#include "tests/support/book_invariants.h"

using namespace tesela;
using namespace tesela::ledgers;
using namespace tesela::ledgers::testing;

namespace {

// The day must exist in 2024, since the result of make() is dereferenced without a check.
db::Date date(int month, int day) {
    return *db::Date::make(2024, month, day);
}

// Takes the level 3 accounts of the test chart, the level the vouchers post to, such as 1.01.001,
// and leaves out the headings above them.
std::vector<MarkedAccount> imputableAccounts() {
    std::vector<MarkedAccount> accounts;
    for (const ChartAccount& account : bookChart())
        if (account.level == 3)
            accounts.push_back({account.code, account.description, 3, true, true, true});
    return accounts;
}

// Posts the fixture year before each test, so the figures below can be worked out from its five
// vouchers.
class LedgerPrintTest : public common::testing::PrintingFixture {
protected:
    LedgerPrintTest() { postFixtureYear(book); }

    TestBook book;
};

TEST_F(LedgerPrintTest, MarchToMayWithOpeningBalancesAndRunningBalance) {
    GeneralLedgerReader reader(book.session(), 2024, date(3, 1), date(5, 31));
    printGeneralLedger(printer, reader, imputableAccounts(), &book.audit());
    const report::Job& job = onlyJob();
    const auto texts = allTexts(job);

    // CAJA, GASTOS GENERALES, MUEBLES Y UTILES and IVA DEBITO have lines in the range; VENTAS
    // only before it, so it has no page even with its opening balance.
    ASSERT_EQ(job.pages.size(), 4u);
    EXPECT_EQ(countStartingWith(texts, "Cuenta 4.01.001"), 0);
    EXPECT_EQ(countOf(texts, "Cuenta 1.01.001    CAJA"), 1);
    // January's 1,000,000 plus February's 400,000 make the opening balance; less 250,000 in March
    // and 2,000,000 in May, it ends at -850,000.
    EXPECT_TRUE(job.pages[0].findText("1.400.000")) << "CAJA's opening balance";
    EXPECT_TRUE(job.pages[0].findText("-850.000")) << "CAJA's final balance";
    EXPECT_TRUE(job.pages[0].findText("05/mar"));
    EXPECT_TRUE(job.pages[0].findText("31/may"));
    // One period total for each of the four accounts, and a single grand total for the whole
    // print.
    EXPECT_EQ(countOf(texts, "TOTAL PERIODO"), 4);
    EXPECT_EQ(countOf(texts, "TOTAL MUESTRA"), 1);
    EXPECT_EQ(countOf(texts, "0"), 0) << "a zero amount prints blank";
    EXPECT_EQ(book.auditTexts().back(),
              "Imprime  L I B R O  M A Y O R Desde 01/03/2024 a 31/05/2024");
    EXPECT_TRUE(matchesGolden(job, "libro_mayor"));
}

TEST_F(LedgerPrintTest, FinalBalanceIsOpeningPlusDebitsLessCreditsAndMatchesTheTotals) {
    // The stored month columns are compared with the voucher lines below, so they have to be
    // recomputed from the posted year first.
    recomputeYear(book.bd(), 2024);
    EXPECT_TRUE(ledgerInvariantsHold(book));
    GeneralLedgerReader reader(book.session(), 2024, date(2, 1), date(5, 31));
    for (const ChartAccountTotals& stored : readChartTotals(book.session(), 2024)) {
        if (stored.level != 3)
            continue;
        // An account for which the reader returns nothing in this range is passed over, as there
        // is no balance to compare.
        const auto account = reader.read(stored.code, stored.description);
        if (!account)
            continue;
        SCOPED_TRACE(stored.code);
        // Replays the balance line by line from the opening one. The fixture's amounts are whole
        // numbers, which a double holds exactly, so plain equality is enough.
        double running = account->openingBalance();
        for (const LedgerLine& line : account->lines) {
            running += line.debe - line.haber;
            EXPECT_EQ(line.balance, running);
        }
        EXPECT_EQ(account->finalBalance(),
                  account->openingBalance() + account->periodDebits - account->periodCredits);
        // The range starts on 1 February and ends on 31 May, so its opening balance must be what
        // February carries over and its final one what May accumulates. For CAJA that is 1,000,000
        // and -850,000.
        EXPECT_EQ(account->openingBalance(), monthBalance(stored.columns, 2).previousBalance);
        EXPECT_EQ(account->finalBalance(), monthBalance(stored.columns, 5).accumulatedBalance);
    }
}

TEST_F(LedgerPrintTest, ALongAccountGoesOnToANewPageWithItsHeading) {
    // Sixty vouchers of 1,000 in April, a month the fixture leaves empty, so the account's debits
    // come to exactly 60,000. The modulo keeps the days between 1 and 28.
    for (int folio = 10; folio < 70; ++folio)
        (void)book.postVoucher({"T",
                                folio,
                                1 + folio % 28,
                                "Traspaso de caja " + std::to_string(folio),
                                {debit("1.01.001", 1000), credit("1.02.001", 1000)},
                                4});
    GeneralLedgerReader reader(book.session(), 2024, date(4, 1), date(4, 30));
    // Only CAJA is requested. The other side of the transfers, 1.02.001, gets no page, and so each
    // page can be expected to carry CAJA's heading.
    printGeneralLedger(printer, reader, {{"1.01.001", "CAJA", 3, true, true, true}}, nullptr);
    const report::Job& job = onlyJob();
    ASSERT_GE(job.pages.size(), 2u);
    for (const report::Page& page : job.pages) {
        EXPECT_TRUE(page.findText("Cuenta 1.01.001    CAJA"));
        EXPECT_TRUE(page.findText("Débitos"));
    }
    EXPECT_TRUE(job.pages.back().findText("TOTAL MUESTRA"));
    EXPECT_TRUE(job.pages.back().findText("60.000"));
}

TEST_F(LedgerPrintTest, NoAccountWithLinesPrintsTheNotice) {
    GeneralLedgerReader reader(book.session(), 2024, date(7, 1), date(7, 31));
    printGeneralLedger(printer, reader, imputableAccounts(), nullptr);
    const report::Job& job = onlyJob();
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_TRUE(job.pages[0].findText("Cuentas seleccionadas sin Movimientos"));
    // The notice takes the place of the totals; it is not printed above a total of zero.
    EXPECT_FALSE(job.pages[0].findText("TOTAL MUESTRA"));
}

TEST_F(LedgerPrintTest, TheSpreadsheetHasThePrintsRowsWithFigures) {
    GeneralLedgerReader reader(book.session(), 2024, date(3, 1), date(3, 31));
    const common::StringGrid grid =
        generalLedgerGrid(reader, {{"1.01.001", "CAJA", 3, true, true, true}});
    // In order: column heading, account, opening balance, the one March line, period total and
    // grand total.
    ASSERT_EQ(grid.size(), 6u);
    EXPECT_EQ(grid[1][0], "Cuenta 1.01.001");
    EXPECT_EQ(grid[2][7], "1400000");
    // 1,400,000 less the 250,000 credit leaves 1,150,000. The figures carry no thousands
    // separators here, unlike the printed 1.400.000.
    EXPECT_EQ((grid[3]), (std::vector<std::string>{"05/03/2024", "E", "1", "Gastos de marzo", "",
                                                   "0", "250000", "1150000"}));
    EXPECT_EQ(grid[4][3], "TOTAL PERIODO");
    EXPECT_EQ(grid[5][6], "250000");
    EXPECT_EQ(generalLedgerKinds().size(), grid[0].size());
}

TEST_F(LedgerPrintTest, TheMayorPrintOfAnAccountsMonths) {
    recomputeYear(book.bd(), 2024);
    const auto chart = readChartTotals(book.session(), 2024);
    // Taken by position, so the ASSERT below stops the test if the chart's order changes and
    // another account lands here.
    const ChartAccountTotals& caja = chart[2];
    ASSERT_EQ(caja.code, "1.01.001");
    printAccountMonths(printer, caja.code, caja.description, caja.columns, "Marzo", &book.audit());
    const report::Job& job = onlyJob();
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_TRUE(job.pages[0].findText("Cuenta 1.01.001    CAJA"));
    EXPECT_TRUE(job.pages[0].findText("Diciembre"));
    EXPECT_TRUE(job.pages[0].findText("-850.000")) << "the accumulated balance from May on";
    EXPECT_EQ(book.auditTexts().back(), "Imprime  M A Y O R   Marzo");
    EXPECT_TRUE(matchesGolden(job, "mayor_cuenta"));
}

TEST(LedgerDates, DayAndFixedSpanishMonth) {
    // January, August and December are abbreviated differently in English, so a month name taken
    // from an English locale would fail.
    const std::pair<db::Date, std::string> cases[] = {
        {{2024, 1, 5}, "05/ene"}, {{2024, 8, 31}, "31/ago"}, {{2024, 12, 10}, "10/dic"}};
    for (const auto& [d, text] : cases)
        EXPECT_EQ(dayAndMonth(d), text);
}

TEST(AccountMarks, TheToggleCascadesToTheAccountsBelow) {
    AccountMarks marks({{"1", "", 1},
                        {"1.01", "", 2},
                        {"1.01.001", "", 3},
                        {"1.02", "", 2},
                        {"1.02.001", "", 3},
                        {"2", "", 1}});
    // Marks 1.01 and the account below it. Its parent 1 stays unmarked, and so does its sibling
    // 1.02.
    marks.toggle(1);
    std::vector<bool> got;
    for (const auto& a : marks.accounts())
        got.push_back(a.marked);
    EXPECT_EQ(got, (std::vector<bool>{false, true, true, false, false, false}));
    // The cascade gives the accounts below the new value of the toggled one and does not flip them
    // one by one: 1.01.001, already marked, stays marked, so both level 3 accounts count.
    marks.toggle(0);
    EXPECT_EQ(marks.markedAtLevel(3).size(), 2u);
    EXPECT_FALSE(marks.accounts()[5].marked);
    // Unmarks 1.01.001 alone, which leaves 1.02.001 as the first marked account of its level.
    marks.toggle(2);
    EXPECT_EQ(marks.markedAtLevel(3).front().code, "1.02.001");
    marks.clearAll();
    EXPECT_TRUE(marks.markedAtLevel(3).empty());
    marks.markAll();
    EXPECT_EQ(marks.markedAtLevel(1).size(), 2u);
}

} // namespace
