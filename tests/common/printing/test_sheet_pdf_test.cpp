// The test sheet drawn with real font metrics and written to PDF headless.
#include "common/printing/test_sheet.h"
#include "platform/report/pdf_export.h"
#include "platform/report/qt_font_metrics.h"
#include "platform/report/report_printer.h"
#include "tests/platform/report/test_support.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace tesela::common {
namespace {

// Members are built from top to bottom: the engine takes the sink, and the printer takes the
// engine and the progress object, so this order has to stay.
class ListingPdf : public ::testing::Test {
protected:
    // TESELA_KEEP_PDF=folder keeps the files for looking at them.
    std::filesystem::path pdfPath(const std::string& name) const {
        // Read again on each call; when the variable is unset the PDF goes to the fixture's
        // temporary folder.
        const char* keep = std::getenv("TESELA_KEEP_PDF");
        return (keep != nullptr ? std::filesystem::path(keep) : folder.path()) / name;
    }

    report::testing::TempFolder folder;
    report::JobCollector sink;
    report::ReportPrinter engine{std::make_shared<report::QtFontMetrics>(), sink};
    SilentProgress progress;
    LinePrinter printer{engine, progress, PrinterSettings{}};
};

// Three pages come out as long as a page holds 34 to 49 records: 33 a page would need a fourth
// page, and 50 would fit on two. A small change of heading height can therefore pass here.
TEST_F(ListingPdf, ListingOfAHundredRecordsHasThreePages) {
    printer.setCompany(CompanyHeading{"Comercial Los Andes Ltda.", "76.123.456-7",
                                      "Venta de repuestos", "Av. Matta 1234", "Santiago", "", ""});
    printer.beginListing("MAESTRO DE CLIENTES");
    printer.setSubtitles("Al 31 de Diciembre de 2024");
    printer.setRecordCountLine(true);
    printer.defineColumn(1, 3, "Rut");
    printer.defineColumn(2, 12, "Nombre");
    printer.defineColumn(3, 4, "Saldo");
    printer.setColumnAlignment(3, ColumnAlignment::Right);
    for (int i = 1; i <= 100; ++i) {
        ASSERT_TRUE(printer.nextRecord());
        printer.leftInColumn(1, std::to_string(10000000 + i * 7919) + "-K");
        printer.fittedInColumn(2, "Cliente número " + std::to_string(i) +
                                      " con un nombre largo que no cabe en la columna asignada");
        // Record 100 gives 100 * 123456 = 12345600, the "12.345.600" looked for on the last page
        // below.
        printer.amountInColumn(3, i * 123456.0);
    }
    printer.endListing();
    ASSERT_EQ(sink.jobs.size(), 1u);
    const auto pdf = pdfPath("listado.pdf");
    report::renderJobToPdf(sink.jobs[0], pdf);
    EXPECT_EQ(report::testing::pdfPageCount(pdf), 3);
    // Pages count from 1. An empty result skips the text checks, so the page count is then the
    // sole proof.
    if (auto text = report::testing::pdfPageText(pdf, 3)) {
        EXPECT_NE(text->find("Número de Registros 100"), std::string::npos) << *text;
        EXPECT_NE(text->find("12.345.600"), std::string::npos) << *text;
    }
}

TEST_F(ListingPdf, TestSheetRendersOnePageWithItsMarks) {
    printTestSheet(printer);
    ASSERT_EQ(sink.jobs.size(), 1u);
    const auto pdf = pdfPath("hoja-de-prueba.pdf");
    report::renderJobToPdf(sink.jobs[0], pdf);
    // The marks drawn past the right edge must not start a second page.
    EXPECT_EQ(report::testing::pdfPageCount(pdf), 1);
    if (auto text = report::testing::pdfPageText(pdf, 1)) {
        EXPECT_NE(text->find("PRIMERA LINEA"), std::string::npos);
        // A mark's number is its x position, so 750 lies within the page width.
        EXPECT_NE(text->find("T 750"), std::string::npos);
        EXPECT_EQ(text->find("T 850"), std::string::npos) << "past the 810-unit page";
    }
}

} // namespace
} // namespace tesela::common
