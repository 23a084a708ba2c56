// "Imprime" of the query windows and "Estructura" of the table tool, read back from the
// recorded pages.
#include "output/query/grid_print.h"
#include "output/query/structure_listing.h"
#include "tests/output/query/query_fixture.h"

namespace tesela::output::query {
namespace {

using testing::QueryTest;
using testing::SampleRow;

// Prints a table's rows, or the list of its fields, through the shared printer and reads the text
// back from the pages recorded in sink. The fixture opens a table with one full row and one that
// is mostly empty, and request() describes the columns to print, which printGrid turns into
// printer columns. Positions are checked as sums: the left margin of 18 plus the widths of the
// columns before. A finished or stopped listing leaves one job in sink, while a refused or empty
// one leaves none.
class GridPrint : public QueryTest {
protected:
    GridPrint() {
        makeTable({{"A1", "ANA", true, book.day(5), 1234.5, 7},
                   {"B2", "BETO", false, std::nullopt, std::nullopt, std::nullopt}});
        table.open();
    }

    // The columns come in another order than the table's fields, with Nombre last, so the
    // positions prove that the request decides the layout. Activo is 79 px wide, one short of two
    // units, to exercise the rounding down.
    GridPrintRequest request(bool landscape = false) {
        GridPrintRequest r;
        r.title = "LISTADO DE PRUEBA";
        r.landscape = landscape;
        r.columns = {{"Codigo", "Código", 100}, {"Activo", "Activo", 79},
                     {"Fecha", "Fecha", 120},   {"Monto", "Monto", 120},
                     {"Cantidad", "Cant.", 80}, {"Nombre", "Nombre", 200}};
        return r;
    }

