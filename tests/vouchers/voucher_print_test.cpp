// The voucher prints of the voucher list on the recorded canvas: the signed six-column voucher
// of one number or a range, the nine-column voucher with each line's analysis, the summary by
// account, the list of headers and the viewer's listing. Whole jobs are compared with
// golden/voucher_*.txt (TESELA_REGENERATE_GOLDEN=1 rewrites them).
#include "output/listing/tlistadofacil.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/support/book_fixture.h"
#include "tests/support/book_invariants.h"
#include "tests/support/golden.h"
#include "vouchers/voucher_print.h"
#include "vouchers/voucher_print_summary.h"
#include "vouchers/voucher_sheet.h"

#include <utility>

using namespace tesela;
using namespace tesela::vouchers;
using namespace tesela::store::testing;

namespace {

::testing::AssertionResult matchesGolden(const report::Job& job, const std::string& name) {
    // The directory comes from a build definition, so the golden files are found whatever the
    // working directory is.
    return test_support::matchesGoldenFile(job, std::filesystem::path(TESELA_VOUCHER_GOLDEN_DIR) /
                                                    (name + ".txt"));
}

// A sale on credit: the customer's line carries its invoice, the sales line has none.
VoucherSpec creditSale(std::string tipo, std::int64_t folio, int month = 0) {
    // Two lines of 119000 with no VAT line, which keeps the page short. The invoice number is
    // given twice, in the analysis and as the line's document.
    LineSpec customer = debit("1.01.003", 119000);
    customer.analysis = AnalysisSpec{kCustomer, "FACTURA", 120};
    customer.document = "120";
    LineSpec sales = credit("4.01.001", 119000);
    // This line has its own description, so prints can be checked for showing it in place of the
    // voucher's.
    sales.description = "Venta mercaderia";
    VoucherSpec voucher{std::move(tipo), folio, 8, "Venta factura 120", {customer, sales}};
    // Month 0 stands for the book's default month; keyOf applies the same rule when it builds the
    // date.
    voucher.month = month;
    return voucher;
}

// A minimal balanced voucher without analysis, for tests where only type, number and date matter.
VoucherSpec cashVoucher(std::string tipo, std::int64_t folio, int month = 0) {
    VoucherSpec voucher{std::move(tipo),
                        folio,
                        5,
                        "Venta al contado",
                        {debit("1.01.001", 5000), credit("4.01.001", 5000)}};
    voucher.month = month;
    return voucher;
}

// Joins the recorded printer of the base fixture with a book of its own. Tests post vouchers, run
// a print and then read the recorded job.
class VoucherPrintTest : public common::testing::PrintingFixture {
protected:
    void post(const VoucherSpec& voucher) {
        const PostOutcome outcome = book.postVoucher(voucher);
        // The tests look vouchers up by the number they asked for, so a posting that assigned
        // another number must be noticed here and not as a puzzling page difference later.
        ASSERT_EQ(outcome.folio, voucher.folio) << voucher.tipo;
    }

    // Must date a voucher exactly as the book does, or lookups miss it. For example, type E,
    // number 7, day 8 and month 2 gives the key 2024-02-08, 7, E.
    static VoucherKey keyOf(const VoucherSpec& voucher) {
        return {*db::Date::make(TestBook::kYear,
                                voucher.month == 0 ? TestBook::kMonth : voucher.month, voucher.day),
                voucher.folio, voucher.tipo};
    }

    // (type subtitle, folio) of each page, in print order.
    static std::vector<std::pair<std::string, std::string>> pagesPrinted(const report::Job& job) {
        // Read back from the printed text alone. A page without a subtitle or number yields an
        // empty string, which then fails the comparison with the expected list.
        std::vector<std::pair<std::string, std::string>> pages;
        for (const report::Page& page : job.pages) {
            std::string type;
            std::string folio;
            for (const report::TextRun& run : page.texts()) {
                for (const char* word : {"I N G R E S O", "E G R E S O", "T R A S P A S O"})
                    if (run.text == word)
                        type = word;
                // Searching backwards from position 0 can match only at the start, so this is a
                // prefix test. The prefix has 8 characters, and "Folio : 10" leaves "10".
                if (run.text.rfind("Folio : ", 0) == 0)
                    folio = run.text.substr(8);
            }
            pages.emplace_back(type, folio);
        }
        return pages;
    }

