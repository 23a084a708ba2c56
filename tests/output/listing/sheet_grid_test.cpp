// A worksheet read into the import grid: column names in row 0, the columns up to the last
// named one, blank rows left out, unreadable cells reported; and the result lines printed.
#include "output/listing/read_report_listing.h"
#include "output/listing/sheet_grid.h"
#include "platform/sheet/sheet_data.h"
#include "platform/sheet/sheet_error.h"
#include "tests/output/listing/listing_fixture.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace tesela::output {
namespace {

using testing::drawnAt;
using testing::lineY;

// Builds worksheets in memory from placed cells, turns them into import grids and compares names,
// rows, original row numbers and unreadable cells. Cells are placed with indexes from 0, while the
// grid reports sheet rows and unreadable cells counted from 1, as a user sees them. The size
// limit, the progress callback that can stop the work, and reading from a CSV file are checked as
// well. The last test prints the report lines through the shared listing fixture.
sheet::PlacedCell at(int row, int column, sheet::SheetCell value) {
    return sheet::PlacedCell{row, column, std::move(value)};
}

TEST(SheetGrid, NamesRowsAndUnreadableCells) {
    const sheet::SheetData data({
        at(0, 0, std::string("Rut")), at(0, 1, std::string("Nombre")),
        at(0, 2, std::string("Activo")), at(1, 0, std::string("76.543.210-3")),
        at(1, 1, std::string("FERRETERIA EL PERNO")), at(1, 2, true),
        at(2, 0, std::string("96.512.340-K")), at(2, 1, std::string("#N/A")), at(2, 2, 1234.5),
        // row 3 left blank
        at(4, 0, std::string("99.000.111-2")), at(4, 2, std::string("#DIV/0!")),
        at(4, 4, std::string("sin nombre de columna")),
        at(5, 3, std::string("solo fuera de las columnas")), at(6, 1, sheet::SheetDate{2024, 3, 5}),
        at(7, 0, std::string("#REF!")), // a row of nothing but an error is still reported
    });
    const SheetGrid grid = sheetGrid(data);
    // The last name stands in column index 2, so the cells at indexes 3 and 4 are dropped, and
    // sheet row 6, which holds nothing else, is left out with them.
    EXPECT_EQ(grid.columns, 3);
    // Values become text: true is True, 1234.5 takes a decimal comma, dates are day/month/year,
    // and an error cell becomes an empty text.
    const common::StringGrid expected = {
        {"Rut", "Nombre", "Activo"},    {"76.543.210-3", "FERRETERIA EL PERNO", "True"},
        {"96.512.340-K", "", "1234,5"}, {"99.000.111-2", "", ""},
        {"", "05/03/2024", ""},
    };
    EXPECT_EQ(grid.rows, expected);
    // Blank rows are skipped, so a grid index no longer matches the sheet; this list leads back to
    // it. Grid row 3 is sheet row 5, placed at index 4.
    EXPECT_EQ(grid.sheetRows, (std::vector<int>{1, 2, 3, 5, 7}));
    // Column first, then row: the error placed at row 2, column 1 is reported as {2, 3}. Row 8
    // appears here although it has no row in the grid.
    EXPECT_EQ(grid.unreadCells, (std::vector<UnreadCell>{{2, 3}, {3, 5}, {1, 8}}));
    EXPECT_EQ(readReportLines(grid),
              (std::vector<std::string>{
                  "LECTURA DESDE EXCEL ", "Columnas leidas : 3", "Error en la columna :2 Fila :3",
                  "Error en la columna :3 Fila :5", "Error en la columna :1 Fila :8"}));
}

TEST(SheetGrid, EmptySheetStillHasTheRowOfNames) {
    const SheetGrid grid = sheetGrid(sheet::SheetData{});
    EXPECT_EQ(grid.columns, 0);
    EXPECT_EQ(grid.rows, common::StringGrid{{}});
    EXPECT_EQ(readReportLines(grid),
              (std::vector<std::string>{"LECTURA DESDE EXCEL ", "Columnas leidas : 0"}));
}

// The cells of the fuzzed 1 KB workbook: A1, XFD1 and A1048576. Only the rows that hold cells
// are placed, so the grid is two rows, not a million.
TEST(SheetGrid, AFarCellCostsOnlyItsRow) {
    const sheet::SheetData data({at(0, 0, std::string("Rut")), at(0, 16383, std::string("XFD")),
                                 at(1048575, 0, std::string("76.543.210-3"))});
    const SheetGrid grid = sheetGrid(data);
    // Two rows of 16384 columns make 32768 cells, well under the limit, because the size is taken
    // from the rows placed and not from the last row number.
    EXPECT_EQ(grid.columns, 16384);
    ASSERT_EQ(grid.rows.size(), 2u);
    EXPECT_EQ(grid.sheetRows, (std::vector<int>{1, 1048576}));
    EXPECT_EQ(grid.rows[0].back(), "XFD");
    EXPECT_EQ(grid.rows[1][0], "76.543.210-3");
}

// `names` named columns and `rows` rows of data under them, one cell each.
sheet::SheetData namesAndRows(int names, int rows) {
    // The row of names comes on top of the data rows, so the grid has rows + 1 rows.
    std::vector<sheet::PlacedCell> cells;
    for (int c = 0; c < names; ++c)
        cells.push_back(at(0, c, std::string("C") + std::to_string(c)));
    for (int r = 1; r <= rows; ++r)
        cells.push_back(at(r, 0, static_cast<double>(r)));
    return sheet::SheetData(std::move(cells));
}

TEST(SheetGrid, AGridOverTheCellLimitIsRefusedWithTheSizes) {
    // 999 data rows and the row of names make exactly 1000 rows. The limit counts the full
    // rectangle, although only 1999 cells hold a value.
    EXPECT_EQ(sheetGrid(namesAndRows(1000, 999)).rows.size(), 1000u) << "1000 × 1000 is the limit";
    try {
        // One more data row gives 1001 x 1000 = 1001000 cells. The exception is caught by hand so
        // that its whole text can be compared.
        sheetGrid(namesAndRows(1000, 1000));
        ADD_FAILURE() << "a grid of 1001 × 1000 was accepted";
    } catch (const sheet::SheetError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "La planilla es demasiado grande para importarla: 1.001 filas por 1.000 "
                  "columnas son 1.001.000 celdas y el máximo es 1.000.000 (filas × columnas). "
                  "Deje en la hoja sólo las filas y las columnas que importa.");
    }
}

