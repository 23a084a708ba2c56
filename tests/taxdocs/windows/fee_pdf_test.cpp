// The fee book and a certificate measured with Qt's fonts and replayed to PDF, as "Guardar PDF"
// of the preview does: every text stays inside the page. TESELA_SCREENSHOTS=<folder> keeps the
// PDFs there for a look.
#include "platform/report/job_sink.h"
#include "platform/report/pdf_export.h"
#include "platform/report/qt_font_metrics.h"
#include "platform/report/report_printer.h"
#include "taxdocs/fee_annual.h"
#include "taxdocs/fee_book.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/taxdocs/fee_fixture.h"

#include <QString>
#include <fstream>
#include <memory>

using namespace tesela;
using namespace tesela::taxdocs;
using namespace tesela::taxdocs::testing;

namespace {

// Lays out the fee book and a fee certificate with real font widths, checks that the texts fit
// across the page and writes both jobs as PDF files. The constructor stores and centralizes two
// receipts; the printer sends its listings through engine into previews, where the test picks the
// finished jobs up in printing order. The same metrics object serves the layout and the check, so
// both measure a text alike.
class FeePdfTest : public ::testing::Test, public FeeBookFixture {
protected:
    // The receipts differ in fee earner and in kind, so both can carry correlative 1. Each is
    // stored before it is centralized, because centralize finds it by its key.
    FeePdfTest()
        : metrics(std::make_shared<report::QtFontMetrics>()), engine(metrics, previews),
          printer(engine, progress, common::PrinterSettings{}) {
        printer.setCompany(common::testing::sampleCompany());
        FeeReceipt a = receiptOf(301, 1250000, 4);
        a.correlativo = 1;
        FeeReceipt b = receiptOf(302, 480000, 6, kOtherEarnerRut, "BOLETAS");
        b.correlativo = 1;
        for (const FeeReceipt& r : {a, b}) {
            store(r);
            centralize(r.key());
        }
    }

    // Every text run ends inside the page.
    ::testing::AssertionResult insideThePage(const report::Job& job) {
        for (const report::Page& page : job.pages)
            for (const report::TextRun& run : page.texts()) {
                const double end = run.x + metrics->textWidth(run.font, run.text);
                // Only the horizontal extent is checked; a text that ends exactly at the page
                // width still fits. The first one outside ends the search and is named in the
                // failure.
                if (run.x < 0 || end > page.width())
                    return ::testing::AssertionFailure()
                           << "\"" << run.text << "\" runs from " << run.x << " to " << end;
            }
        return ::testing::AssertionSuccess();
    }

    void savePdf(const report::Job& job, const std::string& name) {
        const QString keep = qEnvironmentVariable("TESELA_SCREENSHOTS");
        const auto pdf =
            keep.isEmpty() ? folder / name : std::filesystem::path(keep.toStdString()) / name;
        report::renderJobToPdf(job, pdf);
        std::ifstream in(pdf, std::ios::binary);
        // Starts as five zero bytes, so a PDF that is missing or too short fails the comparison
        // below.
        std::string head(5, '\0');
        in.read(head.data(), 5);
        EXPECT_EQ(head, "%PDF-");
    }

    // Members are built in the order declared: previews and metrics must precede engine, and
    // engine and progress must precede printer.
    report::JobCollector previews;
    std::shared_ptr<report::QtFontMetrics> metrics;
    report::ReportPrinter engine;
    common::testing::ScriptedProgress progress;
    common::LinePrinter printer;
    test_support::TempFolder folder;
};

TEST_F(FeePdfTest, TheFeeBookAndACertificateFitTheirPagesAndSaveAsPdf) {
    const FeeBookRequest request{true, 2024, 3, "10,75"};
    printFeeBook(printer, request, readFeeBookLines(bd, request), nullptr);
    // One factor per month, as text with a decimal comma; index 2 is March, the month of the
    // receipts.
    std::array<std::string, 12> texts;
    texts.fill("1,004");
    texts[2] = "1,035";
    const FeeFactors factors = feeFactorsOf(texts, kCertificateFactorsMessage);
    printFeeCertificates(printer, 2024, factors, readFeeYear(bd, 2024, factors, 1),
                         TestBook::today());
    // The book was printed first, so it is job 0 and the certificates are job 1.
    ASSERT_EQ(previews.jobs.size(), 2u);
    EXPECT_TRUE(insideThePage(previews.jobs[0]));
    EXPECT_TRUE(insideThePage(previews.jobs[1]));
    savePdf(previews.jobs[0], "libro_honorarios.pdf");
    savePdf(previews.jobs[1], "certificado_honorarios.pdf");
}

} // namespace
