// Export of the records behind a data grid: each field type's record, titles, the row limit
// and the dataset's position.

#include "common/export/export_error.h"
#include "common/export/gen_export.h"
#include "export_test_support.h"
#include "movements_table_fixture.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sheet/spreadsheet_reader.h"

#include <gtest/gtest.h>

namespace tesela::common {
namespace {

using testing::cellRecords;
using testing::movementsDef;
using testing::readFile;
using testing::TempFolder;

// Type words of the cell records as cellRecords() returns them. Each exported cell must come out
// as one of these four, although cellRecords() would also let a type 5 through.
constexpr std::uint16_t kBlank = 1, kInteger = 2, kNumber = 3, kLabel = 4;

class DataGridExportTest : public testing::MovementsTableTest {};

// Two records cover both sides of each choice of record type: a filled one, and one with an empty
// date, an empty text and an integer too large for two bytes. Cells are checked in file order, row
// after row.
TEST_F(DataGridExportTest, EachFieldTypeWritesItsRecord) {
    add("2024-03-15", "Depósito Ñuñoa", 150000.5, 12, true);
    add("", "", 0, 70000, false);
    // The fixture gives Hora an empty column title, so the heading has to come from this label.
    // Without it the title check could not tell the fallback from the column's own title.
    table.fieldProps("Hora").displayLabel = "Hora del día";

    TGenExport exporter;
    exporter.Destino = folder.file("Movimientos.xls");
    const auto result = exporter.exportDataGrid(table, columns);
    EXPECT_TRUE(result.written);
    EXPECT_EQ(result.rows, 2);
    EXPECT_EQ(result.message, "Nombre de la planilla : " + exporter.Destino.string());

    const auto cells = cellRecords(readFile(exporter.Destino));
    // Title row plus two records, seven columns each: 3 * 7 = 21. Cells without a value count too,
    // because they are written as BLANK records. The assertion stops the test before the loops
    // index past the end of the list.
    ASSERT_EQ(cells.size(), 21u);
    // Titles: the column's, else the field's display label.
    const char* titles[] = {"Fecha",
                            "Glosa",
                            "Monto",
                            "Cheques",
                            "Conc.",
                            "Hora del d\xED"
                            "a",
                            "N\xB0"};
    // Labels hold one byte per character, so the í is 0xED and the degree sign 0xB0, while the
    // fixture's titles are UTF-8. The literal above is split after \xED because the following "a"
    // would otherwise be read as one more hex digit.
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(cells[c].type, kLabel);
        EXPECT_EQ(cells[c].label(), titles[c]);
    }
    struct Expected {
        std::uint16_t type;
        double number;
        std::string label;
    };
    // An empty date or text is still a LABEL, of length 0, and not a BLANK. Booleans become
    // INTEGER 1 or 0. Of the two Cheques values, 12 fits the INTEGER record's two bytes, while
    // 70000 is above 65535 and turns into a NUMBER.
    const Expected rows[2][7] = {
        {{kLabel, 0, "15/03/2024"},
         {kLabel, 0, "Dep\xF3sito \xD1u\xF1oa"},
         {kNumber, 150000.5, ""},
         {kInteger, 12, ""},
         {kInteger, 1, ""},
         {kBlank, 0, ""}, // a time field is none of the exported types
         {kInteger, 1, ""}},
        {{kLabel, 0, ""},
         {kLabel, 0, ""},
         {kNumber, 0, ""},
         {kNumber, 70000, ""}, // past the INTEGER record's range
         {kInteger, 0, ""},
         {kBlank, 0, ""},
         {kInteger, 2, ""}},
    };
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 7; ++c) {
            SCOPED_TRACE("row " + std::to_string(r + 1) + " column " + std::to_string(c));
            // The titles take cells 0 to 6, so record r starts at 7 * (r + 1). The Cheques cell of
            // the second record, r = 1 and c = 3, is cells[17].
            const auto& cell = cells[static_cast<std::size_t>(7 * (r + 1) + c)];
            const auto& want = rows[r][c];
            EXPECT_EQ(cell.row(), r + 1);
            EXPECT_EQ(cell.column(), c);
            // A wrong type has to end the test here: number() and label() read from byte 7 on,
            // where a shorter record has no data.
            ASSERT_EQ(cell.type, want.type);
            if (want.type == kLabel) {
                EXPECT_EQ(cell.label(), want.label);
            }
            if (want.type == kNumber) {
                EXPECT_EQ(cell.number(), want.number);
            }
            if (want.type == kInteger) {
                // Row, column and the three attribute bytes fill bytes 0 to 6, so the integer
                // value starts at byte 7.
                EXPECT_EQ(cell.u16(7), want.number);
            }
        }
    }
}