TEST(SheetGrid, ProgressIsToldEachRowAndCanStop) {
    std::vector<std::pair<std::size_t, std::size_t>> told;
    // With a callback the result is optional. The total of 4 includes the row of names, and
    // returning false at the second row ends the work at once.
    const auto stopped = sheetGrid(namesAndRows(2, 3), [&](std::size_t placed, std::size_t total) {
        told.emplace_back(placed, total);
        return placed < 2;
    });
    // A stopped read gives no grid at all, not the rows placed so far.
    EXPECT_FALSE(stopped.has_value());
    EXPECT_EQ(told, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 4}, {2, 4}}));
}

TEST(SheetGrid, ReadsACsvFileAndRefusesAMissingOne) {
    std::random_device rd;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tesela-grid-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    {
        // Binary mode keeps the \r\n as written on every platform, and the block closes the file
        // before it is read.
        std::ofstream out(folder / "clientes.csv", std::ios::binary);
        out << "Rut;Nombre;Saldo\r\n76.543.210-3;\"PERNO; LTDA\";1.500\r\n";
    }
    const SheetGrid grid = readSheetGrid(folder / "clientes.csv", "");
    // A semicolon inside quotes does not split the field, and 1.500 keeps its dot as it stood in
    // the file.
    EXPECT_EQ(grid.rows, (common::StringGrid{{"Rut", "Nombre", "Saldo"},
                                             {"76.543.210-3", "PERNO; LTDA", "1.500"}}));
    EXPECT_THROW(readSheetGrid(folder / "no-existe.xlsx", ""), sheet::SheetError);
    std::filesystem::remove_all(folder);
}

using ReadReport = testing::ListingFixture;

TEST_F(ReadReport, PrintsTheLinesNumberedWithTheSimpleListing) {
    printReadReport(
        printer, {"LECTURA DESDE EXCEL ", "Columnas leidas : 3", "Error en la columna :2 Fila :3"});
    const report::Job& job = onlyJob();
    EXPECT_EQ(job.title, "Lee Planilla Excel ");
    const report::Page& page = job.pages.at(0);
    // Short heading and column headings of the toolkit, then one record a line: "Linea" is
    // 2 units (74) wide, "Detalle" starts after it.
    EXPECT_TRUE(common::testing::drawnAt(page, "Linea", 18, 81));
    EXPECT_TRUE(common::testing::drawnAt(page, "Detalle", 18 + 74, 81));
    // Records are 18 units apart, so the third line of the report falls at 117 + 2 x 18 = 153.
    EXPECT_TRUE(common::testing::drawnAt(page, "1", 18, 117));
    EXPECT_TRUE(common::testing::drawnAt(page, "LECTURA DESDE EXCEL ", 92, 117));
    EXPECT_TRUE(common::testing::drawnAt(page, "3", 18, 153));
    EXPECT_TRUE(common::testing::drawnAt(page, "Error en la columna :2 Fila :3", 92, 153));
    EXPECT_FALSE(printer.documentOpen());
}

} // namespace
} // namespace tesela::output
