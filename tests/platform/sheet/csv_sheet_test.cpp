// CSV files as spreadsheet programs save them: the separator and the encoding are found out,
// quoted fields keep separators, quotes and line breaks.

#include "platform/sheet/csv_sheet.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/spreadsheet_reader.h"
#include "sheet_test_support.h"

#include <gtest/gtest.h>

namespace tesela::sheet {
namespace {

// Goes through row() so that missing fields show up as empty strings and each row has the full
// width of the sheet. Comparing cellText checks what a cell reads as, not whether it was kept as a
// number or as text.
std::vector<std::vector<std::string>> texts(const SheetData& data) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < data.rowCount(); ++r) {
        rows.emplace_back();
        for (const auto& cell : data.row(r))
            rows.back().push_back(cellText(cell));
    }
    return rows;
}

using Rows = std::vector<std::vector<std::string>>;

TEST(CsvSheet, ReadsWhatSpreadsheetProgramsWrite) {
    struct Case {
        const char* name;
        std::string bytes;
        Rows expected;
    };
    // In the fourth case the first line has two commas inside quotes and one semicolon outside;
    // counting the quoted ones would pick the wrong separator. A blank line between rows stays as
    // an empty row, since a later row has cells, but blank lines at the end add none: the fifth
    // case gives 4 rows. In the windows-1252 case the bytes are not valid UTF-8, which is what
    // gives the encoding away.
    const Case cases[] = {
        {"commas", "Cuenta,Monto\n1.1.01,150000\n", {{"Cuenta", "Monto"}, {"1.1.01", "150000"}}},
        {"semicolons of a Spanish spreadsheet",
         "Cuenta;Monto\r\n1.1.01;1.234,5\r\n",
         {{"Cuenta", "Monto"}, {"1.1.01", "1.234,5"}}},
        {"quoted separators, quotes and line breaks",
         "a;b\n\"x;y\";\"dijo \"\"hola\"\"\"\n\"dos\r\nlíneas\";z",
         {{"a", "b"}, {"x;y", "dijo \"hola\""}, {"dos\r\nlíneas", "z"}}},
        {"quotes around the separators count for nothing",
         "\"a,b,c\";d\n1;2",
         {{"a,b,c", "d"}, {"1", "2"}}},
        {"blank lines and missing fields",
         "a,b,c\n\n,,x\n1\n\n",
         {{"a", "b", "c"}, {"", "", ""}, {"", "", "x"}, {"1", "", ""}}},
        {"UTF-8 with its mark", "\xEF\xBB\xBFNombre\nÑuñoa", {{"Nombre"}, {"Ñuñoa"}}},
        {"windows-1252", "Nombre;A\xF1o\n\xD1u\xF1oa;\x80", {{"Nombre", "Año"}, {"Ñuñoa", "€"}}},
        {"old Macintosh line ends", "a,b\r1,2\r", {{"a", "b"}, {"1", "2"}}},
        {"empty", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts(readCsvSheet(c.bytes, {})), c.expected) << c.name;
}

// The message names the row where the quote opens, counted from 1, even though the open field
// swallows the rest of the text, row 3 included.
TEST(CsvSheet, AnOpenQuoteIsDamage) {
    try {
        readCsvSheet("a,b\n1,\"sin cerrar\n2,3\n", {});
        FAIL() << "an open quote was accepted";
    } catch (const SheetError& e) {
        EXPECT_STREQ(e.what(),
                     "El archivo CSV está dañado: una comilla abierta en la fila 2 no se cierra");
    }
}

// The sheet takes the file name without its extension, which is recognised in capitals too. Since
// there is a single sheet, readSheet accepts whatever name it is asked for. The last check sets
// the byte limit to 10, well under the size of this file.
TEST(CsvSheet, FileHasOneSheetNamedAfterIt) {
    testing::TempFolder folder;
    const auto file = folder.file("Proveedores.CSV");
    testing::writeFile(file, "Rut;Nombre\n76.123.456-7;Ñandú Ltda.\n");
    EXPECT_EQ(sheetNames(file), std::vector<std::string>{"Proveedores"});
    EXPECT_EQ(readSheet(file, "lo que sea").cell(1, 1), SheetCell(std::string("Ñandú Ltda.")));
    EXPECT_THROW(readSheet(file, "", SheetLimits{10, 1, 100}), SheetError); // over the bytes
}

} // namespace
} // namespace tesela::sheet