    // bd refers to an object owned by book, so book must stay declared before it.
    TestBook book;
    store::TBD& bd = book.bd();
    // Counts how often a print asks about the paper; both answers below raise it, so tests can
    // tell one question per job from one per page.
    int paperQuestions = 0;
    std::function<void(common::LinePrinter&)> answerFoliated = [this](common::LinePrinter& p) {
        ++paperQuestions;
        p.setPaperMode(common::PaperMode::Foliated);
    };
    std::function<void(common::LinePrinter&)> answerBlank = [this](common::LinePrinter& p) {
        ++paperQuestions;
        p.setPaperMode(common::PaperMode::Blank);
    };
};

// The posted numbers 9 and 13 lie just outside the range and must be missing, which checks both of
// its ends.
TEST_F(VoucherPrintTest, ARangePrintsEveryVoucherNumberedInItByNumberThenType) {
    // Numbering by type: the same numbers in several types and months.
    for (const VoucherSpec& voucher :
         {cashVoucher("T", 11), cashVoucher("I", 10), cashVoucher("E", 10, 2),
          cashVoucher("I", 12, 4), cashVoucher("E", 9), cashVoucher("I", 13)})
        post(voucher);
    // The key names type T in March, yet the range also takes E 10 of February and I 12 of April:
    // for a range, the key's type and date do not filter.
    const VoucherPrintRequest request{keyOf(cashVoucher("T", 11)), 10, 12};
    printSignedVouchers(bd, printer, request, answerBlank);

    const report::Job& job = onlyJob();
    // Vouchers were posted in a different order, starting with T 11. Number 10 exists twice, and E
    // comes before I.
    const std::vector<std::pair<std::string, std::string>> expected = {{"E G R E S O", "10"},
                                                                       {"I N G R E S O", "10"},
                                                                       {"T R A S P A S O", "11"},
                                                                       {"I N G R E S O", "12"}};
    EXPECT_EQ(pagesPrinted(job), expected);
    // Four pages, one question: the answer holds for the whole job.
    EXPECT_EQ(paperQuestions, 1);
    // The date in the entry is that of the request's key, although the range covers other months.
    EXPECT_EQ(book.auditTexts().back(), "Imprime  Comprobante 10 al 12 05/03/2024");
    EXPECT_TRUE(matchesGolden(job, "voucher_signed_range"));
    EXPECT_TRUE(bookInvariantsHold(book));
}

// Both vouchers share number and date, so only the type in the key can decide which one is
// printed.
TEST_F(VoucherPrintTest, OneVoucherIsTheOneOfTheCurrentDateAndType) {
    post(creditSale("I", 4));
    post(creditSale("E", 4));
    // The key is built with number 1 while 4 is requested, which shows that the number comes from
    // the request and the key supplies date and type. An end of 0 means a single number.
    const VoucherPrintRequest request{keyOf(creditSale("E", 1)), 4, 0};
    printSignedVouchers(bd, printer, request, answerFoliated);

    const report::Job& job = onlyJob();
    const std::vector<std::pair<std::string, std::string>> expected = {{"E G R E S O", "4"}};
    EXPECT_EQ(pagesPrinted(job), expected);
    EXPECT_EQ(printer.paperMode(), common::PaperMode::Foliated) << "the answer stays in force";
    EXPECT_EQ(book.auditTexts().back(), "Imprime  Comprobante 4 08/03/2024");
    EXPECT_TRUE(matchesGolden(job, "voucher_signed_one"));
}

TEST_F(VoucherPrintTest, AVoucherLongerThanAPageIsSignedOnEveryPageAndTotalledOnTheLast) {
    // The 60 lines alternate between debit and credit of 10, so each side adds up to 300 and the
    // voucher can be posted.
    VoucherSpec voucher{"T", 3, 4, "Traspaso largo", {}};
    for (int i = 0; i < 60; ++i)
        voucher.lines.push_back(i % 2 == 0 ? debit("1.01.001", 10) : credit("1.02.001", 10));
    post(voucher);
    const VoucherPrintRequest request{keyOf(voucher), 3, 0};
    struct Case {
        const char* print;
        std::function<void()> run;
        const char* heading;
    };
    // The heading differs between the two layouts and must be repeated on each page, like the
    // signatures and the number.
    const Case cases[] = {
        {"signed", [&] { printSignedVouchers(bd, printer, request, answerBlank); },
         "Cuenta Contable"},
        {"analysed", [&] { (void)printAnalysedVouchers(bd, printer, request); }, "Auxiliar"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.print);
        // onlyJob expects a single job, so the one from the previous case is removed first.
        sink.jobs.clear();
        c.run();
        const auto& pages = onlyJob().pages;
        ASSERT_GE(pages.size(), 2u);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(p);
            EXPECT_NE(pages[p].findText("  VºBº Contador"), nullptr);
            EXPECT_NE(pages[p].findText("  Rut : _________________"), nullptr);
            EXPECT_NE(pages[p].findText(c.heading), nullptr);
            EXPECT_NE(pages[p].findText("Folio : 3"), nullptr);
            // Equality of two conditions: the last page must have the total and the earlier pages
            // must not.
            EXPECT_EQ(pages[p].findText("TOTAL ") != nullptr, p + 1 == pages.size());
        }
        // Every line above the signature block.
        const double blockTop = printer.pageHeight() - 2 * printer.bottomReserve();
        for (const report::Page& page : pages) {
            for (const report::TextRun& run : page.texts()) {
                // The signed layout prints account code and name as one text, the analysed one
                // prints the code alone, so both forms are matched. y grows down the page, so a
                // smaller y means higher up.
                if (run.text == "1.01.001  CAJA" || run.text == "1.01.001") {
                    EXPECT_LT(run.y, blockTop);
                }
            }
        }
    }
}

