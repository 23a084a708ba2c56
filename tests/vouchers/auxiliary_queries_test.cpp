// The subsidiary ledger on the test book: index ranges over `Analisis`, the documents grid of
// "Analisis", the four reports on the recorded canvas (golden/auxiliary_*.txt;
// TESELA_REGENERATE_GOLDEN=1 rewrites them) and the grid's listing.
#include "output/listing/tlistadofacil.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/support/book_invariants.h"
#include "tests/support/golden.h"
#include "tests/vouchers/auxiliary_ledger_test.h"
#include "vouchers/auxiliary_analysis.h"
#include "vouchers/auxiliary_documents.h"
#include "vouchers/auxiliary_grid_print.h"
#include "vouchers/auxiliary_grid_sheet.h"
#include "vouchers/auxiliary_query.h"
#include "vouchers/auxiliary_report.h"

#include <algorithm>

using namespace tesela;
using namespace tesela::vouchers;
using namespace tesela::vouchers::testing;

namespace {

// Dates in the test book's process month, March 2024.
db::Date march(int day) {
    return TestBook::day(day);
}

// This span leaves out invoice 119 of 15/02 but takes its payment of 18/03, which is why tests
// that use it expect a balance of -100000 for that document.
const DateSpan kMarch{march(1), march(31)};

// "tipo folio/referencia" of each line read, in order.
std::vector<std::string> linesOf(const std::vector<AnalysisLine>& lines) {
    // An invoice and its payment share the reference and differ in the voucher: I1/119 is the
    // invoice line and I4/119 the line that pays it.
    std::vector<std::string> keys;
    for (const AnalysisLine& line : lines)
        keys.push_back(line.tipo + std::to_string(line.folio) + "/" + plainNumber(line.referencia));
    return keys;
}

// Texts of all pages go into one list, so a search does not depend on where a page breaks. A test
// that cares about the page asks the page itself.
std::vector<std::string> allTexts(const report::Job& job) {
    std::vector<std::string> texts;
    for (const report::Page& page : job.pages)
        for (const report::TextRun& run : page.texts())
            texts.push_back(run.text);
    return texts;
}

// Compares a whole text run, not a part of it: "100.000" is not found in "-100.000", and the
// trailing space of "I 2 04/03/2024 " counts.
bool printed(const std::vector<std::string>& texts, const std::string& wanted) {
    return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

// Googletest builds a new fixture object for each test, and the ledger is posted in the
// constructor, so a test may post further vouchers to its own book before it reads or prints.
class AuxiliaryQueries : public common::testing::PrintingFixture {
protected:
    AuxiliaryQueries() { postAuxiliaryLedger(book); }

    // The range is the only filter at this stage. Movement dates, due dates and settled documents
    // are dealt with later by analysisGrid or the report, so lines from February come back too.
    std::vector<AnalysisLine> read(const AnalysisRange& range) {
        return readAnalysisLines(book.bd(), range);
    }

    // Runs the report through to the recorded canvas and hands back the job, whose texts are
    // searched and whose layout is compared with a golden file.
    const report::Job& print(const AuxiliaryReport& report) {
        printAuxiliaryReport(book.bd(), printer, report);
        return onlyJob();
    }

    ::testing::AssertionResult matchesGolden(const report::Job& job, const std::string& name) {
        // Callers give the bare name; the directory is a macro set by the build.
        return test_support::matchesGoldenFile(
            job, std::filesystem::path(TESELA_AUXILIARY_GOLDEN_DIR) / (name + ".txt"));
    }

    // The common starting point: the whole customer account in March, with no limit on auxiliary,
    // documents or due dates. Tests narrow the returned copy before printing it.
    AuxiliaryReport customerAccountReport(AuxiliaryReportMode mode) {
        AuxiliaryReport report;
        report.mode = mode;
        report.lines = {AnalysisOrder::ByAccount, "1.01.003", "CLIENTES", {}, {}};
        report.movements = {march(1), march(31)};
        report.everyGroup = true;
        report.subtitle = accountReportSubtitle("1.01.003", "CLIENTES");
        return report;
    }

    TestBook book;
};

// The ledger set-up changes stored analysis rows with direct UPDATE statements after posting, so
// this makes sure the book is still consistent before the other results are relied on.
TEST_F(AuxiliaryQueries, TheBookKeepsItsInvariants) {
    EXPECT_TRUE(bookInvariantsHold(book));
}

// The order matters as much as the content. By account, lines sort by auxiliary before document
// number: E1/900 of 76.543.210-3 comes before T1/56 of 96.512.340-K. Within one auxiliary the
// document leads, so payment I4/119 comes before invoice I2/120.
TEST_F(AuxiliaryQueries, RangesTakeExactlyTheirLinesInIndexOrder) {
    struct Case {
        const char* what;
        AnalysisRange range;
        std::vector<std::string> lines;
    };
    // Each range gives order, account, auxiliary type, auxiliary and documents; an empty one sets
    // no limit. With the type left out, one RUT brings its customer lines and then its supplier
    // line E1/900. The last case carries quotes and an OR inside the value and must match nothing,
    // since the text is compared whole.
    const Case cases[] = {
        {"one account, every auxiliary",
         {AnalysisOrder::ByAccount, "2.01.001", "PROVEEDORES", {}, {}},
         {"E1/900", "T1/56"}},
        {"account and RUT",
         {AnalysisOrder::ByAccount, "1.01.003", "CLIENTES", kCustomer, {}},
         {"I1/119", "I4/119", "I2/120", "I5/120", "I3/121"}},
        {"first number 0: every number of the type",
         {AnalysisOrder::ByAccount, "1.01.003", "CLIENTES", kCustomer,
          documentRange("FACTURA", 0, 0)},
         {"I1/119", "I4/119", "I2/120", "I5/120", "I3/121"}},
        {"first number 120, last 0: only 120",
         {AnalysisOrder::ByAccount, "1.01.003", "CLIENTES", kCustomer,
          documentRange("FACTURA", 120, 0)},
         {"I2/120", "I5/120"}},
        {"120 to 121",
         {AnalysisOrder::ByAccount, "1.01.003", "CLIENTES", kCustomer,
          documentRange("FACTURA", 120, 121)},
         {"I2/120", "I5/120", "I3/121"}},
        {"another document type",
         {AnalysisOrder::ByAccount, "1.01.003", "CLIENTES", kCustomer,
          documentRange("BOLETA", 0, 0)},
         {}},
        {"codes equal in their first 12 characters are apart",
         {AnalysisOrder::ByAuxiliary, kStock, "CONTROL", kCodeA, {}},
         {"T1/7"}},
        {"a code with a quote is a value like any other",
         {AnalysisOrder::ByAuxiliary, {}, "CONTROL", kQuotedCode, {}},
         {"T2/9"}},
        {"one auxiliary, its accounts",
         {AnalysisOrder::ByAuxiliary, {}, "PROVEEDORES", kCustomer, {}},
         {"E1/900"}},
        {"a RUT under every auxiliary type",
         {AnalysisOrder::ByAuxiliary, {}, {}, kCustomer, {}},
         {"I1/119", "I4/119", "I2/120", "I5/120", "I3/121", "E1/900"}},
        {"a quoted code under every auxiliary type",
         {AnalysisOrder::ByAuxiliary, {}, {}, kQuotedCode, {}},
         {"T2/9"}},
        {"nothing of a RUT that has no lines",
         {AnalysisOrder::ByAuxiliary, {}, {}, "1' OR '1'='1", {}},
         {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(linesOf(read(c.range)), c.lines) << c.what;
}

TEST_F(AuxiliaryQueries, DocumentRangeBounds) {
    struct Case {
        // upTo is the upper bound expected after the zero rules have been applied.
        double first, last, upTo;
    };
    // A first number of 0 opens the range to 999999999 even when a last number is given, as 0 to
    // 50 shows. A last number of 0 after a real first one means that single document, so 120 and 0
    // give 120 to 120.
    for (const Case& c :
         {Case{0, 0, 999999999}, Case{0, 50, 999999999}, Case{120, 0, 120}, Case{120, 130, 130}}) {
        const DocumentRange range = documentRange("FACTURA", c.first, c.last);
        EXPECT_EQ(range.first, c.first);
        EXPECT_EQ(range.last, c.upTo) << c.first << " " << c.last;
    }
}

TEST_F(AuxiliaryQueries, ASettledDocumentLeavesTheGridUnlessPaidOnesAreAsked) {
    const auto lines = read({AnalysisOrder::ByAccount, "1.01.003", "CLIENTES", kCustomer, {}});
    // The options are the movement span, the due-date span, empty for no limit, and whether
    // settled documents are shown. Settled is judged on the lines inside the movement span: 120
    // has 500000 - 500000 = 0 and drops out, while 119 has only its payment and stays.
    const auto open = analysisGrid(lines, {kMarch, {}, false});
    const auto all = analysisGrid(lines, {kMarch, {}, true});

    // March only: invoice 119 shows its payment alone and a negative balance; 120 is settled.
    ASSERT_EQ(open.size(), 4u);
    EXPECT_EQ(open[0].tipo, "FACTURA");
    // With the invoice line outside the span, the document shows the date of its first line inside
    // it, here the payment of 18/03.
    EXPECT_EQ(open[0].documento, "119 18/03/2024 0  18/03/2024");
    EXPECT_EQ(open[0].comprobante, "I 4 18/03/2024 ");
    EXPECT_EQ(open[0].saldo, -100000);
    // The set-up moved only this invoice's due date, to 10/04; 119 and 120 show their voucher's
    // own date as due date.
    EXPECT_EQ(open[1].documento, "121 10/03/2024 0  10/04/2024");
    EXPECT_EQ(open[1].saldo, 300000);
    EXPECT_FALSE(open[2].saldo) << "a blank row before the total";
    EXPECT_EQ(open[3].descripcion, "T O T A L");
    // -100000 for 119 plus 300000 for 121.
    EXPECT_EQ(open[3].saldo, 200000);
    // The total belongs to no voucher, so code that goes from a row to its voucher must check for
    // an empty one.
    EXPECT_FALSE(open[3].voucher);

    // Six rows: the payment of 119, two lines of 120, invoice 121, the blank row and the total.
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[1].documento, "120 04/03/2024 0  04/03/2024");
    EXPECT_EQ(all[1].saldo, 500000);
    EXPECT_EQ(all[2].tipo, "") << "the second row of a document leaves type and number";
    // The balance runs within a document: 500000 after the invoice, 0 after its payment.
    EXPECT_EQ(all[2].saldo, 0);
    // A settled document adds zero, so hiding it cannot change the total.
    EXPECT_EQ(all[5].saldo, open[3].saldo) << "the total is the same either way";
}

TEST_F(AuxiliaryQueries, GridRowsKeepTheVoucherAndHonourTheDueDates) {
    const auto lines = read({AnalysisOrder::ByAccount, "1.01.003", "CLIENTES", kCustomer, {}});
    // From January on, invoice 119 comes with its payment. Seven rows follow: two for 119, two for
    // 120, one for 121, the blank row and the total.
    const auto whole = analysisGrid(lines, {{*db::Date::make(2024, 1, 1), march(31)}, {}, true});
    ASSERT_EQ(whole.size(), 7u);
    // The key holds date, folio and type of the row's own voucher, so the two rows of invoice 119
    // lead to different vouchers, I 1 and I 4.
    EXPECT_EQ(whole[0].voucher, (VoucherKey{*db::Date::make(2024, 2, 15), 1, "I"}));
    EXPECT_EQ(whole[1].voucher, (VoucherKey{march(18), 4, "I"}));
    EXPECT_EQ(whole[0].saldo, 100000);
    EXPECT_EQ(whole[1].saldo, 0);

    const DateSpan april{*db::Date::make(2024, 4, 1), *db::Date::make(2024, 4, 30)};
    // Both spans apply together: the movement must fall in March and the document must be due in
    // April. Only invoice 121 meets both, leaving its row, the blank one and the total.
    const auto due = analysisGrid(lines, {kMarch, april, false});
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0].comprobante, "I 3 10/03/2024 ");
    EXPECT_EQ(due[2].saldo, 300000);
}

TEST_F(AuxiliaryQueries, TitlesOfBothPages) {
    // The two pages swap title and subtitle, and their labels differ in wording and in the space
    // before the colon. The comparison is exact, so these texts cannot be merged into one.
    const GridTitles account = accountPageTitles("1.01.003", "CLIENTES", kCustomer, "FERRETERIA");
    EXPECT_EQ(account.title, "Cuenta Nº : 1.01.003   CLIENTES");
    EXPECT_EQ(account.subtitle, "Auxiliar Nº: 76.543.210-3   FERRETERIA");
    const GridTitles auxiliary =
        auxiliaryPageTitles(kCustomer, "FERRETERIA", "1.01.003", "CLIENTES");
    EXPECT_EQ(auxiliary.title, "Auxiliar Nº : 76.543.210-3   FERRETERIA");
    EXPECT_EQ(auxiliary.subtitle, "Cuenta Contable : 1.01.003   CLIENTES");
    const DateSpan april{*db::Date::make(2024, 4, 1), *db::Date::make(2024, 4, 30)};
    EXPECT_EQ(auxiliaryReportTitle(AuxiliaryReportMode::AuxiliaryBalances, april),
              "SALDOS DE MOVIMIENTOS DE AUXILIARES  VENCIMIENTOS  desde 01/04/2024 al 30/04/2024");
    // A span of a single day prints that date alone, without "desde" and "al".
    EXPECT_EQ(
        auxiliaryReportTitle(AuxiliaryReportMode::AccountBalances, DateSpan{march(5), march(5)}),
        "MAYOR DE AUXILIARES  VENCIMIENTOS  05/03/2024");
    // A detail report leaves the due dates out of its title even when a span is passed in.
    EXPECT_EQ(auxiliaryReportTitle(AuxiliaryReportMode::AccountDetail, april),
              "MAYOR ANALITICO DE AUXILIARES");
}

TEST_F(AuxiliaryQueries, DetailsPrintEveryMovementAndATotalPerAuxiliary) {
    // The four March movements are I 4, I 2, I 5 and I 3. Settled invoice 120 prints both its
    // lines here, unlike in the balances report, and I 1 of February stays out.
    const report::Job& job = print(customerAccountReport(AuxiliaryReportMode::AuxiliaryDetail));
    const auto texts = allTexts(job);
    EXPECT_TRUE(printed(texts, "AUXILIAR : 76.543.210-3   FERRETERIA EL PERNO"));
    EXPECT_TRUE(printed(texts, "I 2 04/03/2024 "));
    EXPECT_TRUE(printed(texts, "I 5 20/03/2024 "));
    EXPECT_TRUE(printed(texts, "Total Auxiliar "));
    EXPECT_TRUE(printed(texts, "Saldo Final Auxiliares "));
    EXPECT_TRUE(printed(texts, "Cantidad de Movimientos = 4"));
    EXPECT_TRUE(printed(texts, "Debe")) << "every detail report titles its amounts";
    EXPECT_FALSE(printed(texts, "Cantidad y Saldo")) << "customers keep no quantity";
    // Printing also leaves an entry in the audit log; it must be the latest one and name the
    // report and its account.
    EXPECT_EQ(book.auditTexts().back(),
              "Imprime  ANALISIS DE AUXILIARES  Cuenta Nº : 1.01.003   CLIENTES");
    EXPECT_TRUE(matchesGolden(job, "auxiliary_analisis"));
}

TEST_F(AuxiliaryQueries, BalancesSkipSettledDocumentsAndSettledAuxiliaries) {
    // Only the settled invoice 120 in range: no balance line and no group total.
    AuxiliaryReport settled = customerAccountReport(AuxiliaryReportMode::AuxiliaryBalances);
    // Narrowing to document 120 leaves a group whose only document nets to zero.
    settled.lines.auxiliar = kCustomer;
    settled.lines.documents = documentRange("FACTURA", 120, 0);
    // With everyGroup off, the heading and total of such a group must vanish too, while the
    // closing count still prints, as 0.
    settled.everyGroup = false;
    const auto settledTexts = allTexts(print(settled));
    EXPECT_FALSE(printed(settledTexts, "I 2 04/03/2024 "));
    EXPECT_FALSE(printed(settledTexts, "Total Auxiliar "));
    EXPECT_FALSE(printed(settledTexts, "AUXILIAR : 76.543.210-3   FERRETERIA EL PERNO"));
    EXPECT_TRUE(printed(settledTexts, "Cantidad de Movimientos = 0"));
}

TEST_F(AuxiliaryQueries, BalancesPrintOneLinePerOpenDocument) {
    // Here the count is of printed document lines, not of movements: 119 and 121 make 2, where the
    // detail report of the same range counts 4. The group balance is -100000 + 300000 = 200000.
    const report::Job& job = print(customerAccountReport(AuxiliaryReportMode::AuxiliaryBalances));
    const auto texts = allTexts(job);
    EXPECT_TRUE(printed(texts, "I 4 18/03/2024 ")) << "119 paid this month: its payment";
    EXPECT_TRUE(printed(texts, "I 3 10/03/2024 "));
    EXPECT_FALSE(printed(texts, "I 2 04/03/2024 ")) << "120 is settled";
    EXPECT_TRUE(printed(texts, "-100.000"));
    EXPECT_TRUE(printed(texts, "200.000")) << "the group and final balance";
    // Balances print one figure for each document, so the debit heading of the detail reports must
    // be absent.
    EXPECT_FALSE(printed(texts, "Debe"));
    EXPECT_TRUE(printed(texts, "Cantidad de Movimientos = 2"));
    EXPECT_TRUE(matchesGolden(job, "auxiliary_saldos"));
}

TEST_F(AuxiliaryQueries, BalancesWithDueDatesTakeOnlyDocumentsFallingDue) {
    AuxiliaryReport report = customerAccountReport(AuxiliaryReportMode::AuxiliaryBalances);
    // The movement span stays on March. Invoice 119, due on 18/03 by its payment line, falls
    // outside April and leaves the report although its balance is open.
    report.dueDates = DateSpan{*db::Date::make(2024, 4, 1), *db::Date::make(2024, 4, 30)};
    const auto texts = allTexts(print(report));
    EXPECT_TRUE(printed(texts, "I 3 10/03/2024 "));
    EXPECT_FALSE(printed(texts, "I 4 18/03/2024 "));
    EXPECT_TRUE(printed(texts, "SALDOS DE MOVIMIENTOS DE AUXILIARES  VENCIMIENTOS  desde "
                               "01/04/2024 al 30/04/2024"));
}

TEST_F(AuxiliaryQueries, DocumentsWhoseTypeAndNumberRunTogetherAreTwoDocuments) {
    // "FAC" 11 and "FAC1" 1 read alike once type and number are joined.
    (void)book.postVoucher({"T",
                            3,
                            25,
                            "Cruce de documentos",
                            {analysed(credit("2.01.001", 1000), kSupplier, 11, "FAC"),
                             analysed(debit("2.01.001", 1000), kSupplier, 1, "FAC1")}});
    const auto lines = read({AnalysisOrder::ByAccount, "2.01.001", "PROVEEDORES", kSupplier, {}});
    const auto grid = analysisGrid(lines, {kMarch, {}, false});
    // Two rows for the new documents, one for FACTURA 56, then the blank row and the total.
    ASSERT_EQ(grid.size(), 5u);
    EXPECT_EQ(grid[0].tipo, "FAC");
    EXPECT_EQ(grid[1].tipo, "FAC1");

    AuxiliaryReport report;
    report.mode = AuxiliaryReportMode::AuxiliaryBalances;
    report.lines = {AnalysisOrder::ByAccount, "2.01.001", "PROVEEDORES", kSupplier, {}};
    report.movements = kMarch;
    report.subtitle = accountReportSubtitle("2.01.001", "PROVEEDORES");
    const auto texts = allTexts(print(report));
    // Credits count as negative, so FAC 11 shows -1.000 and FAC1 1 shows 1.000.
    EXPECT_TRUE(printed(texts, "-1.000"));
    EXPECT_TRUE(printed(texts, "1.000"));
    // FAC 11, FAC1 1 and the open FACTURA 56 each print one line.
    EXPECT_TRUE(printed(texts, "Cantidad de Movimientos = 3"));
}

TEST_F(AuxiliaryQueries, ControlCodesEqualInTheirFirstTwelveCharactersAreTwoGroups) {
    AuxiliaryReport report;
    report.mode = AuxiliaryReportMode::AuxiliaryDetail;
    // No auxiliary is set, so all three stock codes come back in one read and the report itself
    // has to notice where one code ends and the next begins.
    report.lines = {AnalysisOrder::ByAccount, kStock, "CONTROL", {}, {}};
    report.movements = kMarch;
    report.everyGroup = true;
    report.subtitle = accountReportSubtitle(kStock, "EXISTENCIAS");
    const report::Job& job = print(report);
    const auto texts = allTexts(job);
    EXPECT_TRUE(printed(texts, "AUXILIAR : PRODUCTO-0001-A   TORNILLOS"));
    EXPECT_TRUE(printed(texts, "AUXILIAR : PRODUCTO-0001-B   TUERCAS"));
    EXPECT_TRUE(printed(texts, "AUXILIAR : O'HIGGINS-1   PERNOS"));
    EXPECT_TRUE(printed(texts, "Cantidad y Saldo"));
    // The run holds the line's quantity and then the running quantity. Had the second code been
    // merged into the first, its line would read "5   15".
    EXPECT_TRUE(printed(texts, "10   10"));
    EXPECT_TRUE(printed(texts, "5   5")) << "the running quantity restarts with the group";
    EXPECT_TRUE(matchesGolden(job, "auxiliary_control"));
}

TEST_F(AuxiliaryQueries, DetailByAuxiliaryPutsBothTypesOfARutUnderOneAuxiliary) {
    AuxiliaryReport report;
    report.mode = AuxiliaryReportMode::AccountDetail;
    // Neither account nor auxiliary type is given, so the RUT's customer and supplier lines arrive
    // together and the report groups them by account.
    report.lines = {AnalysisOrder::ByAuxiliary, {}, {}, kCustomer, {}};
    report.movements = kMarch;
    report.everyGroup = true;
    report.subtitle = auxiliaryReportSubtitle(kCustomer, "FERRETERIA EL PERNO");
    const report::Job& job = print(report);
    const auto texts = allTexts(job);
    EXPECT_TRUE(printed(texts, "Cuenta Contable : 1.01.003   CLIENTES"));
    EXPECT_TRUE(printed(texts, "Cuenta Contable : 2.01.001   PROVEEDORES"));
    EXPECT_TRUE(printed(texts, "Total Cuenta Contable "));
    EXPECT_TRUE(printed(texts, "Saldo Final Cuenta Contable "));
    EXPECT_TRUE(printed(texts, "Haber")) << "the titles of a detail report";
    EXPECT_TRUE(matchesGolden(job, "auxiliary_mayor_analitico"));
}

TEST_F(AuxiliaryQueries, AccountBalancesOfOneAuxiliary) {
    AuxiliaryReport report;
    report.mode = AuxiliaryReportMode::AccountBalances;
    report.lines = {AnalysisOrder::ByAuxiliary, {}, {}, kCustomer, {}};
    // The span starts in January, so invoice 119 is seen with its payment and nets to zero. Over
    // March alone the same document would print as -100.000.
    report.movements = {*db::Date::make(2024, 1, 1), march(31)};
    report.everyGroup = true;
    report.subtitle = auxiliaryReportSubtitle(kCustomer, "FERRETERIA EL PERNO");
    const report::Job& job = print(report);
    const auto texts = allTexts(job);
    EXPECT_FALSE(printed(texts, "I 1 15/02/2024 ")) << "119 is settled over the whole range";
    EXPECT_TRUE(printed(texts, "I 3 10/03/2024 "));
    EXPECT_TRUE(printed(texts, "E 1 22/03/2024 "));
    // Supplier invoice 900 is a credit of 70000 and so shows as a negative balance.
    EXPECT_TRUE(printed(texts, "-70.000"));
    EXPECT_TRUE(matchesGolden(job, "auxiliary_mayor"));
}

TEST_F(AuxiliaryQueries, APageBreakInsideAGroupRepeatsItsHeading) {
    // Thirty invoices are enough to fill the first page. The day stays within 1 to 28: folio 27
    // gives 28, folio 28 starts again at 1, and folio 39 gives 12. The references 1010 to 1039
    // stay clear of the ledger's own invoices.
    for (int folio = 10; folio < 40; ++folio)
        (void)book.postVoucher({"I",
                                folio,
                                1 + folio % 28,
                                "Factura " + std::to_string(folio),
                                {analysed(debit("1.01.003", 1000), kCustomer, 1000 + folio),
                                 credit("4.01.001", 1000)}});
    const report::Job& job = print(customerAccountReport(AuxiliaryReportMode::AuxiliaryDetail));
    // Fatal on purpose, because the checks below index the second page.
    ASSERT_GE(job.pages.size(), 2u);
    EXPECT_TRUE(
        job.pages[1].findText("AUXILIAR : 76.543.210-3   FERRETERIA EL PERNO  ( Continuación ) "));
    EXPECT_TRUE(job.pages[1].findText("Desde 01/03/2024 al 31/03/2024"));
    // The 30 new invoice lines plus the 4 March movements of the ledger.
    EXPECT_TRUE(job.pages.back().findText("Cantidad de Movimientos = 34"));
}

TEST_F(AuxiliaryQueries, TheUserMayStopAReport) {
    // Has to be set before printing starts, since the report consults the progress while it runs.
    progress.stopAtStep = 2;
    const auto texts = allTexts(print(customerAccountReport(AuxiliaryReportMode::AuxiliaryDetail)));
    // A stopped report says so on paper and leaves out the final balance, which would be
    // incomplete. The document must still be closed, or the printer would be left with one open.
    EXPECT_TRUE(printed(texts, std::string(common::LinePrinter::kInterrupted)));
    EXPECT_FALSE(printed(texts, "Saldo Final Auxiliares "));
    EXPECT_FALSE(printer.documentOpen());
}

TEST_F(AuxiliaryQueries, TheGridPrintsItsRows) {
    const auto lines = read({AnalysisOrder::ByAccount, "1.01.003", "CLIENTES", kCustomer, {}});
    output::Tlistadofacil listing(printer);
    // The listing takes its print date and time from this clock; a fixed stamp keeps the golden
    // file the same on every run, so it must be set before the grid is printed.
    listing.setClock([] {
        return common::PrintStamp{*db::Date::make(2024, 3, 5), db::Time{14, 30, 5}};
    });
    // Settled documents are included, so the golden file also covers a document that spans two
    // rows.
    printAnalysisGrid(listing,
                      accountPageTitles("1.01.003", "CLIENTES", kCustomer, "FERRETERIA EL PERNO"),
                      kMarch, analysisGrid(lines, {kMarch, {}, true}));
    const report::Job& job = onlyJob();
    const auto texts = allTexts(job);
    EXPECT_TRUE(printed(texts, "01/03/2024  al   31/03/2024"));
    EXPECT_TRUE(printed(texts, "T O T A L"));
    EXPECT_TRUE(printed(texts, "-100.000"));
    EXPECT_TRUE(matchesGolden(job, "auxiliary_grid"));
}

TEST_F(AuxiliaryQueries, TheGridSheetHasTheRowsWithFigures) {
    const auto lines = read({AnalysisOrder::ByAccount, "1.01.003", "CLIENTES", kCustomer, {}});
    const common::StringGrid sheet = analysisGridSheet(analysisGrid(lines, {kMarch, {}, false}));
    // One heading row, the payment of 119, invoice 121, the blank row and the total.
    ASSERT_EQ(sheet.size(), 5u);
    EXPECT_EQ(sheet[0][1], "Documento - Vencimiento");
    // Sheet figures are plain digits, "-100000" where the printed listing has "-100.000". Debit
    // and credit stand in separate columns before the balance.
    EXPECT_EQ(sheet[1], (std::vector<std::string>{"FACTURA", "119 18/03/2024 0  18/03/2024",
                                                  "I 4 18/03/2024 ", "Pago factura 119", "0",
                                                  "100000", "-100000"}));
    EXPECT_EQ(sheet[3], (std::vector<std::string>(7, "")));
    // The total row fills only the balance; its debit and credit cells stay empty.
    EXPECT_EQ(sheet[4], (std::vector<std::string>{"", "", "", "T O T A L", "", "", "200000"}));
}

// No book or printer is needed: these functions turn what the user has chosen on a page into a
// report, or into nothing when a needed choice is missing.
TEST(AuxiliaryQueryChoices, EachButtonTakesTheRangeOfItsChoices) {
    const AuxiliaryAccount customers{"1.01.003", "CLIENTES", "CLIENTES"};
    const Auxiliary customer{kCustomer, "FERRETERIA EL PERNO"};
    const DocumentRange only120 = documentRange("FACTURA", 120, 0);
    auto options = [&](bool everyOne, bool documents) {
        QueryOptions o;
        o.movements = kMarch;
        // The flag follows the page: every auxiliary on the account page, every account on the
        // auxiliary page.
        o.everyOne = everyOne;
        if (documents)
            o.documents = only120;
        return o;
    };
    using M = AuxiliaryReportMode;
    struct Case {
        const char* what;
        std::optional<AuxiliaryReport> report;
        std::optional<AnalysisRange> lines; // nothing: the button does nothing
    };
    // On the account page the document range reaches the balances but not the details. On the
    // auxiliary page a final true drops the auxiliary type from the range, so one RUT is read
    // under all its types; that variant gives no report unless every account is chosen.
    const Case cases[] = {
        {"Detalles without an account",
         accountPageReport({{}, customer, options(true, false)}, M::AuxiliaryDetail),
         {}},
        {"Detalles of every auxiliary",
         accountPageReport({customers, customer, options(true, false)}, M::AuxiliaryDetail),
         AnalysisRange{AnalysisOrder::ByAccount, "1.01.003", "CLIENTES", {}, {}}},
        {"Detalles of one auxiliary ignores the documents",
         accountPageReport({customers, customer, options(false, true)}, M::AuxiliaryDetail),
         AnalysisRange{AnalysisOrder::ByAccount, "1.01.003", "CLIENTES", kCustomer, {}}},
        {"Saldos of one auxiliary with documents",
         accountPageReport({customers, customer, options(false, true)}, M::AuxiliaryBalances),
         AnalysisRange{AnalysisOrder::ByAccount, "1.01.003", "CLIENTES", kCustomer, only120}},
        {"auxiliary page without an auxiliary",
         auxiliaryPageReport({"CLIENTES", {}, customers, options(true, false)}, M::AccountDetail),
         {}},
        {"every account of the auxiliary",
         auxiliaryPageReport({"CLIENTES", customer, customers, options(true, false)},
                             M::AccountDetail),
         AnalysisRange{AnalysisOrder::ByAuxiliary, {}, "CLIENTES", kCustomer, {}}},
        {"one account, documents",
         auxiliaryPageReport({"CLIENTES", customer, customers, options(false, true)},
                             M::AccountBalances),
         AnalysisRange{AnalysisOrder::ByAuxiliary, "1.01.003", "CLIENTES", kCustomer, only120}},
        {"Detalle x Auxiliar: the RUT under every type",
         auxiliaryPageReport({"CLIENTES", customer, customers, options(true, false)},
                             M::AccountDetail, true),
         AnalysisRange{AnalysisOrder::ByAuxiliary, {}, {}, kCustomer, {}}},
        {"Saldo x Auxiliar needs every account",
         auxiliaryPageReport({"CLIENTES", customer, customers, options(false, false)},
                             M::AccountBalances, true),
         {}},
    };
    // Flattens a range into one line so that a failure shows which field differs. An unset field
    // becomes "-", and document 120 alone ends the line as "FACTURA120-120".
    auto text = [](const AnalysisRange& r) {
        return std::to_string(static_cast<int>(r.order)) + "|" + r.cuenta.value_or("-") + "|" +
               r.tipoAuxiliar.value_or("-") + "|" + r.auxiliar.value_or("-") + "|" +
               (r.documents ? r.documents->tipoReferencia + plainNumber(r.documents->first) + "-" +
                                  plainNumber(r.documents->last)
                            : "-");
    };
    for (const Case& c : cases) {
        // Stops the test on a mismatch, so both optionals are known to hold a value when they are
        // read below.
        ASSERT_EQ(c.report.has_value(), c.lines.has_value()) << c.what;
        if (c.report) {
            EXPECT_EQ(text(c.report->lines), text(*c.lines)) << c.what;
        }
    }
    // Dereferenced without a check because the same choices were shown above to give a report.
    const auto subtitle =
        auxiliaryPageReport({"CLIENTES", customer, customers, options(true, false)},
                            M::AccountDetail)
            ->subtitle;
    EXPECT_EQ(subtitle, "Auxiliar  : 76.543.210-3   FERRETERIA EL PERNO");
}

TEST(AuxiliaryQueryChoices, PagesStartOnTheProcessMonth) {
    const common::ProcessPeriod march2024(2024, 3);
    // When today lies in the process month, movements run from the first day to today, and the due
    // dates are today alone.
    const QueryDates sameMonth = defaultQueryDates(march2024, march(15));
    EXPECT_EQ(sameMonth.movements.from, march(1));
    EXPECT_EQ(sameMonth.movements.to, march(15));
    EXPECT_EQ(sameMonth.dueDates.from, march(15));
    EXPECT_EQ(sameMonth.dueDates.to, march(15));
    // On 2 April the process month is already over, so both spans cover the whole of March, 1 to
    // 31.
    const QueryDates otherMonth = defaultQueryDates(march2024, *db::Date::make(2024, 4, 2));
    EXPECT_EQ(otherMonth.movements.to, march(31));
    EXPECT_EQ(otherMonth.dueDates.from, march(1));
    EXPECT_EQ(otherMonth.dueDates.to, march(31));
}

} // namespace
