// A listing of the builder drawn with real font metrics and written to PDF headless.
#include "platform/report/pdf_export.h"
#include "platform/report/qt_font_metrics.h"
#include "tests/output/listing/listing_fixture.h"
#include "tests/platform/report/test_support.h"

#include <cstdlib>

namespace tesela::output {
namespace {

class ListingPdf : public ::testing::Test {
protected:
    // TESELA_KEEP_PDF=folder keeps the file for looking at it.
    std::filesystem::path pdfPath(const std::string& name) const {
        const char* keep = std::getenv("TESELA_KEEP_PDF");
        return (keep != nullptr ? std::filesystem::path(keep) : folder.path()) / name;
    }

    report::testing::TempFolder folder;
    report::JobCollector sink;
    report::ReportPrinter engine{std::make_shared<report::QtFontMetrics>(), sink};
    common::SilentProgress progress;
    common::LinePrinter printer{engine, progress, common::PrinterSettings{}};
    Tlistadofacil listing{printer};
};

TEST_F(ListingPdf, DueDateListingOfSixtyChequesHasTwoPages) {
    printer.setCompany(
        common::CompanyHeading{"Comercial Los Andes Ltda.", "76.123.456-7", "", "", "", "", ""});
    listing.setClock(testing::fixedStamp);
    listing.reset();
    listing.setTitle(1, "CHEQUES A FECHA POR COBRAR");
    listing.setTitle(2, "Vencimientos de Marzo 2024");
    // Set after the reset, which would switch it off.
    listing.setRecordCountLine(true);
    listing.defineColumn(1, "Cheque", 2);
    listing.defineColumn(2, "Girador", 8);
    listing.defineColumn(3, "Vence", 3);
    listing.defineColumn(4, "Monto", 4);
    listing.setColumnAlignment(4, common::ColumnAlignment::Right);
    for (int i = 1; i <= 60; ++i) {
        ASSERT_TRUE(listing.nextLine());
        listing.text(1, std::to_string(4500 + i));
        listing.text(2, "Cliente número " + std::to_string(i) +
                            " con un nombre largo que no cabe en la columna");
        // The day runs from 1 to 28 and is padded to two digits: 8 gives 09, 9 gives 10 and 28
        // gives 01.
        listing.text(3, (i % 28 + 1 < 10 ? "0" : "") + std::to_string(i % 28 + 1) + "/03/2024");
        listing.number(4, i * 123457.0);
    }
    listing.end();
    ASSERT_EQ(sink.jobs.size(), 1u);
    const auto pdf = pdfPath("cheques-a-fecha.pdf");
    report::renderJobToPdf(sink.jobs[0], pdf);
    EXPECT_EQ(report::testing::pdfPageCount(pdf), 2);
    // The text checks run only when the page text could be extracted; the page count is checked
    // regardless.
    if (auto text = report::testing::pdfPageText(pdf, 2)) {
        EXPECT_NE(text->find("Página :2"), std::string::npos) << *text;
        EXPECT_NE(text->find("Número de Registros 60"), std::string::npos) << *text;
        // The amount of the last row, 60 x 123457, which shows that the listing reached its end.
        EXPECT_NE(text->find("7.407.420"), std::string::npos) << *text;
    }
}

} // namespace
} // namespace tesela::output
