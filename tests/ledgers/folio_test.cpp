// Foliated sheets (one page a folio, zero-padded, paper mode 3, blank paper back afterwards) and
// the folio control of the month (runs of consecutive voucher numbers, a repeated number
// opening a run, other months left out), with the goldens golden/folio_sheets.txt and
// golden/folio_control.txt (TESELA_REGENERATE_GOLDEN=1 rewrites them).
#include "ledgers/folio.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/ledgers/ledger_golden.h"
#include "tests/ledgers/ledger_test_support.h"

using namespace tesela;
using namespace tesela::ledgers;
using namespace tesela::ledgers::testing;

namespace {

// The folios arrive unsorted and each expected run is an inclusive first and last number, so a
// lone 7 is {7, 7}. In "a repeated 4" the second 4 cannot extend a run that already ends in 4; it
// opens {4, 5}, and the duplicate shows up as the same number in two runs.
TEST(FolioRuns, ConsecutiveNumbersMakeOneRun) {
    const struct {
        const char* name;
        std::vector<std::int64_t> folios;
        std::vector<FolioRun> runs;
    } cases[] = {
        {"gaps", {9, 1, 2, 7, 3, 4, 5, 10}, {{1, 5}, {7, 7}, {9, 10}}},
        {"a repeated 4", {1, 2, 3, 4, 4, 5}, {{1, 4}, {4, 5}}},
        {"one voucher", {12}, {{12, 12}}},
        {"empty month", {}, {}},
        {"numbers past nine sort as numbers", {100, 99, 98, 2}, {{2, 2}, {98, 100}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(folioRuns(c.folios), c.runs) << c.name;
}

// The digits are a minimum width, not a limit: 12345 with 3 digits keeps all five. Out of range
// widths are pulled to the nearest bound, so 0 and -2 act as 1 and 15 acts as 10, which pads 5 to
// 0000000005.
TEST(FolioText, PaddedToTheDigitsClampedToOneToTen) {
    const struct {
        std::int64_t folio;
        int digits;
        const char* text;
    } cases[] = {
        {234, 7, "Folio : 0000234"}, {10, 3, "Folio : 010"},        {12345, 3, "Folio : 12345"},
        {5, 0, "Folio : 5"},         {5, 15, "Folio : 0000000005"}, {7, -2, "Folio : 7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(folioText(c.folio, c.digits), c.text) << c.folio << "/" << c.digits;
}

class FolioPrintTest : public common::testing::PrintingFixture {
protected:
    TestBook book;

    // Collects the folio texts in page order, so a comparison with it checks the sequence of the
    // sheets as well as their numbers. rfind with position 0 can match only at the start of the
    // text, which makes it a prefix test.
    std::vector<std::string> folioTexts() {
        std::vector<std::string> found;
        for (const report::Page& page : onlyJob().pages)
            for (const report::TextRun& run : page.texts())
                if (run.text.rfind("Folio : ", 0) == 0)
                    found.push_back(run.text);
        return found;
    }
};

TEST_F(FolioPrintTest, SheetsTenToTwelveWithThreeDigits) {
    printFoliatedSheets(printer, 10, 12, 3, &book.audit());
    EXPECT_EQ(folioTexts(),
              (std::vector<std::string>{"Folio : 010", "Folio : 011", "Folio : 012"}));
    EXPECT_EQ(onlyJob().pages.size(), 3u);
    EXPECT_EQ(book.auditTexts().back(), "Imprime   Hojas Foliadas   Desde 10   Hasta 12");
    EXPECT_EQ(printer.paperMode(), common::PaperMode::Blank);
}

// With the last folio 10 below the first folio 12 the range is not empty: the first sheet is still
// printed. The null audit pointer is accepted, as in the tests below that check no audit entry.
TEST_F(FolioPrintTest, HastaNotAboveDesdePrintsOneSheet) {
    printFoliatedSheets(printer, 12, 10, 3, nullptr);
    EXPECT_EQ(folioTexts(), std::vector<std::string>{"Folio : 012"});
}

TEST_F(FolioPrintTest, SheetsGolden) {
    printFoliatedSheets(printer, 233, 234, 7, nullptr);
    EXPECT_TRUE(matchesGolden(onlyJob(), "folio_sheets"));
}

TEST_F(FolioPrintTest, TheMonthsVouchersAsRunsPrinted) {
    // Each tuple is voucher type, folio and month. The types are mixed on purpose: I 4 and E 4
    // give the repeated number.
    for (const auto& [tipo, folio, month] :
         std::vector<std::tuple<std::string, int, int>>{{"I", 1, 3},
                                                        {"I", 2, 3},
                                                        {"E", 3, 3},
                                                        {"I", 4, 3},
                                                        {"E", 4, 3},
                                                        {"T", 5, 3},
                                                        {"I", 7, 3},
                                                        {"I", 9, 3},
                                                        {"E", 10, 3},
                                                        {"I", 6, 2}}) {
        VoucherSpec voucher{
            tipo, folio, 5, "Venta", {debit("1.01.001", 10), credit("4.01.001", 10)}, month};
        // The runs expected below depend on these exact numbers, so the test stops as soon as a
        // voucher is posted under another folio than the one asked for.
        ASSERT_EQ(book.postVoucher(voucher).folio, folio);
    }
    // All types go into one list, 1 2 3 4 4 5 7 9 10. The 6 was posted in month 2 and falls
    // outside the dates, so 5 and 7 stay apart; the missing 8 separates 7 from 9.
    const auto runs = folioRuns(
        voucherFolios(book.session(), TestBook::kYear, TestBook::day(1), TestBook::day(31)));
    EXPECT_EQ(runs, (std::vector<FolioRun>{{1, 4}, {4, 5}, {7, 7}, {9, 10}}));
    printFolioControl(printer, runs, "Marzo", &book.audit());
    EXPECT_TRUE(matchesGolden(onlyJob(), "folio_control"));
    EXPECT_EQ(book.auditTexts().back(), "Imprime  CONTROL DE FOLIOS DE COMPROBANTES  Marzo");
}

TEST_F(FolioPrintTest, AnEmptyMonthPrintsTheHeadingAlone) {
    const auto runs = folioRuns(
        voucherFolios(book.session(), TestBook::kYear, TestBook::day(1), TestBook::day(31)));
    EXPECT_TRUE(runs.empty());
    printFolioControl(printer, runs, "Marzo", nullptr);
    const auto texts = allTexts(onlyJob());
    // "Hasta" comes from the column titles, since there is no run that could have printed it.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Hasta"), texts.end());
    EXPECT_EQ(onlyJob().pages.size(), 1u);
}

} // namespace
