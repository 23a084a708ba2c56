// The listing builder read back from the recorded pages: header, column titles, first body
// line, page breaks, landscape pages, the user's stop, the record count and cell placement.
#include "platform/report/report_error.h"
#include "tests/output/listing/listing_fixture.h"

#include <algorithm>
#include <ostream>

namespace tesela::output {
namespace {

using testing::drawnAt;
using testing::lineY;

// Horizontal rules of a page with pen 2, by their y.
std::vector<double> thickRules(const report::Page& page) {
    std::vector<double> ys;
    for (const report::LineRun& line : page.lines()) {
        if (line.penWidth == 2 && line.points.size() == 2 && line.points[0].y == line.points[1].y) {
            ys.push_back(line.points[0].y);
        }
    }
    return ys;
}

struct LayoutCase {
    const char* name;
    std::vector<std::string> titles;
    int firstBodyLine;
    bool dateLine;
    std::vector<testing::Placed> drawn;
    std::vector<std::string> absent;
    std::vector<double> rules; // thick rules of the column titles
    double firstRowY;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

// Company and page at line 0, "Fecha" at line 1 (x = 810 - 18 - 4 x 37 = 644), titles centred
// and bold from there on; the column titles take the two lines before the first body line
// (rule half a line down, titles, rule), further down when the header needs the room.
const LayoutCase kLayoutCases[] = {
    {"one title, body from line 6",
     {"CHEQUES A FECHA"},
     6,
     true,
     {{"Comercial Los Andes Ltda.", 18, lineY(0)},
      {"Página :1", 644, lineY(0)},
      {"Fecha  :05/03/2024 14:30:05", 644, lineY(1)},
      {"CHEQUES A FECHA", (810 - 15 * 6) / 2, lineY(2)},
      {"Cheque", 18, lineY(4)},
      {"Monto", 18 + 111 + 148 - 30 - 5, lineY(4)}},
     {},
     {lineY(3) + 9, lineY(5)},
     lineY(6)},
    {"three titles push the columns down",
     {"CHEQUES A FECHA", "Banco de Chile", "Marzo 2024"},
     6,
     true,
     {{"Banco de Chile", (810 - 14 * 6) / 2, lineY(3)},
      {"Marzo 2024", (810 - 10 * 6) / 2, lineY(4)},
      {"Cheque", 18, lineY(6)}},
     {},
     {lineY(5) + 9, lineY(7)},
     lineY(8)},
    {"no title: no header, empty lines down to the body line",
     {},
     5,
     true,
     {{"Cheque", 18, lineY(3)}},
     {"Comercial Los Andes Ltda.", "Página :1"},
     {lineY(2) + 9, lineY(4)},
     lineY(5)},
    {"without the date line the title moves up",
     {"CHEQUES A FECHA"},
     6,
     false,
     {{"CHEQUES A FECHA", 360, lineY(1)}, {"Cheque", 18, lineY(4)}},
     {"Fecha  :05/03/2024 14:30:05"},
     {lineY(3) + 9, lineY(5)},
     lineY(6)},
};

class PageLayout : public testing::ListingFixture,
                   public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PageLayout, HeaderColumnTitlesAndFirstRow) {
    const LayoutCase& c = GetParam();
    listing.reset();
    for (std::size_t i = 0; i < c.titles.size(); ++i) {
        listing.setTitle(static_cast<int>(i) + 1, c.titles[i]);
    }
    listing.setFirstBodyLine(c.firstBodyLine);
    listing.setDateLine(c.dateLine);
    listing.defineColumn(1, "Cheque", 3);
    listing.defineColumn(2, "Monto", 4);
    listing.setColumnAlignment(2, common::ColumnAlignment::Right);
    ASSERT_TRUE(listing.nextLine());
    listing.text(1, "CH1");
    listing.end();

    const report::Page& page = onlyJob().pages.at(0);
    for (const auto& placed : c.drawn) {
        EXPECT_TRUE(common::testing::drawnAt(page, placed.text, placed.x, placed.y));
    }
    for (const auto& text : c.absent) {
        EXPECT_EQ(page.findText(text), nullptr) << text;
    }
    EXPECT_EQ(thickRules(page), c.rules);
    EXPECT_TRUE(common::testing::drawnAt(page, "CH1", 18, c.firstRowY));
    const report::TextRun* columnTitle = page.findText("Cheque");
    ASSERT_NE(columnTitle, nullptr);
    EXPECT_TRUE(columnTitle->font.bold);
    if (!c.titles.empty()) {
        EXPECT_TRUE(page.findText(c.titles[0])->font.bold);
        EXPECT_TRUE(page.findText("Comercial Los Andes Ltda.")->font.bold);
        EXPECT_FALSE(page.findText("Página :1")->font.bold);
    }
    EXPECT_FALSE(page.findText("CH1")->font.bold);
}

INSTANTIATE_TEST_SUITE_P(Listings, PageLayout, ::testing::ValuesIn(kLayoutCases));

using ListingBuilder = testing::ListingFixture;

TEST_F(ListingBuilder, BreaksPagesWhenTheUsableLinesAreUsed) {
    // round(1010 / 18) - round(72 / 18) = 52 usable lines: rows at lines 6..52, 47 a page.
    beginChequeListing();
    EXPECT_EQ(listing.usableLines(), 52);
    printRows(100);
    EXPECT_EQ(listing.lineCount(), 100);
    EXPECT_EQ(listing.pageCount(), 3);
    listing.end();

    const report::Job& job = onlyJob();
    EXPECT_EQ(job.title, "CHEQUES A FECHA");
    ASSERT_EQ(job.pages.size(), 3u);
    for (int p = 0; p < 3; ++p) {
        const report::Page& page = job.pages[static_cast<std::size_t>(p)];
        EXPECT_TRUE(
            common::testing::drawnAt(page, "Página :" + std::to_string(p + 1), 644, lineY(0)));
        EXPECT_TRUE(common::testing::drawnAt(page, "CHEQUES A FECHA", 360, lineY(2)));
        EXPECT_TRUE(common::testing::drawnAt(page, "Cheque", 18, lineY(4)));
        EXPECT_TRUE(
            common::testing::drawnAt(page, "CH" + std::to_string(47 * p + 1), 18, lineY(6)));
    }
    EXPECT_TRUE(common::testing::drawnAt(job.pages[0], "CH47", 18, lineY(52)));
    // A full page closes with a line feed and a thick rule; the last one does not.
    EXPECT_EQ(thickRules(job.pages[0]).back(), lineY(53));
    EXPECT_EQ(thickRules(job.pages[1]).back(), lineY(53));
    EXPECT_EQ(thickRules(job.pages[2]).back(), lineY(5));
    EXPECT_TRUE(common::testing::drawnAt(job.pages[2], "CH100", 18, lineY(6 + 5)));
    // The amounts right-aligned: column 2 starts at 18 + 3 x 37 and is 4 x 37 wide.
    EXPECT_TRUE(common::testing::drawnAt(job.pages[2], "100.000", 129 + 148 - 42 - 5, lineY(11)));
    EXPECT_EQ(progress.titles, std::vector<std::string>{"CHEQUES A FECHA"});
    EXPECT_EQ(progress.steps, 100);
    EXPECT_FALSE(progress.visible);
    EXPECT_EQ(listing.position(), Tlistadofacil::kNoPage);
}

TEST_F(ListingBuilder, LandscapePagesHoldFewerLinesAndWiderColumns) {
    // Landscape: W 1010, H 810, U = int(974 / 27.9) = 34, R = int(810 / 20.5) = 39, reserve 78:
    // round(45) - round(4.33) = 41 usable lines, rows at lines 6..41.
    listing.setLandscape(true);
    beginChequeListing();
    EXPECT_EQ(listing.usableLines(), 41);
    printRows(37);
    listing.end();
    const report::Job& job = onlyJob();
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.pages[0].orientation, report::Orientation::Landscape);
    EXPECT_EQ(job.pages[1].orientation, report::Orientation::Landscape);
    EXPECT_TRUE(common::testing::drawnAt(job.pages[0], "Página :1", 1010 - 18 - 4 * 34, lineY(0)));
    EXPECT_TRUE(common::testing::drawnAt(job.pages[0], "CH36", 18, lineY(41)));
    EXPECT_TRUE(common::testing::drawnAt(job.pages[1], "CH37", 18, lineY(6)));
    EXPECT_TRUE(
        common::testing::drawnAt(job.pages[1], "37.000", 18 + 102 + 136 - 36 - 5, lineY(6)));

