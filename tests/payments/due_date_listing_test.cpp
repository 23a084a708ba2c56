// The due-date listings on analysis rows of the test book: groups per cheque or document, the
// rows each listing keeps, the order, and the printed days and totals (golden/).
#include "payments/due_date_listing.h"
#include "payments/due_date_print.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/payments/due_date_fixture.h"
#include "tests/support/book_fixture.h"
#include "tests/support/golden.h"

using namespace tesela;
using namespace tesela::payments;
using namespace tesela::store::testing;
using namespace tesela::payments::testing;

namespace {

// googletest builds a new fixture object for each test, so every test has its own book and may
// print or change rows without touching another.
class DueDateListingTest : public common::testing::PrintingFixture {
protected:
    // `book` is already built when this body runs, as members are constructed first, so the rows
    // go into a ready book.
    DueDateListingTest() { insertDueDateFixture(book); }

    // The range ends on the 29th to leave out cheque 102, which falls due on the 30th.
    std::vector<DueDateRow> rowsOf(DueDateListing listing, const char* cuenta) {
        return readDueDateRows(book.bd(), listing, cuenta, TestBook::day(1), TestBook::day(29));
    }

    TestBook book;
};

// Reduces a listing to its reference numbers in order, so that one comparison checks both which
// groups are present and how they are sorted.
std::vector<double> numbersOf(const std::vector<DueDateRow>& rows) {
    std::vector<double> numbers;
    for (const DueDateRow& row : rows)
        numbers.push_back(row.referencia);
    return numbers;
}

TEST_F(DueDateListingTest, EachListingOffersItsAccounts) {
    const std::pair<DueDateListing, std::vector<std::string>> cases[] = {
        {DueDateListing::ChequesToPay, {}}, // the book has no bank account on the liability side
        {DueDateListing::ChequesOnHand, {kBank}},
        {DueDateListing::DocumentsToCollect, {kCustomers}},
        {DueDateListing::DocumentsToPay, {kSuppliers}},
    };
    // The caption added to the message tells which of the four listings failed.
    for (const auto& [listing, expected] : cases) {
        std::vector<std::string> codes;
        for (const ListingAccount& account : dueDateAccounts(book.bd(), listing))
            codes.push_back(account.cuenta);
        EXPECT_EQ(codes, expected) << dueDateListingKind(listing).caption;
    }
}

TEST_F(DueDateListingTest, ChequesAreGroupedByNumberAndOnlyChequesToPayKeepAZeroSum) {
    // The account is passed straight to the reading, although this listing offers none in the test
    // book. Cheque 101 sums 500 - 500 = 0 and is kept; cheque 100 sums -300 - 200 = -500.
    const auto toPay = rowsOf(DueDateListing::ChequesToPay, kBank);
    EXPECT_EQ(numbersOf(toPay), (std::vector<double>{101, 100})) << "by due date; 102 is later";
    // An ASSERT, because the lines below index the rows and must not run on a shorter list.
    ASSERT_EQ(toPay.size(), 2u);
    EXPECT_EQ(toPay[0].monto, 0) << "a cheque cancelled by its reversal is still listed";
    EXPECT_EQ(toPay[1].monto, -500);
    EXPECT_EQ(toPay[1].fechaVencimiento, TestBook::day(20)) << "the earliest due date";
    // Date and folio are those of the first line of cheque 100; its second line has day 2 and
    // folio 2.
    EXPECT_EQ(toPay[1].fecha, TestBook::day(1));
    EXPECT_EQ(toPay[1].folio, 1);

    // The same account read as cheques on hand leaves out 100 at -500 and 101 at 0, and keeps
    // deposit 7 at +800.
    const auto onHand = rowsOf(DueDateListing::ChequesOnHand, kBank);
    EXPECT_EQ(numbersOf(onHand), (std::vector<double>{7}));
}

TEST_F(DueDateListingTest, OpenDocumentsAreListedWithTheirBalanceEvenWithoutARegisteredName) {
    // Invoices 122 and 120 both fall due on the 15th, so the auxiliary decides: 11.111.111-1 comes
    // before the registered customer. Invoice 120 counts for the 15th although its payment line
    // carries the 18th.
    const auto toCollect = rowsOf(DueDateListing::DocumentsToCollect, kCustomers);
    EXPECT_EQ(numbersOf(toCollect), (std::vector<double>{122, 120, 123}))
        << "by due date then auxiliary; 121 is paid";
    ASSERT_EQ(toCollect.size(), 3u);
    // A name that is not found must leave the field empty, not drop the row.
    EXPECT_EQ(toCollect[0].nombre, "");
    EXPECT_EQ(toCollect[0].monto, 250);
    EXPECT_EQ(toCollect[1].nombre, "FERRETERIA EL PERNO");
    EXPECT_EQ(toCollect[1].monto, 600);

    const auto toPay = rowsOf(DueDateListing::DocumentsToPay, kSuppliers);
    ASSERT_EQ(toPay.size(), 1u);
    // 1100 credit less 100 debit. Taken as debit minus credit, as for the customers, it would be
    // -1000.
    EXPECT_EQ(toPay[0].monto, 1000) << "credit minus debit for documents to pay";
}

TEST_F(DueDateListingTest, AColumnOrderKeepsTheListingOrderAmongEqualValues) {
    // Ascending amounts 90, 250 and 600 give 123, 122, 120, while the default order starts with
    // 122.
    const auto rows = readDueDateRows(book.bd(), DueDateListing::DocumentsToCollect, kCustomers,
                                      TestBook::day(1), TestBook::day(29), DueDateOrder::Monto);
    EXPECT_EQ(numbersOf(rows), (std::vector<double>{123, 122, 120}));
}

TEST_F(DueDateListingTest, ThePrintTotalsEachDayAndTheWhole) {
    const auto rows = rowsOf(DueDateListing::DocumentsToCollect, kCustomers);
    const DueDateListingTotals totals =
        printDueDateListing(printer, DueDateListing::DocumentsToCollect, "CLIENTES",
                            TestBook::day(1), TestBook::day(29), rows);
    // 250 + 600 + 90. The first two belong to the 15th and the last to the 20th, the two day
    // headings looked for below.
    EXPECT_EQ(totals.total, 940);
    EXPECT_EQ(totals.rows, 3);
    const report::Job& job = onlyJob();
    const report::Page& page = job.pages.front();
    EXPECT_NE(page.findText("viernes, 15 de marzo de 2024"), nullptr);
    EXPECT_NE(page.findText("miércoles, 20 de marzo de 2024"), nullptr);
    EXPECT_NE(page.findText("Cuenta : CLIENTES"), nullptr);
    EXPECT_NE(page.findText("01/03/2024  al  29/03/2024"), nullptr);
    // The directory comes from a macro that the build must define. The file holds the expected
    // print of the whole job, so a change to the layout or to the fixture's figures also means
    // renewing it.
    EXPECT_TRUE(test_support::matchesGoldenFile(
        job, std::filesystem::path(TESELA_PAYMENTS_GOLDEN_DIR) / "documentos_por_cobrar.txt"));
}

TEST_F(DueDateListingTest, ChequeListsCloseTheirLastDayEvenAtZero) {
    std::vector<DueDateRow> rows = rowsOf(DueDateListing::ChequesToPay, kBank);
    rows.resize(1); // only the cancelled cheque: its day sums 0
    printDueDateListing(printer, DueDateListing::ChequesToPay, "BANCO", TestBook::day(1),
                        TestBook::day(29), rows);
    const report::Page& page = onlyJob().pages.front();
    EXPECT_NE(page.findText("Total día"), nullptr);
    EXPECT_NE(page.findText("TOTAL"), nullptr);

    // The first print is removed so that `onlyJob` finds just the second one.
    sink.jobs.clear();
    std::vector<DueDateRow> documents = rowsOf(DueDateListing::DocumentsToCollect, kCustomers);
    // `back()` is invoice 123, alone on the 20th. The 15th keeps 250 + 600 = 850, which is above
    // zero and so still gets its total.
    documents.back().monto = -90; // the last day's sum is not above zero
    printDueDateListing(printer, DueDateListing::DocumentsToCollect, "CLIENTES", TestBook::day(1),
                        TestBook::day(29), documents);
    // Counted run by run, as `findText` can show that a day total exists but not how many there
    // are.
    int dayTotals = 0;
    for (const report::TextRun& run : onlyJob().pages.front().texts())
        dayTotals += run.text == "Total día" ? 1 : 0;
    EXPECT_EQ(dayTotals, 1) << "only the 15th's; the 20th sums -90";
}

TEST_F(DueDateListingTest, AStopEndsTheListingEarly) {
    // Has to be set before the print starts. Three rows are waiting, and the stop must leave the
    // listing unfinished.
    progress.stopAtStep = 2;
    const DueDateListingTotals totals = printDueDateListing(
        printer, DueDateListing::DocumentsToCollect, "CLIENTES", TestBook::day(1),
        TestBook::day(29), rowsOf(DueDateListing::DocumentsToCollect, kCustomers));
    EXPECT_TRUE(totals.stopped);
    // The notice is looked for on the last page, since that is where a listing cut short breaks
    // off.
    EXPECT_NE(onlyJob().pages.back().findText(std::string(common::LinePrinter::kInterrupted)),
              nullptr);
}

} // namespace
