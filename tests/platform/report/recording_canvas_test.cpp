/*
 * Tests the path of a report from drawing calls to printed page order, without Qt. A
 * RecordingCanvas turns calls into a Job of pages and items, a ReportPrinter lends out such a
 * canvas for one job at a time and passes the finished job to a sink, and pagesToPaint picks the
 * pages for a print range. Fixed-width metrics make text widths predictable, and jobToText gives a
 * job as plain text to compare.
 */
#include "platform/report/job_text.h"
#include "platform/report/print_plan.h"
#include "platform/report/recording_canvas.h"
#include "platform/report/report_error.h"
#include "platform/report/report_printer.h"

#include <gtest/gtest.h>

namespace tesela::report {
namespace {

// The printer index 2 and the Arial 9 font are values that the tests look for again in the
// recorded job.
JobSetup setupFor(std::string title) {
    return JobSetup{std::move(title), 2, PageSize{810, 1010}, FontStyle{"Arial", 9, false}};
}

TEST(RecordingCanvas, RecordsTextAndLinesWithTheStateInForceWhenDrawn) {
    RecordingCanvas canvas(setupFor("Balance"), std::make_shared<FixedFontMetrics>(6.0));
    canvas.newPage(Orientation::Portrait);
    canvas.setFont("Courier New", 11);
    canvas.setBold(true);
    canvas.textOut(18, 36, "TOTAL");
    // Switching bold off after drawing must not alter the text already recorded, which keeps its
    // own copy of the font.
    canvas.setBold(false);
    canvas.setPenWidth(2);
    canvas.setPenColor(PenColor::Gray);
    canvas.line({18, 50}, {792, 50});
    canvas.newPage(Orientation::Landscape);
    canvas.textOut(20, 18, "Página");

    const Job& job = canvas.job();
    EXPECT_EQ(job.title, "Balance");
    EXPECT_EQ(job.printerIndex, 2);
    ASSERT_EQ(job.pages.size(), 2u);

    const auto texts = job.pages[0].texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "TOTAL");
    EXPECT_EQ(texts[0].x, 18);
    EXPECT_EQ(texts[0].y, 36);
    EXPECT_EQ(texts[0].font, (FontStyle{"Courier New", 11, true}));

    const auto lines = job.pages[0].lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].penWidth, 2);
    EXPECT_EQ(lines[0].color, PenColor::Gray);
    EXPECT_EQ(lines[0].points, (std::vector<Point>{{18, 50}, {792, 50}}));

    // A new page starts again from the job's font and a thin black pen.
    const Page& second = job.pages[1];
    EXPECT_EQ(second.orientation, Orientation::Landscape);
    // The page size is given upright as 810 by 1010; a landscape page reports the two swapped.
    EXPECT_EQ(second.width(), 1010);
    EXPECT_EQ(second.height(), 810);
    EXPECT_EQ(second.texts().at(0).font, (FontStyle{"Arial", 9, false}));
    EXPECT_EQ(canvas.penWidth(), 1);
    EXPECT_EQ(canvas.penColor(), PenColor::Black);
}

TEST(RecordingCanvas, MeasuresWithTheCurrentFontAndStartsAPageWhenDrawnOnFirst) {
    RecordingCanvas canvas(setupFor("x"), std::make_shared<FixedFontMetrics>(5.0));
    // Ten code points at 5 units each give 50. Counting the 11 UTF-8 bytes would give 55.
    EXPECT_EQ(canvas.textWidth("Dirección "), 50); // code points, not bytes
    canvas.textOut(0, 0, "sin página");
    canvas.textOut(0, 0, ""); // nothing to draw, nothing recorded
    ASSERT_EQ(canvas.job().pages.size(), 1u);
    EXPECT_EQ(canvas.job().pages[0].items.size(), 1u);
}

TEST(ReportPrinter, RunsOneJobAtATimeAndHandsEachFinishedJobToTheSink) {
    // Declared before the printer so that it outlives it.
    JobCollector sink;
    ReportPrinter printer(std::make_shared<FixedFontMetrics>(), sink);
    Canvas& canvas = printer.beginDocument(setupFor("Diario"));
    canvas.newPage(Orientation::Portrait);
    canvas.textOut(10, 10, "uno");

    try {
        printer.beginDocument(setupFor("Mayor"));
        FAIL() << "a second job must be refused while the first runs";
    } catch (const ReportError& error) {
        // The refusal names the job that is still running, not the one that was asked for.
        EXPECT_NE(std::string(error.what()).find("Diario"), std::string::npos);
    }
    // The running job is untouched by the refusal.
    printer.canvas().textOut(10, 28, "dos");
    printer.endDocument();
    EXPECT_FALSE(printer.running());
    ASSERT_EQ(sink.jobs.size(), 1u);
    // Two texts, one drawn before the refused job and one after, show that both went to the same
    // job.
    EXPECT_EQ(sink.jobs[0].pages.at(0).texts().size(), 2u);

    printer.beginDocument(setupFor("Mayor")).textOut(0, 0, "x");
    printer.abandonDocument();
    EXPECT_FALSE(printer.running());
    EXPECT_EQ(sink.jobs.size(), 1u) << "an abandoned job is not shown";
    // With no job running there is no canvas to hand out.
    EXPECT_THROW(printer.canvas(), ReportError);
}

TEST(PrintPlan, HonoursPageRangeCopiesAndCollation) {
    struct Case {
        int pages;
        PrintRange range;
        std::vector<int> expected;
    };
    // Each range reads from, to, copies, collated. Pages in a range count from 1, while the result
    // holds indexes from 0. For 3 pages and {2, 9, 2, true} the end is cut to 3, which gives
    // indexes 1 and 2, and collation repeats the whole run: 1, 2, 1, 2. Without collation each
    // page is repeated before the next one.
    const Case cases[] = {
        {3, {}, {0, 1, 2}},
        {3, {2, 3, 1, true}, {1, 2}},
        {3, {2, 0, 1, true}, {1, 2}},        // open end: to the last page
        {3, {2, 9, 2, true}, {1, 2, 1, 2}},  // range past the end is cut
        {3, {1, 2, 2, false}, {0, 0, 1, 1}}, // uncollated copies
        {3, {4, 5, 1, true}, {}},            // nothing in range
        {0, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pagesToPaint(c.pages, c.range), c.expected)
            << "from " << c.range.fromPage << " to " << c.range.toPage << " copies "
            << c.range.copies;
    }
}

TEST(JobText, ListsEveryItemOfEveryPage) {
    RecordingCanvas canvas(setupFor("x"), std::make_shared<FixedFontMetrics>());
    canvas.newPage(Orientation::Portrait);
    canvas.setBold(true);
    canvas.textOut(18, 18.5, "Nombre ");
    canvas.setPenColor(PenColor::Gray);
    canvas.line({18, 40}, {792, 40});
    EXPECT_EQ(jobToText(canvas.job()), "page 1 portrait 810x1010\n"
                                       "  text 18 18.5 Arial 9 bold \"Nombre \"\n"
                                       "  line 18 40 792 40 width 1 gray\n");
}

} // namespace
} // namespace tesela::report
