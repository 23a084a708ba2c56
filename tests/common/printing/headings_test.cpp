// Page headings of the three paper modes, read back from the recorded page.
#include "tests/common/printing/printing_fixture.h"

#include <ostream>

namespace tesela::common {
namespace {

using testing::drawnAt;
using testing::PrintingFixture;

// Prints headings and then checks, on the recorded page, where each text was drawn and in which
// font. A table drives one parameterised test over the paper modes; each entry lists texts that
// must stand at given positions and texts that must not appear. Separate tests cover the short
// heading with column titles, and landscape. The calls follow one order: beginListing, then
// subtitles, columns or orientation, then openDocument, newPage and the heading, and closeDocument
// before the recorded job is read.
struct Placed {
    std::string text;
    double x;
    double y;
};

// The drawn list need not be complete: a text in neither list goes unchecked, which lets the case
// without time name only two texts.
struct HeadingCase {
    const char* name;
    PaperMode mode;
    bool printTime;
    std::vector<Placed> drawn;
    std::vector<std::string> absent;
};

// GoogleTest finds this function by its name and argument type and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const HeadingCase& c, std::ostream* out) {
    *out << c.name;
}

// Labels at the left margin (18), values at 18 + width of "Dirección " (60); in mode 1 the
// right block at W - right - 4U = 644 (labels) and W - right - 2U = 718 (values); titles
// centred: "LIBRO DIARIO" is 72 wide, (810 - 72) / 2 = 369.
const HeadingCase kHeadingCases[] = {
    {"blank paper",
     PaperMode::Blank,
     true,
     {{"Nombre ", 18, 18},
      {":Comercial Los Andes Ltda.", 78, 18},
      {"Página  :", 644, 18},
      {"3", 718, 18},
      {"R.U.T. ", 18, 36},
      {": 76.123.456-7", 78, 36},
      {"Fecha   :", 644, 36},
      {"05/03/2024", 718, 36},
      {"Giro ", 18, 54},
      {": Venta de repuestos", 78, 54},
      {"Hora    :", 644, 54},
      {"14:30:05", 718, 54},
      {"Dirección ", 18, 72},
      {": Av. Matta 1234", 78, 72},
      {"Comuna ", 18, 90},
      {": Santiago", 78, 90},
      {"LIBRO DIARIO", 369, 108},
      {"Enero 2024", 375, 135}}, // a line and a half line below the title
     {"R.Legal", "Rut", "Segunda"}},
    {"blank paper without time",
     PaperMode::Blank,
     false,
     {{"Fecha   :", 644, 36}, {"LIBRO DIARIO", 369, 108}},
     {"Hora    :", "14:30:05"}},
    {"pre-numbered sheets: titles only, below the sheet's own block",
     PaperMode::Foliated,
     true,
     {{"LIBRO DIARIO", 369, 18 + 7 * 18}, {"Enero 2024", 375, 18 + 7 * 18 + 27}},
     {"Nombre ", "Página  :", "Fecha   :", "Comuna "}},
    {"printing foliated sheets: company block with legal representative, no titles",
     PaperMode::FoliatedSheets,
     true,
     {{"Nombre ", 18, 18},
      {"Comuna ", 18, 90},
      {"R.Legal", 18, 108},
      {": Juan Pérez Soto", 78, 108},
      {"Rut", 18, 126},
      {": 12.345.678-5", 78, 126}},
     {"Página  :", "Fecha   :", "LIBRO DIARIO", "Enero 2024"}},
};

// The fixture is not itself parameterised, so the parameter interface is added as a second base.
class PageHeadings : public PrintingFixture, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(PageHeadings, PrintTheBlockOfThePaperMode) {
    const HeadingCase& c = GetParam();
    PrinterSettings settings;
    settings.printTime = c.printTime;
    printer.setSettings(settings);
    printer.setPaperMode(c.mode);
    printer.beginListing("LIBRO DIARIO");
    // Subtitles are set after beginListing, because starting a listing clears them.
    printer.setSubtitles("Enero 2024");
    printer.openDocument();
    // The heading is printed on the third page, so the page number expected in the table is "3";
    // at(2) below picks that page.
    for (int page = 1; page <= 3; ++page) {
        printer.newPage();
    }
    printer.pageHeading();
    printer.closeDocument();

