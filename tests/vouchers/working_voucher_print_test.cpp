// The printed working voucher and the signature block of balances.
#include "common/printing/line_printer.h"
#include "platform/report/job_sink.h"
#include "platform/report/report_printer.h"
#include "tests/support/book_fixture.h"
#include "vouchers/working_voucher_print.h"

using namespace tesela;
using namespace tesela::vouchers;
using namespace tesela::store;
using namespace tesela::store::testing;

// Prints into memory instead of on paper: the line printer draws through the report engine, which
// hands finished jobs to the sink, where tests look up text and compare positions. The fixed-width
// metrics keep text widths independent of the fonts installed.
class PrintedForms : public BookTest {
protected:
    PrintedForms()
        : engine(std::make_shared<report::FixedFontMetrics>(6.0), sink),
          printer(engine, progress, common::PrinterSettings{}) {
        printer.setCompany({"COMERCIAL LOS ANDES LTDA.", "76.111.222-3", "FERRETERIA",
                            "Av. Matta 1234", "Santiago", "", ""});
    }

    // Throws when the text is absent, so the test fails naming it instead of following a null
    // pointer. The reference points into the page and holds only while the collected job stays
    // unchanged.
    const report::TextRun& drawn(const report::Page& page, const std::string& text) {
        const report::TextRun* run = page.findText(text);
        if (run == nullptr)
            throw std::runtime_error("not drawn: " + text);
        return *run;
    }

    // Members are built in this order, and each later one takes earlier ones: engine needs sink,
    // and printer needs engine and progress. Reordering them would pass objects not yet
    // constructed.
    report::JobCollector sink;
    report::ReportPrinter engine;
    common::SilentProgress progress;
    common::LinePrinter printer;
};

TEST_F(PrintedForms, WorkingVoucherListsItsLinesWithAccountNamesAndTotals) {
    LineSpec expense = debit("3.01.001", 1500000);
    expense.costCentre = kCostCentre;
    expense.document = "FA 120";
    book.writeWorkingVoucher({"E", 44, 20, "Pago luz", {expense, credit("1.01.001", 1500000)}});
    printWorkingVoucher(bd, printer);

    ASSERT_EQ(sink.jobs.size(), 1u);
    ASSERT_EQ(sink.jobs.front().pages.size(), 1u);
    const report::Page& page = sink.jobs.front().pages.front();
    const auto& title = drawn(page, "C O M P R O B A N T E  C O N T A B L E");
    const auto& description = drawn(page, "Pago luz");
    const auto& folio = drawn(page, "Folio : 44");
    const auto& fecha = drawn(page, "Fecha : 20/03/2024");
    // A larger y is lower on the page, so these checks read as title, then description, then
    // folio.
    EXPECT_LT(title.y, description.y);
    EXPECT_LT(description.y, folio.y);
    EXPECT_EQ(folio.x, fecha.x);
    EXPECT_GT(fecha.y, folio.y);

    const auto& account = drawn(page, "3.01.001  GASTOS GENERALES");
    // An equal y means the same printed row; the leading spaces are part of the text searched for.
    EXPECT_EQ(drawn(page, "  FA 120").y, account.y);
    EXPECT_EQ(drawn(page, kCostCentre).y, account.y);
    const auto& cash = drawn(page, "1.01.001  CAJA");
    EXPECT_GT(cash.y, account.y);
    const auto& total = drawn(page, "TOTAL ");
    EXPECT_GT(total.y, cash.y);
    int amounts = 0;
    for (const report::TextRun& run : page.texts())
        if (run.text == "1.500.000")
            ++amounts;
    // The debit of 3.01.001, the credit of 1.01.001 and the total of each column all print
    // 1.500.000, which makes four.
    EXPECT_EQ(amounts, 4) << "two lines and two totals";
    for (const char* heading : {"Cuenta Contable", "Detalle", "  Doc.", "C.Costo", "Debe", "Haber"})
        EXPECT_NE(page.findText(heading), nullptr) << heading;
}

TEST_F(PrintedForms, LongVouchersBreakPagesAndRepeatTheHeading) {
    VoucherSpec voucher{"T", 3, 4, "Traspaso largo", {}};
    // Even lines debit 10 and odd ones credit 10, so 40 lines give 200 on each side and the
    // voucher balances.
    for (int i = 0; i < 40; ++i)
        voucher.lines.push_back(i % 2 == 0 ? debit("1.01.001", 10) : credit("1.02.001", 10));
    book.writeWorkingVoucher(voucher);
    printWorkingVoucher(bd, printer);
    const auto& pages = sink.jobs.front().pages;
    // Only a lower bound, so a change in line spacing does not break the test as long as the
    // voucher still overflows one page.
    ASSERT_GE(pages.size(), 2u);
    for (const report::Page& page : pages) {
        EXPECT_NE(page.findText("Folio : 3"), nullptr);
        EXPECT_NE(page.findText("Cuenta Contable"), nullptr);
    }
    EXPECT_NE(pages.back().findText("TOTAL "), nullptr);
}

TEST_F(PrintedForms, SignatureBlockNamesRepresentativeAndAccountantInTwoColumns) {
    db::Table& companies = bd.Empresas();
    // Puts the table on a company record before it is handed to signatoriesOf.
    companies.first();
    printer.beginListing("BALANCE");
    printer.openDocument();
    printer.newPage();
    printSignatureBlock(printer, signatoriesOf(companies));
    // The document has to be closed before the job is read from the sink below.
    printer.closeDocument();

    const report::Page& page = sink.jobs.front().pages.front();
    const double left = printer.leftMargin();
    const double middle = printer.pageWidth() / 2.0;
    const auto& text = drawn(page, "El presente Balance y los informes adjuntos han sido "
                                   "confeccionado de acuerdo a los datos entregados por el "
                                   "contribuyente.");
    const auto& representative = drawn(page, "Juan Pérez Soto");
    const auto& accountant = drawn(page, "María González");
    EXPECT_EQ(text.x, left);
    EXPECT_EQ(representative.x, left);
    EXPECT_EQ(accountant.x, middle);
    EXPECT_EQ(representative.y, accountant.y);
    EXPECT_EQ(drawn(page, "Rut Representante Legal : 12.345.678-5").x, left);
    // The two spaces before the number are part of the expected text.
    EXPECT_EQ(drawn(page, "Rut Contador :  9.876.543-3").x, middle);
    EXPECT_GT(representative.y, text.y);
}