TEST_F(VoucherPrintTest, TheAnalysedPrintOfOneNumberTakesTheFirstInNumberAndTypeOrder) {
    post(creditSale("I", 7));
    post(creditSale("E", 7, 2));
    const VoucherPrintRequest request{keyOf(creditSale("I", 7)), 7, 0};
    // An empty result means there is no message to show; the range case further down returns one.
    EXPECT_EQ(printAnalysedVouchers(bd, printer, request), std::nullopt);

    const report::Job& job = onlyJob();
    ASSERT_EQ(job.pages.size(), 1u);
    const report::Page& page = job.pages.front();
    EXPECT_NE(page.findText("Tipo  : E"), nullptr);
    EXPECT_NE(page.findText("Fecha : 08/02/2024"), nullptr);
    // The entry carries the date of the requested key, 08/03/2024, while the page shows the
    // printed voucher's 08/02/2024.
    EXPECT_EQ(book.auditTexts().back(), "Imprime  Comprobante con Análisis 7 08/03/2024");
    EXPECT_TRUE(matchesGolden(job, "voucher_analysis_one"));
}

TEST_F(VoucherPrintTest, ALineWithoutAnalysisLeavesTheDocumentColumnsEmpty) {
    post(creditSale("I", 5));
    (void)printAnalysedVouchers(bd, printer, {keyOf(creditSale("I", 5)), 5, 0});
    const report::Page& page = onlyJob().pages.front();

    const report::TextRun* customer = page.findText("1.01.003");
    const report::TextRun* sales = page.findText("4.01.001");
    // Both pointers are dereferenced in the loop below, so the test must stop if either account is
    // not on the page.
    ASSERT_NE(customer, nullptr);
    ASSERT_NE(sales, nullptr);
    // The detail columns run from the left edge of column 2 up to, but not including, that of
    // column 6, which is four columns.
    const double from = printer.column(2).x;
    const double to = printer.column(6).x;
    std::vector<std::string> customerDetail;
    for (const report::TextRun& run : page.texts()) {
        if (run.x < from || run.x >= to)
            continue;
        // Runs on one printed row share the same y, so a run in this band at the height of the
        // sales account would mean a detail on a line that has none.
        EXPECT_NE(run.y, sales->y) << "sales line shows " << run.text;
        if (run.y == customer->y)
            customerDetail.push_back(run.text);
    }
    // The number and the date are expected with two leading spaces because the recorded text is
    // compared exactly.
    const std::vector<std::string> expected = {kCustomer, "FACTURA", "  120", "  08/03/2024"};
    EXPECT_EQ(customerDetail, expected);
    EXPECT_NE(page.findText("Venta mercaderia"), nullptr);
}

