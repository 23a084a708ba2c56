// Cheques on the recorded canvas: positions from the corner and the sheet's distance, the
// amount in words over one or two lines, the strike lines, and the test sheet.
#include "payments/cheque_print.h"
#include "tests/common/printing/printing_fixture.h"

#include <optional>
#include <tuple>

using namespace tesela;
using namespace tesela::payments;
using store::ChequeLayout;

namespace {

// Pairs are x and y offsets from the corner, and each further cheque on the sheet adds distance to
// y. The city at {30, 50} therefore prints at x 50 and y 90 on the first cheque, and at y 690 on
// the third.
ChequeLayout sampleLayout() {
    ChequeLayout layout;
    layout.corner = {20, 40};
    layout.amount = {400, 10};
    layout.city = {30, 50};
    layout.day = {200, 50};
    layout.month = {240, 50};
    // The year at 420 less the words at 60 leaves the 360 units of room that the word tests count
    // on, so moving either one changes where the words break.
    layout.year = {420, 50};
    layout.payee = {60, 80};
    layout.amountInWords = {60, 110};
    layout.amountInWords2 = {20, 130};
    layout.toTheOrderOf = {300, 80};
    layout.toBearer = {300, 95};
    layout.distance = 300;
    layout.count = 3;
    return layout;
}

Cheque chequeOf(double amount) {
    Cheque cheque;
    cheque.amount = amount;
    cheque.payee = "Ferreteria El Perno";
    cheque.date = db::Date{2024, 3, 15};
    return cheque;
}

class ChequePrintTest : public common::testing::PrintingFixture {
protected:
    // Runs one whole listing and hands back the first page of the newest job. The page is a
    // reference into the sink, so a test reads it before it draws again. k counts from 1: cheque 1
    // sits no distance down, cheque 3 two.
    const report::Page& drawn(const ChequeLayout& layout, int k, const Cheque& cheque) {
        printer.beginListing("Cheque");
        printer.openDocument();
        printer.newPage();
        drawCheque(printer, layout, layout, k, cheque);
        printer.closeDocument();
        return sink.jobs.back().pages.front();
    }

    // The exact comparison of doubles works because the layouts here hold whole numbers.
    static std::vector<report::TextRun> runsAt(const report::Page& page, double y) {
        std::vector<report::TextRun> runs;
        for (const report::TextRun& run : page.texts())
            if (run.y == y)
                runs.push_back(run);
        return runs;
    }
};

TEST_F(ChequePrintTest, TheThirdChequeOfTheSheetIsTwoDistancesDown) {
    const report::Page& page = drawn(sampleLayout(), 3, chequeOf(11520));
    std::optional<report::TextRun> figure;
    // The figure is looked up by x, 20 + 400, as its text is not checked here; the year, at 440,
    // cannot be mistaken for it.
    for (const report::TextRun& run : page.texts())
        if (run.x == 20 + 400)
            figure = run;
    ASSERT_TRUE(figure.has_value());
    EXPECT_EQ(figure->y, 2 * 300 + 40 + 10);
    EXPECT_TRUE(common::testing::drawnAt(page, "Santiago", 50, 690));
    EXPECT_TRUE(common::testing::drawnAt(page, "15", 220, 690));
    EXPECT_TRUE(common::testing::drawnAt(page, "Marzo", 260, 690));
    EXPECT_TRUE(common::testing::drawnAt(page, "2024", 440, 690));
    EXPECT_TRUE(common::testing::drawnAt(page, "Ferreteria El Perno", 80, 720));
}

TEST_F(ChequePrintTest, TheWordsBreakAtTheLastBlankBeforeTheYear) {
    // 6 units a character, 360 units of room: 59 characters at most on the first line.
    const ChequeLayout layout = sampleLayout();
    const report::Page& shortAmount = drawn(layout, 1, chequeOf(1000));
    EXPECT_EQ(runsAt(shortAmount, 40 + 130).size(), 0u) << "the words fit: no second line";
    const auto first = runsAt(shortAmount, 40 + 110);
    ASSERT_EQ(first.size(), 1u);
    // The tail of a blank, stars and a blank is 21 characters long, so finding it first at size -
    // 21 proves that it closes the line.
    EXPECT_EQ(first[0].text.find(" ******************* "), first[0].text.size() - 21);

    const report::Page& longAmount = drawn(layout, 1, chequeOf(987654321));
    const auto line1 = runsAt(longAmount, 40 + 110);
    const auto line2 = runsAt(longAmount, 40 + 130);
    ASSERT_EQ(line1.size(), 1u);
    ASSERT_EQ(line2.size(), 1u);
    EXPECT_EQ(line1[0].text.back(), ' ') << "the blank stays at the end of the first line";
    // 59 characters measure 354 and pass; a sixtieth would measure 360 and fail the strict
    // comparison.
    EXPECT_LT(printer.textWidth(line1[0].text), 360);
    EXPECT_NE(line2[0].text.front(), ' ');
}

// The 80 letters need 480 units and the one blank comes after them, so there is nowhere to break
// within 360. The text stays whole.
TEST_F(ChequePrintTest, ATextWithoutABlankInTheRoomGoesWholeToTheSecondLine) {
    const ChequeWords words = splitChequeWords(printer, std::string(80, 'X') + " FIN", 360);
    EXPECT_EQ(words.first, "");
    EXPECT_EQ(words.second, std::string(80, 'X') + " FIN");
}

TEST_F(ChequePrintTest, StrikeLinesOnlyWhenTicked) {
    const std::tuple<bool, bool, std::size_t> cases[] = {
        {false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 2}};
    for (const auto& [order, bearer, lines] : cases) {
        Cheque cheque = chequeOf(5000);
        cheque.strikeOrder = order;
        cheque.strikeBearer = bearer;
        const report::Page& page = drawn(sampleLayout(), 1, cheque);
        EXPECT_EQ(page.lines().size(), lines) << order << bearer;
    }
    // With strikeOrder alone, the one line must start at toTheOrderOf, 20 + 300, and run 11
    // characters of 6 units to 386.
    Cheque both = chequeOf(5000);
    both.strikeOrder = true;
    const report::Page& page = drawn(sampleLayout(), 1, both);
    const std::vector<report::LineRun> lines = page.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points.front().x, 320);
    EXPECT_EQ(lines[0].points.back().x, 320 + 6 * 11) << "over \"la orden de\"";
}

TEST_F(ChequePrintTest, TheTestSheetHoldsTheMarksAndTheSheetsCheques) {
    printChequeTestSheet(printer, sampleLayout(), sampleLayout());
    const report::Page& page = onlyJob().pages.front();
    EXPECT_TRUE(common::testing::drawnAt(page, "T 1010", 1010, 0));
    EXPECT_TRUE(common::testing::drawnAt(page, "T 1500", 1500, 0));
    EXPECT_TRUE(common::testing::drawnAt(page, "T 18", 10, 18));
    // The city prints once per cheque, so counting it counts the cheques: three, the layout's
    // count.
    int cities = 0;
    for (const report::TextRun& run : page.texts())
        cities += run.text == "Santiago" ? 1 : 0;
    EXPECT_EQ(cities, 3);
}

} // namespace
