// The record-control listing read back from the recording canvas.
#include "common/printing/line_printer.h"
#include "platform/report/job_sink.h"
#include "platform/report/report_printer.h"
#include "store/maintenance_ops/record_control_listing.h"
#include "tests/support/book_fixture.h"

#include <gtest/gtest.h>

namespace tesela::store {
namespace {

// The printer draws through the engine, which measures text with fixed font metrics and hands the
// finished job to the sink. The tests then read texts and positions from the pages collected
// there, so no real printer or installed font affects them.
class RecordControlListing : public ::testing::Test {
protected:
    RecordControlListing()
        : engine(std::make_shared<report::FixedFontMetrics>(6.0), sink),
          printer(engine, progress, common::PrinterSettings{}) {}

    // Throws when the text is absent, so the test ends naming it and no null pointer is followed.
    // The reference points into the page and is valid only as long as the sink keeps that job.
    const report::TextRun& drawn(const report::Page& page, const std::string& text) {
        const report::TextRun* run = page.findText(text);
        if (run == nullptr)
            throw std::runtime_error("not drawn: " + text);
        return *run;
    }

    // A text drawn on the given line (the same text may also appear elsewhere on the page).
    static bool onLine(const report::Page& page, const std::string& text, double y) {
        // Positions are compared exactly, which works because the texts of one line are drawn at
        // the same y.
        for (const report::TextRun& run : page.texts())
            if (run.text == text && run.y == y)
                return true;
        return false;
    }

    // Members are built in the order they are declared, and the constructor hands sink to engine,
    // then engine and progress to printer. Keep each one above those that use it.
    report::JobCollector sink;
    report::ReportPrinter engine;
    common::SilentProgress progress;
    common::LinePrinter printer;
};

TEST_F(RecordControlListing, HeadingAndOneLinePerTableAndYear) {
    // The four rows cover a table without a year, a plain count, a count that needs a thousands
    // separator and a table with no count at all.
    printRecordControl(printer, {"15/03/2024", "COMERCIAL LOS ANDES LTDA."},
                       {{"Empresas", std::nullopt, 1},
                        {"ctas2024", 2024, 17},
                        {"comd2024", 2024, 12345},
                        {"cenc2025", 2025, std::nullopt}});
    ASSERT_EQ(sink.jobs.size(), 1u);
    ASSERT_EQ(sink.jobs.front().pages.size(), 1u);
    const report::Page& page = sink.jobs.front().pages.front();

    const auto& title = drawn(page, "Control de registro al : 15/03/2024");
    const auto& company = drawn(page, "Empresa : COMERCIAL LOS ANDES LTDA.");
    EXPECT_LT(title.y, company.y);
    const auto& archivo = drawn(page, "Archivo ");
    const auto& ano = drawn(page, "Año ");
    const auto& cantidad = drawn(page, "Cantidad de registros");
    EXPECT_LT(company.y, archivo.y);
    EXPECT_EQ(archivo.y, ano.y);
    EXPECT_EQ(archivo.y, cantidad.y);

    const auto& empresas = drawn(page, "Empresas");
    EXPECT_EQ(empresas.x, archivo.x);
    EXPECT_TRUE(onLine(page, "1", empresas.y));
    const auto& chart = drawn(page, "ctas2024");
    EXPECT_GT(chart.y, empresas.y);
    EXPECT_TRUE(onLine(page, "17", chart.y));
    const auto& lines = drawn(page, "comd2024");
    // 12345 is printed as "12.345". Being longer than "17", it has to start further left for both
    // to end at the same right edge.
    EXPECT_EQ(drawn(page, "12.345").y, lines.y);
    EXPECT_LT(drawn(page, "12.345").x, drawn(page, "17").x) << "counts are right-aligned";
    const auto& missing = drawn(page, "cenc2025");
    // A table without a count keeps its line and its year, and the missing mark takes the place of
    // the number.
    EXPECT_TRUE(onLine(page, "2025", missing.y));
    EXPECT_EQ(drawn(page, kRecordControlMissing).y, missing.y);
    // Only runs that read exactly "2024" are counted, so the date in the title and the table names
    // do not add to it. The two hits are the years of ctas2024 and comd2024.
    int years2024 = 0;
    for (const report::TextRun& run : page.texts())
        years2024 += run.text == "2024" ? 1 : 0;
    EXPECT_EQ(years2024, 2) << "company tables carry no year";
}

TEST_F(RecordControlListing, LongListsBreakPagesWithTheColumnsAgain) {
    std::vector<RecordCount> counts;
    // Makes 130 lines, for 1900 to 2029, which is more than one page holds.
    for (int year = 1900; year < 2030; ++year)
        counts.push_back({"ctas" + std::to_string(year), year, year - 1900});
    printRecordControl(printer, {"15/03/2024", "ANDES"}, counts);
    const auto& pages = sink.jobs.front().pages;
    ASSERT_GE(pages.size(), 2u);
    EXPECT_NE(pages.back().findText("Cantidad de registros"), nullptr);
    EXPECT_NE(pages.back().findText("ctas2029"), nullptr);
}

// Joins the counting and the printing on a real book. The chart's line must show the number of
// accounts the fixture created.
TEST_F(RecordControlListing, CountsOfTheBook) {
    testing::TestBook book;
    printRecordControl(printer, {"15/03/2024", "ANDES"},
                       recordControl(book.session(), /*sharedUsers=*/true));
    const report::Page& page = sink.jobs.front().pages.front();
    const auto& chart = drawn(page, "ctas2024");
    EXPECT_TRUE(onLine(page, std::to_string(testing::bookChart().size()), chart.y));
    EXPECT_NE(page.findText("FacVentas"), nullptr);
}

} // namespace
} // namespace tesela::store