// Every way of finding nothing must be noticed before any side effect: no paper question, no open
// document, no job and no audit entry.
TEST_F(VoucherPrintTest, AVoucherOrRangeNotStoredPrintsNothingAndAuditsNothing) {
    post(cashVoucher("I", 10));
    post(cashVoucher("E", 11, 2));
    const VoucherKey current = keyOf(cashVoucher("I", 10));
    struct Case {
        const char* name;
        bool analysed;
        VoucherPrintRequest request;
        const char* error; // nullptr: the plain message
    };
    // Number 11 exists, but as type E in February, so the current key does not reach it. In the
    // reversed range 11 to 10 both numbers are stored, which shows that the ends are not swapped.
    const Case cases[] = {
        {"another type's number", false, {current, 11, 0}, kSignedVoucherMissing},
        {"a number not stored", false, {current, 20, 0}, kSignedVoucherMissing},
        {"an empty range", false, {current, 14, 19}, kVoucherRangeMissing},
        {"a range that ends before it starts", false, {current, 11, 10}, kVoucherRangeMissing},
        {"analysed, a number not stored", true, {current, 20, 0}, kAnalysedVoucherMissing},
        {"analysed, an empty range", true, {current, 14, 19}, nullptr},
    };
    const std::vector<std::string> auditBefore = book.auditTexts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.analysed) {
            EXPECT_EQ(
                userErrorOf([&] { printSignedVouchers(bd, printer, c.request, answerBlank); }),
                c.error);
        } else if (c.error != nullptr) {
            EXPECT_EQ(userErrorOf([&] { (void)printAnalysedVouchers(bd, printer, c.request); }),
                      c.error);
        } else {
            // For an empty range the analysed print returns its message as a value and does not
            // raise a user error, so it needs a branch of its own.
            EXPECT_EQ(printAnalysedVouchers(bd, printer, c.request),
                      std::optional<std::string>(kVoucherRangeMissing));
        }
    }
    EXPECT_TRUE(sink.jobs.empty());
    EXPECT_EQ(paperQuestions, 0);
    EXPECT_EQ(book.auditTexts(), auditBefore);
    EXPECT_FALSE(printer.documentOpen());
}

