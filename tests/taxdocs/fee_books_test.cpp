// The fee book and the year's certificates, summary and sworn statement 1879 on the recorded
// canvas and in bytes: one subtotal per type in correlative order, the book and the open list
// taking complementary receipts, the same certificate numbers and adjusted figures in the
// three places, the stored amounts whatever today's rate, and a statement file that is all or
// nothing.
#include "common/core/number_format.h"
#include "platform/report/job.h"
#include "taxdocs/fee_annual.h"
#include "taxdocs/fee_book.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/support/golden.h"
#include "tests/taxdocs/fee_fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace tesela;
using namespace tesela::taxdocs;
using namespace tesela::taxdocs::testing;

namespace {

::testing::AssertionResult matchesGolden(const report::Job& job, const std::string& name) {
    // The name passed is the bare stem: "fee_resumen" is compared with fee_resumen.txt in the
    // golden folder, so renaming a golden file means changing the string in its test too.
    return test_support::matchesGoldenFile(job, std::filesystem::path(TESELA_TAXDOCS_GOLDEN_DIR) /
                                                    (name + ".txt"));
}

// Flattens the job into one list, page after page and run after run. Position and page are lost,
// so a search in this list proves that a text was printed, not where.
std::vector<std::string> textsOf(const report::Job& job) {
    std::vector<std::string> texts;
    for (const report::Page& page : job.pages)
        for (const report::TextRun& run : page.texts())
            texts.push_back(run.text);
    return texts;
}

// The match is on a whole text run, not on part of one. "5" is found only if some run is exactly
// "5", and a negative check such as the one for "303" would miss that number inside a longer text.
bool printed(const std::vector<std::string>& texts, const std::string& wanted) {
    return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

// Month n sits at index n - 1, so index 2 is March and index 0 is January. The other ten months
// keep the factor "1", which leaves their amounts unchanged; January's 1,012 turns a retention of
// 1 000 into 1 012.
FeeFactors factorsWithMarch(const char* march) {
    std::array<std::string, 12> texts;
    texts.fill("1");
    texts[2] = march;
    texts[0] = "1,012";
    return feeFactorsOf(texts, kCertificateFactorsMessage);
}

class FeeBooksTest : public common::testing::PrintingFixture, public FeeBookFixture {
protected:
    // March: two BELECTRON and one BOLETAS centralized, one BELECTRON open. January: one more
    // receipt of the first professional, whose retention was typed at another rate.
    void year() {
        // The correlatives run against the order of storing: 301 is stored first but gets 2, and
        // 302 gets 1. A book that listed receipts as they were stored would put them the wrong way
        // round. At 10,75 % the retentions are 10 750 for 301 and 5 375 for 302.
        FeeReceipt a = receiptOf(301, 100000, 4);
        a.correlativo = 2;
        FeeReceipt b = receiptOf(302, 50000, 6, kOtherEarnerRut);
        b.correlativo = 1;
        // Correlative 1 is used again here because the count is kept per type. The retention is
        // 600 × 10,75 % = 64,5, stored as 65.
        FeeReceipt c = receiptOf(77, 600, 8, kEarnerRut, "BOLETAS");
        c.correlativo = 1;
        FeeReceipt open = receiptOf(303, 200, 9);
        open.correlativo = 3;
        // receiptOf builds a March receipt at 10,75 %, so process month, both dates, retention and
        // total all have to be overwritten. Its own retention would have been 1 075; the stored 1
        // 000 shows whether a report reads the amount or works it out again.
        FeeReceipt january = receiptOf(12, 10000, 10);
        january.mesProceso = 1;
        january.fecha = *db::Date::make(2024, 1, 10);
        january.vencimiento = january.fecha;
        january.valorIva = 1000; // withheld at 10 % then
        january.total = 9000;
        for (const FeeReceipt& r : {a, b, c, open, january})
            store(r);
        // The open receipt 303 is missing from this list on purpose. It is the one March receipt
        // that the open list must show and the book must leave out.
        for (const FeeReceipt& r : {a, b, c, january})
            centralize(r.key());
    }

    // One builder serves both the reading of the lines and the printing, so the two cannot
    // disagree on month or kind. The rate travels as text and comes out in the heading as "%
    // 10,75".
    static FeeBookRequest request(bool centralized) { return {centralized, 2024, 3, "10,75"}; }

    // The lines are read afresh from the database on each call, so year() must have stored its
    // receipts first. The totals returned are those of the printed listing, which lets a test
    // check figures without searching the page.
    FeeBookTotals printBook(bool centralized) {
        return printFeeBook(printer, request(centralized),
                            readFeeBookLines(bd, request(centralized)), &book.audit());
    }
};

TEST_F(FeeBooksTest, TheFeeBookSubtotalsEachTypeInCorrelativeOrder) {
    year();
    const FeeBookTotals totals = printBook(true);
    EXPECT_EQ(totals.receipts, 3);
    // Gross is 100 000 + 50 000 + 600 = 150 600, the retentions add up to 16 190, and the net
    // payable is the difference, 134 410. January's receipt and the open one add nothing.
    EXPECT_EQ(totals.grand, (FeeBookSums{150600, 10750 + 5375 + 65, 150600 - 16190}));
    std::vector<double> order;
    for (const FeeBookLine& line : readFeeBookLines(bd, request(true)))
        order.push_back(line.documento);
    // 302 has correlative 1 and 301 has 2 within BELECTRON; 77 also has correlative 1 but belongs
    // to BOLETAS, so it comes last. Sorting by correlative alone would mix the types and break the
    // subtotals.
    EXPECT_EQ(order, (std::vector<double>{302, 301, 77})) << "by type, then correlative";
    const auto texts = textsOf(onlyJob());
    EXPECT_TRUE(printed(texts, "LIBRO DE HONORARIOS"));
    EXPECT_TRUE(printed(texts, "% 10,75"));
    EXPECT_TRUE(printed(texts, "Subtotal BELECTRON"));
    EXPECT_TRUE(printed(texts, "Subtotal BOLETAS"));
    EXPECT_TRUE(printed(texts, "Cantidad de Documentos  =  3"));
    EXPECT_FALSE(printed(texts, "303")) << "not yet centralized";
    EXPECT_EQ(book.auditTexts().back(), "Imprime  Libro de Honorarios  Marzo");
    EXPECT_TRUE(matchesGolden(onlyJob(), "fee_libro_honorarios"));
}

TEST_F(FeeBooksTest, TheOpenListTakesExactlyTheReceiptsTheBookLeavesOut) {
    year();
    // What an earlier listing left on the shared toolkit does not leak into this one.
    printer.beginListing("LIBRO DE COMPRAS");
    printer.defineColumn(8, 2, "Iesp.");
    const FeeBookTotals totals = printBook(false);
    EXPECT_FALSE(printed(textsOf(onlyJob()), "Iesp."));
    EXPECT_EQ(totals.receipts, 1);
    EXPECT_EQ(totals.grand.neto, 200);
    // 200 × 10,75 % = 21,5, rounded half up to 22 when the receipt was built.
    EXPECT_EQ(totals.grand.valorIva, 22);
    EXPECT_TRUE(printed(textsOf(onlyJob()), "BOLETAS DE HONORARIOS SIN CENTRALIZAR"));
    EXPECT_EQ(book.auditTexts().back(), "Imprime  Documentos de Honorarios Sin Centralizar Marzo");
}

TEST_F(FeeBooksTest, CertificatesSummaryAndStatementGiveTheSameNumbersAndFigures) {
    year();
    const FeeFactors factors = factorsWithMarch("1,035");
    // The last argument is the number of the first certificate. The professionals are numbered
    // from it in RUT order, here 5 and 6. The leading blank of the shorter RUT is what puts it
    // before "12.345.678-5" in a text sort.
    const auto earners = readFeeYear(bd, 2024, factors, 5);
    ASSERT_EQ(earners.size(), 2u);
    const FeeEarnerYear& first = earners[0]; // " 9.876.543-3" sorts first
    const FeeEarnerYear& second = earners[1];
    EXPECT_EQ(first.rut, kOtherEarnerRut);
    EXPECT_EQ(first.certificate, 5);
    EXPECT_EQ(second.certificate, 6);
    // 50 000 × 1,035 = 51 750 and its 5 375 × 1,035 = 5 563,125.
    EXPECT_EQ(first.months[2].adjustedGross, 51750);
    EXPECT_EQ(first.totals().adjustedRetention, 5563);
    // The stored retentions: January's 1 000 withheld at 10 %, never today's rate.
    EXPECT_EQ(second.months[0].retention, 1000);
    EXPECT_EQ(second.months[0].adjustedRetention, 1012);
    // March adds every receipt of the month, centralized or not, each adjusted on its own:
    // 10 750 → 11 126,25, 65 → 67,275, 22 → 22,77.
    EXPECT_EQ(second.months[2].adjustedRetention, 11126 + 67 + 23);
    // The sum is 12 228, the figure that must turn up unchanged in the certificate, the summary
    // and the second line of the statement.
    const double secondRetention = 1012 + 11126 + 67 + 23;
    EXPECT_EQ(second.totals().adjustedRetention, secondRetention);

    // Both prints and the statement lines take the same earners vector, which already holds
    // numbers and adjusted figures. The order of these two calls fixes the indexes below: job 0
    // holds the certificates and job 1 the summary.
    printFeeCertificates(printer, 2024, factors, earners, TestBook::today());
    printFeeSummary(printer, 2024, earners);
    ASSERT_EQ(sink.jobs.size(), 2u);
    const auto certificates = textsOf(sink.jobs[0]);
    EXPECT_EQ(sink.jobs[0].pages.size(), 2u) << "one page per professional";
    EXPECT_TRUE(printed(certificates, "Certificado Nª 5"));
    EXPECT_TRUE(printed(certificates, "Certificado Nª 6"));
    EXPECT_TRUE(printed(certificates, common::formatAmount(secondRetention)));
    const auto summary = textsOf(sink.jobs[1]);
    EXPECT_TRUE(printed(summary, "5"));
    EXPECT_TRUE(printed(summary, "6"));
    EXPECT_TRUE(printed(summary, common::formatAmount(secondRetention)));
    // The summary's grand total over both professionals: 12 228 + 5 563 = 17 791.
    EXPECT_TRUE(printed(summary, common::formatAmount(secondRetention + 5563)));
    // The RUT loses its dots, dash and leading blank. Fields 5 to 16 are the marks for January to
    // December, so the second line has an X at 5 and at 7, and field 17 is the certificate number.
    EXPECT_EQ(statementLines(earners),
              (std::vector<std::string>{"98765433;5563;0;0;;;X;;;;;;;;;;5",
                                        "123456785;12228;0;0;X;;X;;;;;;;;;;6"}));
    EXPECT_TRUE(matchesGolden(sink.jobs[0], "fee_certificado"));
    EXPECT_TRUE(matchesGolden(sink.jobs[1], "fee_resumen"));
}

TEST_F(FeeBooksTest, TheStatementFileOfTheYearMatchesTheHandMadeOne) {
    year();
    // The process number in the folder name keeps test runs going on at the same time out of each
    // other's files.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tesela_dj1879_year_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "DJ1879.csv";
    writeStatementFile(file, statementLines(readFeeYear(bd, 2024, factorsWithMarch("1,035"), 5)));
    // Opened in binary so that line ends are compared as they are on disk, with no translation of
    // CRLF.
    auto bytesOf = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    const std::string expected =
        bytesOf(std::filesystem::path(TESELA_TAXDOCS_GOLDEN_DIR) / "fee_dj1879.csv");
    // A golden file that cannot be opened reads as an empty string, and an empty output would then
    // count as equal. This stops the test before that comparison.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(bytesOf(file), expected);
    std::filesystem::remove_all(folder);
}

TEST_F(FeeBooksTest, AProfessionalWithMarchOnlyHasOneMarkAtPositionSeven) {
    store(receiptOf(1, 100000, 4, kOtherEarnerRut));
    const auto earners = readFeeYear(bd, 2024, factorsWithMarch("1"), 1);
    ASSERT_EQ(earners.size(), 1u);
    std::vector<std::string> fields;
    std::stringstream line(statementLine(earners[0]));
    for (std::string field; std::getline(line, field, ';');)
        fields.push_back(field);
    // Makes sure that position 16 can be indexed below even if the line came out with fewer
    // fields.
    fields.resize(17);
    // Positions count from 1 and the marks start at 5, so month m is at position m + 4 and March
    // at 7.
    for (int position = 5; position <= 16; ++position)
        EXPECT_EQ(fields[static_cast<std::size_t>(position - 1)], position == 7 ? "X" : "")
            << "position " << position;
    for (int month = 0; month < 12; ++month)
        EXPECT_EQ(earners[0].months[static_cast<std::size_t>(month)].gross,
                  month == 2 ? 100000 : 0);
}

TEST(FeeStatementFile, IsWrittenInTheWindowsCodePageWithCrlfAfterEachLine) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("tesela_dj1879_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "DJ1879.csv";
    writeStatementFile(file, {"98765433;5563;0;0;;;X;;;;;;;;;;5", "Ñuñez;1;0;0;;;;;;;;;;;;;6"});
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // The literal is cut after \xF1 because a hex escape takes in every hex digit that follows:
    // written together, the "e" of "ez" would become part of the escape. The two bytes are Ñ and ñ
    // in the Windows code page, one byte each instead of two in UTF-8.
    EXPECT_EQ(bytes.str(), std::string("98765433;5563;0;0;;;X;;;;;;;;;;5\r\n"
                                       "\xD1u\xF1"
                                       "ez;1;0;0;;;;;;;;;;;;;6\r\n"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"DJ1879.csv"})) << "no temporary file left";
    std::filesystem::remove_all(folder);
}

TEST(FeeStatementFile, AFolderThatCannotBeWrittenLeavesNoFile) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("tesela_dj1879_ro_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The first failure is a parent folder that does not exist. The emptiness check at the end
    // also shows that the writer did not create "falta" on its own.
    EXPECT_FALSE(userErrorOf([&] {
                     writeStatementFile(folder / "falta" / "DJ1879.csv", {"1;0;0;0"});
                 }).empty());
    if (::geteuid() != 0) { // the superuser writes into read-only folders
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
        EXPECT_FALSE(
            userErrorOf([&] { writeStatementFile(folder / "DJ1879.csv", {"1;0;0;0"}); }).empty());
        // Write permission has to come back before the clean-up, since nothing can be removed from
        // inside a folder without it.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    std::filesystem::remove_all(folder);
}

} // namespace
