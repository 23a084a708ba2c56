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

sheet::PlacedCell at(int row, int column, sheet::SheetCell value) {
    return sheet::PlacedCell{row, column, std::move(value)};
}

TEST(SheetGrid, NamesRowsAndUnreadableCells) {
    const sheet::SheetData data({
        at(0, 0, std::string("Rut")),
        at(0, 1, std::string("Nombre")),
        at(0, 2, std::string("Activo")),
        at(1, 0, std::string("76.543.210-3")),
        at(1, 1, std::string("FERRETERIA EL PERNO")),
        at(1, 2, true),
        at(2, 0, std::string("96.512.340-K")),
        at(2, 1, std::string("#N/A")),
        at(2, 2, 1234.5),
        // row 3 left blank
        at(4, 0, std::string("99.000.111-2")),
        at(4, 2, std::string("#DIV/0!")),
        at(4, 4, std::string("sin nombre de columna")),
        at(5, 3, std::string("solo fuera de las columnas")),
        at(6, 1, sheet::SheetDate{2024, 3, 5}),
    });
    const SheetGrid grid = sheetGrid(data);
    EXPECT_EQ(grid.columns, 3);
    const common::StringGrid expected = {
        {"Rut", "Nombre", "Activo"},    {"76.543.210-3", "FERRETERIA EL PERNO", "True"},
        {"96.512.340-K", "", "1234,5"}, {"99.000.111-2", "", ""},
        {"", "05/03/2024", ""},
    };
    EXPECT_EQ(grid.rows, expected);
    EXPECT_EQ(grid.sheetRows, (std::vector<int>{1, 2, 3, 5, 7}));
    EXPECT_EQ(grid.unreadCells, (std::vector<UnreadCell>{{2, 3}, {3, 5}}));
    EXPECT_EQ(readReportLines(grid),
              (std::vector<std::string>{"LECTURA DESDE EXCEL ", "Columnas leidas : 3",
                                        "Error en la columna :2 Fila :3",
                                        "Error en la columna :3 Fila :5"}));
}

TEST(SheetGrid, EmptySheetStillHasTheRowOfNames) {
    const SheetGrid grid = sheetGrid(sheet::SheetData{});
    EXPECT_EQ(grid.columns, 0);
    EXPECT_EQ(grid.rows, common::StringGrid{{}});
    EXPECT_EQ(readReportLines(grid),
              (std::vector<std::string>{"LECTURA DESDE EXCEL ", "Columnas leidas : 0"}));
}

TEST(SheetGrid, ReadsACsvFileAndRefusesAMissingOne) {
    std::random_device rd;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tesela-grid-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "clientes.csv", std::ios::binary);
        out << "Rut;Nombre;Saldo\r\n76.543.210-3;\"PERNO; LTDA\";1.500\r\n";
    }
    const SheetGrid grid = readSheetGrid(folder / "clientes.csv", "");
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
    EXPECT_TRUE(common::testing::drawnAt(page, "1", 18, 117));
    EXPECT_TRUE(common::testing::drawnAt(page, "LECTURA DESDE EXCEL ", 92, 117));
    EXPECT_TRUE(common::testing::drawnAt(page, "3", 18, 153));
    EXPECT_TRUE(common::testing::drawnAt(page, "Error en la columna :2 Fila :3", 92, 153));
    EXPECT_FALSE(printer.documentOpen());
}

} // namespace
} // namespace tesela::output