TEST_F(VoucherPrintTest, TheSummaryAddsUpEachAccountOfTheVoucher) {
    VoucherSpec voucher{"E", 21, 12, "Pago proveedores", {}};
    // Account 1.02.001 appears twice, 30000 + 12000 = 42000, and with 8000 more the debits match
    // the credit of 50000. The cash account is posted last but leads the summary, so the result
    // follows account order and not line order.
    voucher.lines = {debit("1.02.001", 30000), debit("1.02.001", 12000), debit("2.01.002", 8000),
                     credit("1.01.001", 50000)};
    post(voucher);
    output::Tlistadofacil listing(printer);
    // The listing carries a print stamp, so the clock is fixed; with the real time the golden file
    // would never match twice.
    listing.setClock([] {
        return common::PrintStamp{*db::Date::make(2024, 3, 5), db::Time{14, 30, 5}};
    });
    printVoucherSummary(bd, listing, keyOf(voucher), voucher.description);

    const std::vector<AccountSum> expected = {{"1.01.001", "CAJA", 0, 50000},
                                              {"1.02.001", "MUEBLES Y UTILES", 42000, 0},
                                              {"2.01.002", "IVA DEBITO", 8000, 0}};
    const std::vector<AccountSum> sums = voucherAccountSums(bd, keyOf(voucher));
    // Guards the loop below, which indexes both vectors with the same position.
    ASSERT_EQ(sums.size(), expected.size());
    for (std::size_t i = 0; i < sums.size(); ++i) {
        EXPECT_EQ(sums[i].cuenta, expected[i].cuenta);
        EXPECT_EQ(sums[i].descripcion, expected[i].descripcion);
        EXPECT_EQ(sums[i].debe, expected[i].debe);
        EXPECT_EQ(sums[i].haber, expected[i].haber);
    }
    EXPECT_TRUE(matchesGolden(onlyJob(), "voucher_summary"));
}

TEST_F(VoucherPrintTest, TheRosterListsTheHeadersInTheListsOrder) {
    for (const VoucherSpec& voucher :
         {cashVoucher("T", 2), cashVoucher("I", 1), cashVoucher("E", 1)})
        post(voucher);
    db::Table& headers = bd.CContables();
    // The index puts the headers in the order E 1, I 1, T 2, which differs from the order of
    // posting; the roster must follow it.
    headers.setIndexFieldNames("Folio;Tipo");
    // Moves to the second header, so the cursor is at neither end. Printing walks through the
    // dataset, and a cursor that was not put back would then be noticed.
    headers.first();
    headers.next();
    const db::Bookmark current = headers.bookmark();
    output::Tlistadofacil listing(printer);
    listing.setClock([] {
        return common::PrintStamp{*db::Date::make(2024, 3, 5), db::Time{14, 30, 5}};
    });
    EXPECT_TRUE(printVoucherRoster(listing, headers, ""));
    EXPECT_EQ(headers.bookmark().rowId, current.rowId) << "the list stays on its voucher";
    EXPECT_TRUE(matchesGolden(onlyJob(), "voucher_roster"));
}

// Reads a stored voucher into a sheet and prints that sheet, the two steps of the viewer's
// listing.
TEST_F(VoucherPrintTest, TheViewersListingHasNoSignaturesAndNotesACentralization) {
    post(creditSale("I", 6));
    std::optional<VoucherSheet> sheet = readStoredVoucherSheet(bd, keyOf(creditSale("I", 6)));
    // The sheet is dereferenced from here on, so a failed read has to end the test.
    ASSERT_TRUE(sheet);
    EXPECT_EQ(db::Value(sheet->glosa),
              book.valueOf(store::databases::kContabAnual,
                           "SELECT Glosa FROM comc2024 WHERE Tipo = 'I' AND Folio = 6"));
    ASSERT_EQ(sheet->lines.size(), 2u);
    EXPECT_EQ(sheet->lines[1].descripcion, "Venta mercaderia");
    // Same date and number but another type: a voucher that is not stored gives an empty result,
    // not an error.
    EXPECT_FALSE(readStoredVoucherSheet(bd, keyOf(creditSale("E", 6))).has_value());

    // The note is set by hand on the sheet, so the check below covers its printing and not how it
    // is obtained from the book.
    sheet->centralizationNote = kCentralizationNote;
    printVoucherListing(bd, printer, *sheet);
    const report::Page& page = onlyJob().pages.front();
    EXPECT_EQ(page.findText("  VºBº Contador"), nullptr);
    EXPECT_NE(page.findText(kCentralizationNote), nullptr);
    EXPECT_NE(page.findText("1.01.003  CLIENTES"), nullptr);
    EXPECT_TRUE(matchesGolden(onlyJob(), "voucher_listing"));
}

} // namespace
