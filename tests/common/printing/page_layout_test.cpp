// Page measures, columns, text placement and fitting of the line-printer toolkit.
#include "common/printing/text_fit.h"
#include "platform/report/report_error.h"
#include "tests/common/printing/printing_fixture.h"

#include <stdexcept>

namespace tesela::common {
namespace {

using testing::drawnAt;
using testing::PrintingFixture;

// Checks the measures that every listing rests on: page units, column positions, placement and
// fitting of text, line breaks, rules and line steps. Geometry and text fitting are tested as
// plain functions, the rest through the printer and the page it records. Most expected numbers
// follow from a few measures: a left margin of 18, a column unit of 37 in portrait or 34 in
// landscape, a line of 18 and characters 6 wide. Tests that draw start from three defined columns
// on an open page, and read the page only after the document is closed.
TEST(PageGeometry, UnitsFollowTheOrientationAndSettings) {
    struct Case {
        int width, height, left, right;
        report::Orientation orientation;
        PageGeometry expected;
    };
    // The units are whole numbers with the fraction dropped, so 37.7 gives 37. The margins reduce
    // only the width, and the last figure, the bottom reserve, is twice the row unit: 2 x 36 = 72.
    // Landscape swaps the page sides and also the two divisors.
    const Case cases[] = {
        // (810 - 36) / 20.5 = 37.7, 1010 / 27.9 = 36.2
        {810, 1010, 18, 18, report::Orientation::Portrait, {810, 1010, 37, 36, 72}},
        // swapped: (1010 - 36) / 27.9 = 34.9, 810 / 20.5 = 39.5
        {810, 1010, 18, 18, report::Orientation::Landscape, {1010, 810, 34, 39, 78}},
        // (794 - 50) / 20.5 = 36.3, 1123 / 27.9 = 40.3
        {794, 1123, 30, 20, report::Orientation::Portrait, {794, 1123, 36, 40, 80}},
    };
    for (const Case& c : cases) {
        PrinterSettings settings;
        settings.pageWidth = c.width;
        settings.pageHeight = c.height;
        settings.leftMargin = c.left;
        settings.rightMargin = c.right;
        const PageGeometry g = pageGeometry(settings, c.orientation);
        EXPECT_EQ(g.width, c.expected.width);
        EXPECT_EQ(g.height, c.expected.height);
        EXPECT_EQ(g.columnUnit, c.expected.columnUnit) << c.width << "x" << c.height;
        EXPECT_EQ(g.rowUnit, c.expected.rowUnit) << c.width << "x" << c.height;
        EXPECT_EQ(g.bottomReserve, c.expected.bottomReserve);
    }
}

using Columns = PrintingFixture;

TEST_F(Columns, StartAtTheLeftMarginAndFollowEachOtherInWholeUnits) {
    printer.beginListing("Columnas");
    printer.defineColumn(1, 7, "Cuenta");
    printer.defineColumn(2, 4, "Detalle");
    printer.defineColumn(3, 1.5, "Doc.");
    EXPECT_EQ(printer.columnCount(), 3);
    EXPECT_EQ(printer.column(1).x, 18);
    EXPECT_EQ(printer.column(1).width, 259); // 37 x 7
    EXPECT_EQ(printer.column(2).x, 277);
    EXPECT_EQ(printer.column(2).width, 148);
    EXPECT_EQ(printer.column(3).x, 425);
    EXPECT_EQ(printer.column(3).width, 55); // integer part of 55.5
    EXPECT_EQ(printer.column(4).x, 480);    // an undefined column starts where the last ends

    // Redefining a column moves the ones after it.
    printer.defineColumn(1, 2);
    // Column 1 shrinks to 2 x 37 = 74, so column 2 now starts at 18 + 74 = 92.
    EXPECT_EQ(printer.column(2).x, 92);
    // Leaving out the title when redefining a column clears the earlier "Cuenta".
    EXPECT_EQ(printer.column(1).title, "");

    // In landscape the unit is 34.
    printer.setLandscape(true);
    printer.defineColumn(1, 10);
    EXPECT_EQ(printer.column(1).width, 340);
}

TEST_F(Columns, OneToAHundredAreAcceptedAndOthersRefused) {
    printer.beginListing("Cien columnas");
    for (int i = 1; i <= 100; ++i) {
        // 0.1 x 37 = 3.7 is cut to 3, so column 100 starts at 18 + 99 x 3 = 315.
        printer.defineColumn(i, 0.1);
    }
    EXPECT_EQ(printer.columnCount(), 100);
    EXPECT_EQ(printer.column(100).x, 18 + 99 * 3);
    EXPECT_THROW(printer.defineColumn(101, 1), std::out_of_range);
    EXPECT_THROW(printer.defineColumn(0, 1), std::out_of_range);
    EXPECT_THROW(printer.column(101), std::out_of_range);
    // The refused definitions changed nothing. Column numbers start at 1, so 0 is out of range
    // just as 101 is.
    EXPECT_EQ(printer.columnCount(), 100);
}

TEST_F(Columns, BeginListingClearsColumnsTitlesAndListingOptions) {
    printer.beginListing("Primero");
    printer.setSubtitles("Uno", "Dos");
    // Defines column 3 alone, so the check for width 0 further down shows that its definition was
    // cleared and not just the count.
    printer.defineColumn(3, 2);
    printer.setLandscape(true);
    printer.setRecordCountLine(true);
    printer.setPageNumbering(true);
    printer.setListingFont("MS Sans Serif", 8);
    printer.beginListing("Segundo");
    EXPECT_EQ(printer.title(), "Segundo");
    EXPECT_EQ(printer.subtitle(1), "");
    EXPECT_EQ(printer.subtitle(2), "");
    EXPECT_EQ(printer.columnCount(), 0);
    EXPECT_EQ(printer.column(3).width, 0);
    EXPECT_FALSE(printer.landscape());
    // The portrait width shows that the page measures were reset together with the landscape flag.
    EXPECT_EQ(printer.pageWidth(), 810);
    EXPECT_FALSE(printer.recordCountLine());
    EXPECT_FALSE(printer.pageNumbering());
    EXPECT_EQ(printer.y(), LinePrinter::kNoDocument);
}

// Opens a document with three columns and one page before each test, so the test bodies can draw
// at once. The current line is then at 18.
class Placement : public PrintingFixture {
protected:
    Placement() {
        printer.beginListing("Colocación");
        printer.defineColumn(1, 2);   // x 18, width 74
        printer.defineColumn(2, 1.5); // x 92, width 55
        printer.defineColumn(3, 3);   // x 147, width 111
        printer.openDocument();
        printer.newPage();
    }
    // Closes the document and returns its first page from the recorded job, so all drawing must be
    // done before this is called.
    const report::Page& page() {
        printer.closeDocument();
        return onlyJob().pages.at(0);
    }
};

TEST_F(Placement, PutsTextLeftRightAndCentredByTheRules) {
    printer.leftInColumn(2, "izq");           // 92
    // Right alignment subtracts the text width, 3 x 6 = 18, and a gap of 5 from the column's right
    // edge. rightEndingAt leaves no such gap.
    printer.rightInColumn(2, "der");          // 92 + 55 - 18 - 5 = 124
    printer.centred("PAGINA");                // (810 - 36) / 2 = 387
    printer.centredInColumn(3, "col");        // 147 + (111 - 18) / 2 = 193.5 -> 194
    // The span runs from the start of column 1 to the end of column 3: 74 + 55 + 111 = 240.
    printer.centredInColumns(1, 3, "tres");   // 18 + (240 - 24) / 2 = 126
    printer.rightEndingAt(500, "fin");        // 500 - 18 = 482
    printer.amountInColumn(3, 1234567);       // "1.234.567": 147 + 111 - 54 - 5 = 199
    printer.amountInColumn(1, 0);             // zero prints blank: nothing drawn
    // Rounding goes one decimal at a time: 10.45 becomes 10.5 and then 11, where rounding in one
    // step would give 10. 20.44 becomes 20.4 and then 20.
    printer.textAt(10.45, 20.44, "redondeo"); // digit-wise: 10.45 -> 11, 20.44 -> 20
    const report::Page& p = page();
    const int y = 18;
    EXPECT_TRUE(drawnAt(p, "izq", 92, y));
    EXPECT_TRUE(drawnAt(p, "der", 124, y));
    EXPECT_TRUE(drawnAt(p, "PAGINA", 387, y));
    EXPECT_TRUE(drawnAt(p, "col", 194, y));
    EXPECT_TRUE(drawnAt(p, "tres", 126, y));
    EXPECT_TRUE(drawnAt(p, "fin", 482, y));
    EXPECT_TRUE(drawnAt(p, "1.234.567", 199, y));
    EXPECT_TRUE(drawnAt(p, "redondeo", 11, 20));
    // Nine calls leave eight texts, because the zero amount draws nothing.
    EXPECT_EQ(p.texts().size(), 8u);
}

TEST_F(Placement, FitsTextToAColumnOrASpanOfColumns) {
    // Column 2 is 55 wide: nine characters (54 + 0.2) fit, ten do not.
    EXPECT_EQ(printer.fitToColumn(2, "ABCDEFGHIJKL"), "ABCDEFGHI");
    EXPECT_EQ(printer.fitToColumn(2, "ABC"), "ABC");
    // Columns 1 and 2 together are 74 + 55 = 129 wide: 21 characters need 126.2, and 22 would need
    // 132.2.
    EXPECT_EQ(printer.fitToColumns(1, 2, std::string(30, 'x')), std::string(21, 'x')); // 129
    // Accented letters take two bytes but count as one character: the nine that remain occupy 12
    // bytes.
    printer.fittedInColumn(2, "ÑANDÚ ÑANDÚ ÑANDÚ");
    EXPECT_TRUE(drawnAt(page(), "ÑANDÚ ÑAN", 92, 18));
}

TEST(TextFit, CutsWholeCharactersUntilTheWidthPlusAFifthIsLess) {
    // Every character measures 6 whatever the font, so the expected cuts can be worked out by
    // hand.
    const MeasureText sixEach = [](std::string_view text) {
        return report::FixedFontMetrics(6.0).textWidth({}, text);
    };
    struct Case {
        std::string text;
        double width;
        std::string expected;
    };
    // A text fits when 6 x characters + 0.2 is strictly less than the width. At 54.0 nine
    // characters need 54.2 and are too wide, so eight remain.
    const Case cases[] = {
        {"ABCDEFGHIJ", 60.3, "ABCDEFGHIJ"}, // 60 + 0.2 < 60.3
        {"ABCDEFGHIJ", 60.2, "ABCDEFGHI"},  // 60.2 is not less than 60.2
        {"ABCDEFGHIJ", 54.0, "ABCDEFGH"},
        {"áéíóú", 18.5, "áéí"}, // never half a character
        {"ABC", 0, ""},
        {"", 10, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitToWidth(c.text, c.width, sixEach), c.expected) << c.text << " " << c.width;
    }
}

TEST(TextFit, BreaksAtTheLastBlankBeforeTheTextStopsFitting) {
    const MeasureText sixEach = [](std::string_view text) {
        return report::FixedFontMetrics(6.0).textWidth({}, text);
    };
    struct Case {
        std::string text;
        double width;
        std::size_t expected;
    };
    // The result is the offset of the blank itself, so the first line ends just before it. In the
    // last case "ñandú" is five characters but seven bytes, hence 7. With no blank to use, the cut
    // falls after the characters that fit, and at least one is taken so that a caller looping over
    // the text moves on.
    const Case cases[] = {
        {"pago de factura", 200, 15}, // all fits
        {"pago de factura", 61, 7},   // "pago de fa" fits: break at the blank before "factura"
        {"pago de factura", 49, 7},   // "pago de " fits; the blank at 7 is the break
        {"pago de factura", 43, 7},   // "pago de" fits and a blank follows: break there
        {"pago de factura", 37, 4},   // "pago d" fits: break after "pago"
        {"abcdefghij", 31, 5},        // no blank: cut where it stops fitting
        {"abcdefghij", 3, 1},         // nothing fits: still one character
        {"ñandú ñandú", 43, 7},       // positions are byte offsets of whole characters
    };
    for (const Case& c : cases) {
        EXPECT_EQ(breakPosition(c.text, c.width, sixEach), c.expected) << c.text << " " << c.width;
    }
}

TEST_F(Placement, BreakPositionMeasuresBetweenTwoXPositions) {
    // The width is the distance between the two positions, 161 - 100 = 61, so the result matches
    // the case of width 61 in the table above.
    EXPECT_EQ(printer.breakPosition("pago de factura", 100, 161), 7u);
}

TEST_F(Placement, RulesUseTheirPensAcrossThePrintableWidth) {
    printer.thickRule();
    printer.nextLine();
    printer.thinGrayRule();
    printer.verticalLine(405, 18, 54);
    // The width set here applies to the segment drawn next, whose right end also shows rounding:
    // 200.5 becomes 201.
    printer.setPenWidth(2);
    printer.horizontalSegment(100, 200.5, 60);
    const auto lines = page().lines();
    ASSERT_EQ(lines.size(), 4u);
    // Rules run from the left margin to the page width less the right margin, 810 - 18 = 792.
    EXPECT_EQ(lines[0].points, (std::vector<report::Point>{{18, 18}, {792, 18}}));
    EXPECT_EQ(lines[0].penWidth, 2);
    EXPECT_EQ(lines[1].points, (std::vector<report::Point>{{18, 36}, {792, 36}}));
    EXPECT_EQ(lines[1].color, report::PenColor::Gray);
    EXPECT_EQ(lines[1].penWidth, 1);
    EXPECT_EQ(lines[2].points, (std::vector<report::Point>{{405, 18}, {405, 54}}));
    EXPECT_EQ(lines[2].color, report::PenColor::Black) << "the grey pen is put back";
    EXPECT_EQ(lines[3].penWidth, 2);
    EXPECT_EQ(lines[3].points, (std::vector<report::Point>{{100, 60}, {201, 60}}));
}

TEST_F(Placement, NewPageTakesTheListingFontAndLandscapeSwapsThePage) {
    printer.setFont("Courier New", 12);
    printer.boldOn();
    printer.textAt(18, "antes");
    // Font and orientation are changed after "antes" is drawn and are checked on the page that
    // newPage starts. The bold set by hand does not carry over to it.
    printer.setListingFont("MS Sans Serif", 8);
    printer.setLandscape(true);
    printer.newPage();
    printer.textAt(18, "despues");
    // A new page puts the current line back at the top, 18, and advances the page number.
    EXPECT_EQ(printer.y(), 18);
    EXPECT_EQ(printer.pageNumber(), 2);
    printer.closeDocument();
    const report::Job& job = onlyJob();
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.pages[0].findText("antes")->font, (report::FontStyle{"Courier New", 12, true}));
    EXPECT_EQ(job.pages[1].orientation, report::Orientation::Landscape);
    EXPECT_EQ(job.pages[1].width(), 1010);
    EXPECT_EQ(job.pages[1].findText("despues")->font,
              (report::FontStyle{"MS Sans Serif", 8, false}));
}

TEST_F(Placement, LinesMoveByTheLineFeedOrTheGivenStep) {
    // The steps add up from 18: a line of 18 gives 36, a step of 5 gives 41, half a line of 9
    // gives 50, and a step of 3 gives 53. Each call returns the new position, and a given step
    // replaces the default one.
    EXPECT_EQ(printer.nextLine(), 36);
    EXPECT_EQ(printer.nextLine(5), 41);
    EXPECT_EQ(printer.halfLine(), 50);
    EXPECT_EQ(printer.halfLine(3), 53);
}

} // namespace
} // namespace tesela::common
