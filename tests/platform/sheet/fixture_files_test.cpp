// Workbooks saved by a real spreadsheet program (LibreOffice, from muestra.fods) read as the
// same cells in both Excel formats.

#include "platform/sheet/spreadsheet_reader.h"

#include <gtest/gtest.h>

namespace tesela::sheet {
namespace {

const std::filesystem::path kFixtures = TESELA_SHEET_FIXTURES;

class FixtureFilesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FixtureFilesTest, ReadsTheSampleWorkbook) {
    const auto file = kFixtures / GetParam();
    EXPECT_EQ(sheetNames(file), (std::vector<std::string>{"Datos", "Año 2024"}));

    const SheetData data = readSheet(file, "Datos");
    EXPECT_EQ(data.rowCount(), 5);
    EXPECT_EQ(data.columnCount(), 5);
    using S = std::string;
    const std::vector<std::vector<SheetCell>> expected = {
        {S("Fecha"), S("Cuenta"), S("Descripción"), S("Debe"), S("Haber")},
        {SheetDate{2024, 3, 15}, S("1.1.01.001"), S("Caja pesos"), 150000.0, 0.0},
        {SheetDate{2024, 12, 31}, S("2.1.01"), S("Ñuñoa, \"oficina\""), 0.0, 1234567.5},
        {{}, {}, {}, {}, {}},
        {{}, S("Total"), {}, -42.0, {}},
    };
    for (int r = 0; r < data.rowCount(); ++r)
        EXPECT_EQ(data.row(r), expected[static_cast<std::size_t>(r)]) << "row " << r;

    const SheetData second = readSheet(file, "año 2024");
    EXPECT_EQ(second.rowCount(), 3);
    EXPECT_EQ(second.cell(0, 0), SheetCell(S("Única")));
    EXPECT_EQ(second.cell(2, 2), SheetCell(7.0));
}

INSTANTIATE_TEST_SUITE_P(BothExcelFormats, FixtureFilesTest,
                         ::testing::Values("muestra.xlsx", "muestra.xls"));

} // namespace
} // namespace tesela::sheet

namespace tesela::sheet {
namespace {

// lineas.xls: 400 rows of a number and "Línea n", saved by LibreOffice; its workbook is large
// enough to live in the container's regular sectors rather than in the small-stream area.
TEST(FixtureFiles, ReadsAWorkbookKeptInRegularSectors) {
    const SheetData data = readSheet(kFixtures / "lineas.xls", "Lineas");
    EXPECT_EQ(data.rowCount(), 400);
    EXPECT_EQ(data.columnCount(), 2);
    for (int r : {0, 199, 399}) {
        EXPECT_EQ(data.cell(r, 0), SheetCell(static_cast<double>(r + 1)));
        EXPECT_EQ(data.cell(r, 1), SheetCell("Línea " + std::to_string(r + 1)));
    }
}

} // namespace
} // namespace tesela::sheet