    // The flag holds for the next listing until switched off.
    beginChequeListing();
    EXPECT_EQ(listing.usableLines(), 41);
    listing.end();
    listing.setLandscape(false);
    beginChequeListing();
    EXPECT_EQ(listing.usableLines(), 52);
    listing.end();
}

TEST_F(ListingBuilder, StopByTheUserEndsTheJobWithTheInterruptionLine) {
    beginChequeListing();
    progress.stopAtStep = 3;
    printRows(2);
    EXPECT_FALSE(listing.nextLine());
    EXPECT_TRUE(listing.stopped());
    EXPECT_FALSE(printer.documentOpen());
    EXPECT_FALSE(progress.visible);
    const report::Page& page = onlyJob().pages.at(0);
    EXPECT_TRUE(
        common::testing::drawnAt(page, "** LISTADO INTERRUMPIDO POR EL USUARIO **", 18, lineY(8)));
    EXPECT_TRUE(common::testing::drawnAt(page, "CH2", 18, lineY(7)));
    // A caller that goes on asking starts nothing new; its end adds nothing.
    EXPECT_FALSE(listing.nextLine());
    listing.end();
    EXPECT_EQ(sink.jobs.size(), 1u);
    EXPECT_EQ(progress.ends, 1);
    // The next listing runs normally.
    progress.stopAtStep = 0;
    beginChequeListing();
    printRows(1);
    listing.end();
    EXPECT_EQ(sink.jobs.size(), 2u);
}

TEST_F(ListingBuilder, RecordCountLineCountsTheLinesOfTheListing) {
    beginChequeListing();
    listing.setRecordCountLine(true);
    printRows(3);
    listing.end();
    // Last row at line 8; one line, another line, then the count in column 1.
    EXPECT_TRUE(
        common::testing::drawnAt(onlyJob().pages.at(0), "Número de Registros 3", 18, lineY(10)));

    beginChequeListing(); // the reset switches it off
    printRows(3);
    listing.end();
    EXPECT_EQ(sink.jobs.back().pages.at(0).findText("Número de Registros 3"), nullptr);
}

TEST_F(ListingBuilder, ListingWithoutLinesPrintsNothing) {
    beginChequeListing();
    listing.setRecordCountLine(true);
    listing.end();
    EXPECT_TRUE(sink.jobs.empty());
    EXPECT_TRUE(progress.titles.empty());
    EXPECT_FALSE(engine.running());
}

TEST_F(ListingBuilder, CellsFollowTheColumnAlignmentAndFormat) {
    beginChequeListing();
    listing.defineColumn(3, "Detalle", 2);
    listing.defineColumn(4, "Tasa", 3);
    listing.setColumnFormat(4, "###,###,##0.00");
    ASSERT_TRUE(listing.nextLine());
    listing.text(3, "Pago de proveedores de marzo"); // 74 units wide: 12 characters fit
    listing.number(2, 0);                            // the books' format leaves zero blank
    listing.number(4, 1234.5);
    listing.text(2, "ANULADO"); // text in a right-aligned column ends at its right edge
    listing.end();
    const report::Page& page = onlyJob().pages.at(0);
    EXPECT_TRUE(common::testing::drawnAt(page, "Pago de prov", 18 + 111 + 148, lineY(6)));
    EXPECT_TRUE(
        common::testing::drawnAt(page, "1.234,50", 18 + 111 + 148 + 74 + 111 - 48 - 5, lineY(6)));
    EXPECT_TRUE(common::testing::drawnAt(page, "ANULADO", 129 + 148 - 42 - 5, lineY(6)));
    const auto texts = page.texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const report::TextRun& run) { return run.y == lineY(6); }),
              3);
}

