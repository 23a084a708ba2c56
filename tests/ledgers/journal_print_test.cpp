// The journal and the voucher listing on the recorded canvas: voucher headings and totals,
// "Total Muestra" equal to the lines, vouchers told apart by date as well as type and number,
// the empty range. Whole jobs are compared with golden/libro_diario*.txt.
#include "ledgers/journal.h"
#include "ledgers/journal_print.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/ledgers/ledger_golden.h"
#include "tests/ledgers/ledger_test_support.h"

using namespace tesela;
using namespace tesela::ledgers;
using namespace tesela::ledgers::testing;

namespace {

// The result of make() is dereferenced unchecked, so callers must pass a day that exists in 2024.
db::Date journalDate(int month, int day) {
    return *db::Date::make(2024, month, day);
}

// Starts each test from the same five posted vouchers. The book is a member, so it is already
// built when the constructor's body posts to it.
class JournalPrintTest : public common::testing::PrintingFixture {
protected:
    JournalPrintTest() { postFixtureYear(book); }

    // An independent total, taken from the stored lines and not from the reader under test. The
    // column name is joined into the SQL because a name cannot be bound as a parameter, so pass
    // only fixed names; the dates are bound as ISO text and both ends are included.
    double sumOfLines(const char* column, const db::Date& from, const db::Date& to) {
        const db::Value v = book.valueOf(store::databases::kContabAnual,
                                         std::string("SELECT sum(") + column +
                                             ") FROM comd2024 WHERE Fecha >= ? AND Fecha <= ?",
                                         {db::Value{from.toIso()}, db::Value{to.toIso()}});
        // SQL sums no rows to null, and std::get throws on anything but a double, so the range
        // must contain lines.
        return std::get<double>(v);
    }