    const report::Page& page = onlyJob().pages.at(2);
    for (const Placed& p : c.drawn) {
        EXPECT_TRUE(drawnAt(page, p.text, p.x, p.y));
    }
    for (const std::string& text : c.absent) {
        EXPECT_EQ(page.findText(text), nullptr) << text;
    }
    // Not every mode draws the title, so its font is checked only where it is found. The subtitle
    // is then read without a null check, so it must be present whenever the title is.
    if (const report::TextRun* title = page.findText("LIBRO DIARIO")) {
        EXPECT_EQ(title->font, (report::FontStyle{"Arial", 10, true})) << "bold, one point up";
        EXPECT_EQ(page.findText("Enero 2024")->font, (report::FontStyle{"Arial", 9, true}));
    }
    if (const report::TextRun* label = page.findText("Nombre ")) {
        EXPECT_FALSE(label->font.bold);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PageHeadings, ::testing::ValuesIn(kHeadingCases),
                         [](const auto& info) {
                             // Test names must be unique and made of letters, digits and
                             // underscores, so the descriptive case names cannot be used. Two
                             // cases share the blank paper mode, and the suffix tells them apart.
                             return std::string("mode") +
                                    std::to_string(static_cast<int>(info.param.mode)) +
                                    (info.param.printTime ? "" : "NoTime");
                         });

using Headings = PrintingFixture;

TEST_F(Headings, ShortHeadingAndColumnHeadings) {
    printer.beginListing("CHEQUES A FECHA");
    printer.setSubtitles("", "Banco de Chile");
    printer.defineColumn(1, 2, "Fecha");
    printer.defineColumn(2, 3, "Monto");
    printer.setColumnAlignment(2, ColumnAlignment::Right);
    printer.openDocument();
    printer.newPage();
    printer.shortHeading();
    printer.columnHeadings();
    // The position stays on the second rule: subtitle at 81, a line to the first rule at 99, half
    // a line to the titles at 108, a line to 126.
    EXPECT_EQ(printer.y(), 126);
    printer.closeDocument();

    const report::Page& page = onlyJob().pages.at(0);
    EXPECT_TRUE(drawnAt(page, "Comercial Los Andes Ltda.", 18, 18));
    EXPECT_TRUE(page.findText("Comercial Los Andes Ltda.")->font.bold);
    EXPECT_TRUE(drawnAt(page, "Página :1", 644, 18));
    EXPECT_FALSE(page.findText("Página :1")->font.bold);
    EXPECT_TRUE(drawnAt(page, "Fecha  :05/03/2024 14:30:05", 644, 36));
    // The 15 characters are 6 wide each, 90 in all: (810 - 90) / 2 = 360. The second subtitle is
    // 84 wide and gives 363.
    EXPECT_TRUE(drawnAt(page, "CHEQUES A FECHA", 360, 54));
    EXPECT_TRUE(drawnAt(page, "Banco de Chile", 363, 81)); // empty first subtitle skipped
    // Thick rule, half line, titles in bold, next line, thick rule.
    EXPECT_TRUE(drawnAt(page, "Fecha", 18, 108));
    // Column 2 starts at 18 + 2 x 37 = 92 and is 111 wide. Right alignment takes off the 30 of the
    // text and a gap of 5, giving 168.
    EXPECT_TRUE(drawnAt(page, "Monto", 18 + 74 + 111 - 30 - 5, 108));
    EXPECT_TRUE(page.findText("Monto")->font.bold);
    const auto lines = page.lines();
    // Stops the test here if a rule is absent, since the lines below index both.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points.front().y, 99);
    EXPECT_EQ(lines[1].points.front().y, 126);
    EXPECT_EQ(lines[0].penWidth, 2);
    EXPECT_EQ(lines[1].penWidth, 2);
}

TEST_F(Headings, LandscapePagesPlaceTheRightBlockOnTheWiderPage) {
    printer.beginListing("BALANCE CLASIFICADO COMPARATIVO");
    // Set after beginListing, which would put the page back to portrait.
    printer.setLandscape(true);
    printer.openDocument();
    printer.newPage();
    printer.pageHeading();
    printer.closeDocument();
    const report::Page& page = onlyJob().pages.at(0);
    EXPECT_EQ(page.orientation, report::Orientation::Landscape);
    // The right block keeps its formula but takes the landscape width 1010 and unit 34: 1010 - 18
    // - 136 = 856 for the label and 1010 - 18 - 68 = 924 for the value.
    EXPECT_TRUE(drawnAt(page, "Página  :", 1010 - 18 - 4 * 34, 18));
    EXPECT_TRUE(drawnAt(page, "1", 1010 - 18 - 2 * 34, 18));
}

} // namespace
} // namespace tesela::common