TEST_F(ListingBuilder, ResetClearsTitlesColumnsAndFormats) {
    beginChequeListing();
    listing.setTitle(3, "Subtitulo");
    listing.setColumnFormat(2, "#,##0");
    listing.setFirstBodyLine(9);
    listing.reset();
    EXPECT_EQ(listing.title(1), "");
    EXPECT_EQ(listing.title(3), "");
    EXPECT_EQ(listing.columnCount(), 0);
    EXPECT_EQ(listing.columnFormat(2), "");
    EXPECT_EQ(listing.firstBodyLine(), 6);
    EXPECT_TRUE(listing.dateLine());
    EXPECT_EQ(listing.position(), Tlistadofacil::kNoPage);
}

TEST_F(ListingBuilder, RefusesColumnsAndTitlesOutOfRangeAndASecondListing) {
    listing.reset();
    EXPECT_THROW(listing.defineColumn(101, "x", 1), std::out_of_range);
    EXPECT_THROW(listing.defineColumn(0, "x", 1), std::out_of_range);
    EXPECT_THROW(listing.setColumnFormat(101, "#"), std::out_of_range);
    EXPECT_THROW(listing.setTitle(4, "x"), std::out_of_range);
    listing.defineColumn(100, "Ultima", 1);
    EXPECT_EQ(listing.columnCount(), 100);

    beginChequeListing();
    printRows(1);
    EXPECT_THROW(listing.reset(), report::ReportError);
    listing.end();
    EXPECT_NO_THROW(listing.reset());
}

} // namespace
} // namespace tesela::output