    db::Table table{session(), testing::kCompanyDb, "Prueba"};
};

TEST(GridPrintUnits, FortyGridPixelsMakeOneColumnUnitWholeUnitsOnly) {
    struct Case {
        int pixels;
        int units;
    };
    // The division drops the remainder: 79 / 40 gives 1 and 80 / 40 gives 2. Below 40 px the
    // result is 0 units.
    for (const Case& c :
         {Case{100, 2}, Case{79, 1}, Case{80, 2}, Case{40, 1}, Case{39, 0}, Case{0, 0}}) {
        EXPECT_EQ(columnUnitsOf(c.pixels), c.units) << c.pixels << " px";
    }
}

TEST_F(GridPrint, ColumnsAreAsWideAsTheGridColumnsAndCellsPrintTheirPlainText) {
    ASSERT_EQ(printGrid(printer, table, request()), PrintOutcome::Printed);

    // U = 37: 100 px -> 2 units (74), 79 px -> 1 unit (37), 120 px -> 3 units (111).
    EXPECT_EQ(printer.column(1).width, 74);
    EXPECT_EQ(printer.column(2).width, 37);
    EXPECT_EQ(printer.column(3).width, 111);
    const report::Job& job = sink.jobs.at(0);
    ASSERT_EQ(job.pages.size(), 1u);
    const report::Page& page = job.pages[0];
    EXPECT_EQ(page.orientation, report::Orientation::Portrait);
    EXPECT_NE(page.findText("LISTADO DE PRUEBA"), nullptr);
    const report::TextRun* code = page.findText("A1");
    ASSERT_NE(code, nullptr);
    // The first column starts at the margin. The next ones follow at 18 + 74 = 92 for Activo, 129
    // for Fecha, 240 for Monto and 351 for Cantidad; numbers start at the left edge of their
    // column too.
    EXPECT_EQ(code->x, 18);
    EXPECT_TRUE(common::testing::drawnAt(page, "V", 18 + 74, code->y));
    EXPECT_TRUE(common::testing::drawnAt(page, "05/03/2024", 18 + 74 + 37, code->y));
    EXPECT_TRUE(common::testing::drawnAt(page, "1234,5", 18 + 74 + 37 + 111, code->y));
    EXPECT_TRUE(common::testing::drawnAt(page, "7", 18 + 74 + 37 + 222, code->y));
    const report::TextRun* second = page.findText("B2");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(common::testing::drawnAt(page, "F", 18 + 74, second->y));
    // Empty values print nothing: the second row has only its code, its "F" and its name.
    int onSecondLine = 0;
    // Texts of one row share the same y, so counting the runs at the height of "B2" counts the
    // cells printed for that row.
    for (const auto& run : page.texts())
        onSecondLine += run.y == second->y ? 1 : 0;
    EXPECT_EQ(onSecondLine, 3);
    // Nombre starts at 425 even though Fecha, Monto and Cantidad are empty here: an empty cell
    // still takes up its width.
    EXPECT_TRUE(common::testing::drawnAt(page, "BETO", 18 + 74 + 37 + 111 + 111 + 74, second->y));
}

TEST_F(GridPrint, AnEmptyGridPrintsNothing) {
    table.close();
    // Making the table again without rows replaces the two from the constructor.
    makeTable({});
    table.open();
    EXPECT_EQ(printGrid(printer, table, request()), PrintOutcome::NoRows);
    EXPECT_TRUE(sink.jobs.empty());
    EXPECT_FALSE(printer.documentOpen());
}

TEST_F(GridPrint, LandscapeHoldsForThatListingAndTheNextListingIsPortrait) {
    ASSERT_EQ(printGrid(printer, table, request(true)), PrintOutcome::Printed);
    // The printer must be back in portrait as soon as printGrid returns, since a listing that sets
    // no orientation takes whatever it finds.
    EXPECT_FALSE(printer.landscape());
    ASSERT_EQ(printGrid(printer, table, request(true)), PrintOutcome::Printed);
    EXPECT_FALSE(printer.landscape());

    // Another window's listing, which does not touch the orientation.
    printer.beginListing("OTRO LISTADO");
    printer.defineColumn(1, 5, "Columna");
    ASSERT_TRUE(printer.nextRecord());
    printer.leftInColumn(1, "x");
    printer.endListing();

    // Each listing is a job of its own, kept in the order of printing.
    ASSERT_EQ(sink.jobs.size(), 3u);
    EXPECT_EQ(sink.jobs[0].pages.at(0).orientation, report::Orientation::Landscape);
    EXPECT_EQ(sink.jobs[1].pages.at(0).orientation, report::Orientation::Landscape);
    EXPECT_EQ(sink.jobs[2].pages.at(0).orientation, report::Orientation::Portrait);
    // The column unit depends on the orientation, so it has to come back along with it; otherwise
    // the next listing's columns would have the wrong width.
    EXPECT_EQ(printer.columnUnit(), 37) << "portrait measures are back";
}

TEST_F(GridPrint, SubtitlesSetByTheWindowArePrintedUnderTheTitle) {
    GridPrintRequest r = request();
    r.subtitle1 = "Activo = True";
    ASSERT_EQ(printGrid(printer, table, r), PrintOutcome::Printed);
    const report::Page& page = sink.jobs.at(0).pages.at(0);
    const report::TextRun* title = page.findText("LISTADO DE PRUEBA");
    const report::TextRun* subtitle = page.findText("Activo = True");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(subtitle, nullptr);
    // y grows down the page, so the larger value is the lower line.
    EXPECT_GT(subtitle->y, title->y);
}

TEST_F(GridPrint, TheUsersStopEndsTheListingAndTheDatasetStaysOnItsRow) {
    // The cursor is put on B2, the last row, because printing walks the rows from elsewhere and
    // has to bring it back.
    table.last();
    progress.stopAtStep = 1;
    EXPECT_EQ(printGrid(printer, table, request()), PrintOutcome::Stopped);
    EXPECT_FALSE(printer.documentOpen());
    // A stopped listing is still closed and delivered as a job, with the interruption text on its
    // page.
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_NE(sink.jobs[0].pages.at(0).findText(std::string(common::LinePrinter::kInterrupted)),
              nullptr);
    EXPECT_EQ(table.field("Codigo").asString(), "B2");
}

TEST_F(GridPrint, AColumnWithoutItsFieldIsRefusedBeforeAnythingIsPrinted) {
    // Landscape is asked for on purpose: the check on the orientation below would catch a printer
    // that was switched before the columns were checked.
    GridPrintRequest r = request(true);
    // The unknown field comes after six valid columns, so the whole list has to be checked before
    // the document is opened.
    r.columns.push_back({"NoExiste", "x", 80});
    EXPECT_THROW(printGrid(printer, table, r), db::EngineError);
    EXPECT_FALSE(printer.documentOpen());
    EXPECT_FALSE(printer.landscape());
    EXPECT_TRUE(sink.jobs.empty());
}

TEST(StructureTexts, TypeTextsAndStoredSizes) {
    struct Case {
        db::FieldType type;
        int size;
        std::string_view text;
        int bytes;
    };
    using db::FieldType;
    // Only String takes its size from the definition, here 30. The other types are given 0 and
    // answer with a fixed number of bytes, such as 8 for Float.
    for (const Case& c :
         {Case{FieldType::String, 30, "Alfanumérico", 30}, Case{FieldType::Float, 0, "Numérico", 8},
          Case{FieldType::Boolean, 0, "Boolean", 1}, Case{FieldType::Date, 0, "Fecha", 4},
          Case{FieldType::Integer, 0, "Entero", 4}, Case{FieldType::Time, 0, "Hora", 4},
          Case{FieldType::AutoInc, 0, "Autoincremental", 4}}) {
        EXPECT_EQ(fieldTypeText(c.type), c.text);
        EXPECT_EQ(fieldDataSize(c.type, c.size), c.bytes) << c.text;
    }
}

TEST_F(GridPrint, StructureListsTheGridFieldsWithTypeAndSize) {
    // The caller's list of names decides which fields are printed: three of the table's six.
    ASSERT_EQ(printStructure(printer, table, "Prueba", {"Codigo", "Activo", "Monto"}),
              PrintOutcome::Printed);
    const report::Page& page = sink.jobs.at(0).pages.at(0);
    EXPECT_EQ(sink.jobs[0].title, "Prueba");
    for (const char* heading : {"Variable ", "Tipo", "Largo"})
        EXPECT_NE(page.findText(heading), nullptr) << heading;
    const report::TextRun* code = page.findText("Codigo");
    ASSERT_NE(code, nullptr);
    // Columns of 10, 5 and 2 units: 370 and 185 units wide.
    EXPECT_TRUE(common::testing::drawnAt(page, "Alfanumérico", 18 + 370, code->y));
    // 10 is the declared length of Codigo, printed in the third column at 18 + 370 + 185 = 573.
    EXPECT_TRUE(common::testing::drawnAt(page, "10", 18 + 555, code->y));
    const report::TextRun* logical = page.findText("Activo");
    ASSERT_NE(logical, nullptr);
    EXPECT_TRUE(common::testing::drawnAt(page, "Boolean", 18 + 370, logical->y));
    EXPECT_TRUE(common::testing::drawnAt(page, "1", 18 + 555, logical->y));
    EXPECT_TRUE(common::testing::drawnAt(page, "8", 18 + 555, page.findText("Monto")->y));
}

TEST_F(GridPrint, StructureOfAnEmptyTableSaysThereIsNothingToPrint) {
    table.close();
    makeTable({});
    table.open();
    // The field Codigo could be described without any rows, yet a table with no records counts as
    // nothing to print.
    EXPECT_EQ(printStructure(printer, table, "Prueba", {"Codigo"}), PrintOutcome::NoRows);
    EXPECT_TRUE(sink.jobs.empty());
}

} // namespace
} // namespace tesela::output::query