// The export walks the whole table, so it must bring the cursor back. The third of five records is
// used because a walk that stopped at either end would then show.
TEST_F(DataGridExportTest, LeavesTheDatasetOnItsRecord) {
    for (int i = 1; i <= 5; ++i)
        add("2024-01-0" + std::to_string(i), "g" + std::to_string(i), i, i, false);
    table.first();
    table.next();
    table.next();
    TGenExport exporter;
    exporter.Destino = folder.file("m.xls");
    exporter.exportDataGrid(table, columns);
    EXPECT_EQ(table.field("Glosa").asString(), "g3");
}

TEST_F(DataGridExportTest, Of65000RecordsAreWrittenAnd65001Refused) {
    fill(65000);
    TGenExport exporter;
    exporter.Destino = folder.file("limite.xls");
    int lastRow = 0, lastTotal = 0;
    // The last report must be 65000 of 65000: rows are counted from 1 and the title row is left
    // out.
    exporter.onProgress = [&](int row, int total) {
        lastRow = row;
        lastTotal = total;
    };
    EXPECT_EQ(exporter.exportDataGrid(table, {{"Monto", "Monto"}}).rows, 65000);
    EXPECT_EQ(lastRow, 65000);
    EXPECT_EQ(lastTotal, 65000);
    const auto sheet = sheet::readSheet(exporter.Destino, "");
    EXPECT_EQ(sheet.rowCount(), 65001); // titles, then the records
    // Sheet rows count from 0 and the titles are row 0, so record i stands in row i, and fill()
    // gave it the amount i.
    EXPECT_EQ(sheet.cell(65000, 0), sheet::SheetCell(65000.0));

    // fill() numbers its rows from 1, so the table is created again first; a second fill on top
    // would repeat the Numero values 1 to 65000.
    table.close();
    table.createTable(movementsDef());
    table.open();
    fill(65001);
    exporter.Destino = folder.file("excede.xls");
    try {
        exporter.exportDataGrid(table, {{"Monto", "Monto"}});
        FAIL() << "65001 records were exported";
    } catch (const ExportError& e) {
        EXPECT_EQ(e.kind(), ExportError::Kind::TooManyRows);
    }
    // The refusal must leave no file, not even a partly written one.
    EXPECT_FALSE(std::filesystem::exists(exporter.Destino));
}

TEST_F(DataGridExportTest, CountThatOverstatesAFilteredWalkIsCheckedByTheWalk) {
    fill(65010);
    // Only the callback knows that ten rows are out, so the count says 65010.
    table.onFilterRecord = [](db::DataSet& d) {
        return d.field("Monto").asFloat() > 10;
    };
    table.setFiltered(true);
    TGenExport exporter;
    exporter.Destino = folder.file("filtrado.xls");
    EXPECT_EQ(exporter.exportDataGrid(table, {{"Monto", "Monto"}}).rows, 65000);

    // Past the limit the walk itself refuses, whatever the count said.
    table.onFilterRecord = [](db::DataSet& d) {
        // Six records pass now, with amounts 1 to 6. Given 5 and 5, the walk must throw on meeting
        // the sixth; given 6 and 6, the same walk fits exactly.
        return d.field("Monto").asFloat() <= 6;
    };
    EXPECT_THROW(dataSetWorksheet(table, {{"Monto", "Monto"}}, 5, 5, {}), ExportError);
    EXPECT_NO_THROW(dataSetWorksheet(table, {{"Monto", "Monto"}}, 6, 6, {}));
}

} // namespace
} // namespace tesela::common
