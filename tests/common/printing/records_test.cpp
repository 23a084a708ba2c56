// Listings record by record: page breaks, the user's stop, the end of the listing, one
// listing at a time, and the test sheet.
#include "common/printing/test_sheet.h"
#include "platform/report/report_error.h"
#include "tests/common/printing/printing_fixture.h"

#include <algorithm>

namespace tesela::common {
namespace {

using testing::drawnAt;
using testing::PrintingFixture;

class Records : public PrintingFixture {
protected:
    void beginTwoColumnListing() {
        printer.beginListing("MAESTRO DE CLIENTES");
        printer.defineColumn(1, 3, "Rut");
        printer.defineColumn(2, 8, "Nombre");
    }
    void printRecords(int count) {
        for (int i = 1; i <= count; ++i) {
            ASSERT_TRUE(printer.nextRecord());
            printer.leftInColumn(1, "R" + std::to_string(i));
        }
    }
};

TEST_F(Records, BreakPagesWithShortHeadingAndColumnHeadings) {
    beginTwoColumnListing();
    printRecords(100);
    EXPECT_EQ(printer.recordCount(), 100);
    printer.endListing();

    // Short heading and column headings take the page down to y 99; records go on while y
    // before the line feed is at most H - reserve = 938: 47 records a page, at 117 ... 945.
    const report::Job& job = onlyJob();
    EXPECT_EQ(job.title, "MAESTRO DE CLIENTES");
    ASSERT_EQ(job.pages.size(), 3u);
    for (int p = 0; p < 3; ++p) {
        const report::Page& page = job.pages[static_cast<std::size_t>(p)];
        EXPECT_TRUE(drawnAt(page, "Página :" + std::to_string(p + 1), 644, 18));
        EXPECT_TRUE(drawnAt(page, "Nombre", 18 + 111, 81));
        const int first = 47 * p + 1;
        EXPECT_TRUE(drawnAt(page, "R" + std::to_string(first), 18, 117));
    }
    EXPECT_TRUE(drawnAt(job.pages[0], "R47", 18, 945));
    EXPECT_TRUE(drawnAt(job.pages[2], "R100", 18, 117 + 5 * 18));
    EXPECT_EQ(job.pages[2].findText("Número de Registros 100"), nullptr) << "not asked for";
    EXPECT_EQ(progress.titles, std::vector<std::string>{"MAESTRO DE CLIENTES"});
    EXPECT_EQ(progress.steps, 100);
    EXPECT_FALSE(progress.visible);
    EXPECT_EQ(printer.y(), LinePrinter::kNoDocument);
    EXPECT_EQ(printer.recordCount(), 0);
    EXPECT_EQ(printer.pageNumber(), 0);
}

TEST_F(Records, EndListingPrintsTheRecordCountWhenAskedFor) {
    beginTwoColumnListing();
    printer.setRecordCountLine(true);
    printRecords(3);
    printer.endListing();
    // Last record at 153; one line, another line, then the count in column 1.
    EXPECT_TRUE(drawnAt(onlyJob().pages.at(0), "Número de Registros 3", 18, 189));
}

TEST_F(Records, StopByTheUserPrintsTheInterruptionAndClosesTheDocument) {
    beginTwoColumnListing();
    progress.stopAtStep = 4;
    printRecords(3);
    EXPECT_FALSE(printer.nextRecord());
    EXPECT_FALSE(printer.documentOpen());
    EXPECT_FALSE(progress.visible);
    // The job was handed to the preview with the pages drawn so far.
    const report::Page& page = onlyJob().pages.at(0);
    EXPECT_TRUE(drawnAt(page, "** LISTADO INTERRUMPIDO POR EL USUARIO **", 18, 117 + 3 * 18));
    EXPECT_TRUE(drawnAt(page, "R3", 18, 153));
    // The caller's endListing afterwards adds nothing.
    printer.endListing();
    EXPECT_EQ(sink.jobs.size(), 1u);
    EXPECT_EQ(progress.ends, 1);
}

TEST_F(Records, ListingWithoutRecordsPrintsNothingAndOpensNoDocument) {
    beginTwoColumnListing();
    printer.setRecordCountLine(true);
    printer.endListing();
    EXPECT_TRUE(sink.jobs.empty());
    EXPECT_TRUE(progress.titles.empty()) << "the wait window was never shown";
    EXPECT_FALSE(engine.running());
}

TEST_F(Records, OneListingAtATime) {
    beginTwoColumnListing();
    printRecords(1);
    // Another listing started meanwhile (say from a click while the wait window handles
    // messages) is refused, and the running one goes on undisturbed.
    EXPECT_THROW(printer.beginListing("OTRO"), report::ReportError);
    LinePrinter other(engine, progress, PrinterSettings{});
    other.beginListing("OTRO");
    EXPECT_THROW(other.openDocument(), report::ReportError);
    EXPECT_FALSE(other.documentOpen());
    printRecords(1);
    printer.endListing();
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_NE(sink.jobs[0].pages.at(0).findText("R1"), nullptr);
    // Once ended, the next listing runs.
    other.openDocument();
    other.closeDocument();
    EXPECT_EQ(sink.jobs.size(), 2u);
}

TEST_F(Records, AFailureHalfWayLeavesNoJobRunningAndNoWaitWindow) {
    try {
        ListingGuard guard(printer);
        beginTwoColumnListing();
        printRecords(2);
        throw std::runtime_error("tabla dañada");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(engine.running());
    EXPECT_FALSE(printer.documentOpen());
    EXPECT_FALSE(progress.visible);
    EXPECT_TRUE(sink.jobs.empty());
    beginTwoColumnListing(); // not refused
}

TEST_F(Records, TextNeedsAnOpenDocument) {
    printer.beginListing("x");
    EXPECT_THROW(printer.textAt(10, 10, "sin documento"), report::ReportError);
}

using TestSheet = PrintingFixture;

TEST_F(TestSheet, MarksTheReachOfThePageAcrossAndDown) {
    printTestSheet(printer);
    const report::Job& job = onlyJob();
    EXPECT_EQ(job.title, "Hoja de Prueba");
    ASSERT_EQ(job.pages.size(), 1u);
    const report::Page& page = job.pages[0];
    EXPECT_TRUE(drawnAt(page, "                         PRIMERA LINEA", 18, 18));
    ASSERT_FALSE(page.lines().empty());
    EXPECT_EQ(page.lines()[0].penWidth, 2);
    EXPECT_EQ(page.lines()[0].points.front().y, 36);
    EXPECT_TRUE(drawnAt(page, "T 10", 10, 54));
    EXPECT_TRUE(drawnAt(page, "T 50", 50, 72));
    EXPECT_TRUE(drawnAt(page, "T 100", 100, 90));
    EXPECT_TRUE(drawnAt(page, "T 1500", 1500, 54 + 30 * 18));
    const auto texts = page.texts();
    const auto downMarks = std::count_if(texts.begin(), texts.end(), [](const auto& run) {
        return run.x == 20 && run.text == "T " + std::to_string(static_cast<int>(run.y));
    });
    EXPECT_EQ(downMarks, 150);
    EXPECT_EQ(texts.size(), 1u + 31u + 150u);
    EXPECT_FALSE(printer.documentOpen());
}

} // namespace
} // namespace tesela::common