    TestBook book;
};

TEST_F(JournalPrintTest, TheJournalOfTheYearSoFar) {
    JournalReader reader(book.session(), 2024, journalDate(1, 1), journalDate(5, 31));
    const JournalTotals totals = printJournal(printer, reader, &book.audit());
    const report::Job& job = onlyJob();
    const auto texts = allTexts(job);
    EXPECT_EQ(totals.vouchers, 5);
    EXPECT_EQ(countStartingWith(texts, "Fecha : "), 5);
    EXPECT_EQ(countOf(texts, "Fecha : 20/03/2024    Tipo : T    Folio : 1"), 1);
    EXPECT_EQ(countOf(texts, "Total Muestra"), 1);
    EXPECT_EQ(countOf(texts, "Compra de muebles"), 1) << "the voucher's glosa closes it";
    // Four of the five vouchers move cash; the furniture purchase does not.
    EXPECT_EQ(countOf(texts, "1.01.001  CAJA"), 4);
    EXPECT_EQ(totals.debits, sumOfLines("Debe", journalDate(1, 1), journalDate(5, 31)));
    EXPECT_EQ(totals.credits, sumOfLines("Haber", journalDate(1, 1), journalDate(5, 31)));
    // 1,000,000 + 400,000 + 250,000 + 300,000 + 2,000,000. The fixed figure catches a mistake that
    // the reader and the stored lines might share.
    EXPECT_EQ(totals.debits, 3950000);
    EXPECT_EQ(book.auditTexts().back(),
              "Imprime  L I B R O  D I A R I O Desde 01/01/2024 a 31/05/2024");
    EXPECT_TRUE(matchesGolden(job, "libro_diario"));
}

TEST_F(JournalPrintTest, TheVoucherListingOfMarch) {
    JournalReader reader(book.session(), 2024, journalDate(3, 1), journalDate(3, 31));
    const JournalTotals totals = printVoucherListing(printer, reader);
    const auto texts = allTexts(onlyJob());
    EXPECT_EQ(totals.vouchers, 2);
    // countOf compares whole texts, so "TOTAL " with its trailing space counts the two voucher
    // totals and leaves out "TOTAL MUESTRA ".
    EXPECT_EQ(countOf(texts, "TOTAL "), 2);
    EXPECT_EQ(countOf(texts, "TOTAL MUESTRA "), 1);
    EXPECT_EQ(countOf(texts, "  ADM"), 1) << "the expense line's cost centre";
    // 250,000 of expenses plus 300,000 of furniture.
    EXPECT_EQ(totals.debits, 550000);
    EXPECT_TRUE(matchesGolden(onlyJob(), "libro_diario_vouchers"));
}

TEST_F(JournalPrintTest, OneTypeAndNumberOnTwoDatesIsTwoVouchersInBothPrints) {
    for (int day : {3, 4})
        (void)book.postVoucher({"I",
                                7,
                                day,
                                "Venta del " + std::to_string(day),
                                {debit("1.01.001", 100.0 * day), credit("4.01.001", 100.0 * day)},
                                6});
    JournalReader reader(book.session(), 2024, journalDate(6, 1), journalDate(6, 30));
    EXPECT_EQ(printJournal(printer, reader, nullptr).vouchers, 2);
    // The same reader serves a second print, so the first one must not use it up. The jobs are
    // kept in printing order: journal first, listing second.
    EXPECT_EQ(printVoucherListing(printer, reader).vouchers, 2);
    ASSERT_EQ(sink.jobs.size(), 2u);
    const auto journal = allTexts(sink.jobs[0]);
    EXPECT_EQ(countOf(journal, "Venta del 3"), 1);
    EXPECT_EQ(countOf(journal, "Venta del 4"), 1);
    // 300 on the line and in the voucher's totals, each side; 700 only in "Total Muestra".
    EXPECT_EQ(countOf(journal, "300"), 4) << "the first voucher's totals stay its own";
    EXPECT_EQ(countOf(journal, "700"), 2);
    EXPECT_EQ(countStartingWith(allTexts(sink.jobs[1]), "Folio : 7"), 2);
}

TEST_F(JournalPrintTest, AnEmptyRangePrintsTheHeadingWithEmptyValues) {
    JournalReader reader(book.session(), 2024, journalDate(8, 1), journalDate(8, 31));
    const JournalTotals totals = printJournal(printer, reader, nullptr);
    EXPECT_EQ(totals.vouchers, 0);
    const report::Job& job = onlyJob();
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_TRUE(job.pages[0].findText("Fecha :     Tipo :     Folio : "));
    EXPECT_TRUE(job.pages[0].findText("Total Muestra"));
    // Totals of nothing print blank, not as "0".
    EXPECT_EQ(countOf(allTexts(job), "0"), 0);
}

TEST_F(JournalPrintTest, ALongJournalBreaksPagesAndKeepsEveryLine) {
    // Thirty vouchers with distinct numbers. The modulo keeps the day between 1 and 28: folio 27
    // falls on the 28th and folio 28 on the 1st. Folios 10 and 38 share the 11th and still count
    // as two.
    for (int folio = 10; folio < 40; ++folio)
        (void)book.postVoucher({"T",
                                folio,
                                1 + folio % 28,
                                "Traspaso",
                                {debit("1.01.001", 10), credit("1.02.001", 10)},
                                7});
    JournalReader reader(book.session(), 2024, journalDate(7, 1), journalDate(7, 31));
    const JournalTotals totals = printJournal(printer, reader, nullptr);
    const report::Job& job = onlyJob();
    EXPECT_GE(job.pages.size(), 2u);
    EXPECT_EQ(totals.vouchers, 30);
    EXPECT_EQ(countOf(allTexts(job), "1.02.001  MUEBLES Y UTILES"), 30);
    // The column heading has to come back on each new page.
    for (const report::Page& page : job.pages)
        EXPECT_TRUE(page.findText("Cuenta Contable"));
}

TEST_F(JournalPrintTest, TheGridHasEveryLineOfTheRange) {
    JournalReader reader(book.session(), 2024, journalDate(3, 1), journalDate(3, 31));
    const common::StringGrid grid = journalGrid(reader);
    // One heading row and four lines, two for each of the two March vouchers; the grid has no
    // totals row.
    ASSERT_EQ(grid.size(), 5u);
    EXPECT_EQ(grid[1],
              (std::vector<std::string>{"05/03/2024", "E", "1", "3.01.001", "GASTOS GENERALES",
                                        "Gastos de marzo", "", "ADM", "250000", "0"}));
    // The kinds go with the columns, so a column added to one must be added to the other.
    EXPECT_EQ(journalKinds().size(), grid[0].size());
}

} // namespace
