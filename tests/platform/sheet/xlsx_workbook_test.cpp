// .xlsx workbooks made part by part: what each kind of cell reads as, where cells land, and how
// a sheet is chosen by name.

#include "platform/sheet/sheet_error.h"
#include "platform/sheet/spreadsheet_reader.h"
#include "sheet_test_support.h"

#include <gtest/gtest.h>

namespace tesela::sheet {
namespace {

using testing::TempFolder;
using testing::worksheet;
using testing::writeXlsx;
using testing::XlsxParts;

// Cells with t="s" hold a position in this list, counted from 0: 0 is "Cuenta", 1 has two runs and
// a phonetic part, 2 is only blanks, and 3 has a carriage return and line feed written as
// _x000D__x000A_.
const char* kSharedStrings =
    R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<si><t>Cuenta</t></si>
<si><r><t>Caja </t></r><r><rPr><b/></rPr><t>pesos</t></r><rPh><t>ignored</t></rPh></si>
<si><t xml:space="preserve">  </t></si>
<si><t>Línea_x000D__x000A_dos &amp; más</t></si>
</sst>)";

// Format 0 general, 1 built-in date 14, 2 custom date, 3 custom amount, 4 time of day.
const char* kStyles =
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="2"><numFmt numFmtId="164" formatCode="dd/mm/yyyy;@"/><numFmt numFmtId="165" formatCode="#,##0"/></numFmts>
<cellXfs count="5"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/><xf numFmtId="20"/></cellXfs>
</styleSheet>)";

// GoogleTest builds a new fixture for each test, so each one has its own folder and no workbook
// passes from one test to the next.
class XlsxWorkbookTest : public ::testing::Test {
protected:
    // The file name is fixed, so a second call within one test would aim at the same path.
    std::filesystem::path write(XlsxParts parts) {
        auto file = folder.file("libro.xlsx");
        writeXlsx(file, parts);
        return file;
    }
    // Belongs to the fixture and not to write(), so the folder is still there when the test reads
    // the returned path.
    TempFolder folder;
};

TEST_F(XlsxWorkbookTest, ReadsEveryKindOfCell) {
    // The s attribute is a position in cellXfs, not a format number: s="3" leads to numFmtId 165,
    // the amount "#,##0", and s="2" to 164, the custom date. A cell without s has no date format,
    // so its number stays a number.
    const auto file = write({{{"Hoja1", worksheet(R"(
<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c><c r="D1" t="s"><v>3</v></c></row>
<row r="2"><c r="A2"><v>150000</v></c><c r="B2" s="3"><v>-1234567.5</v></c><c r="C2" t="n"><v>1E-3</v></c></row>
<row r="3"><c r="A3" s="1"><v>45366</v></c><c r="B3" s="2"><v>45657.75</v></c><c r="C3" s="4"><v>0.5</v></c><c r="D3" s="2"><v>-5</v></c></row>
<row r="4"><c r="A4" t="b"><v>1</v></c><c r="B4" t="b"><v>0</v></c><c r="C4" t="e"><v>#DIV/0!</v></c><c r="D4" t="str"><f>A1</f><v>Cuenta</v></c></row>
<row r="5"><c r="A5" t="inlineStr"><is><t>Ñuñoa</t></is></c><c r="B5" t="d"><v>2024-12-31T00:00:00</v></c><c r="C5" s="1"/><c r="D5"><f>1/0</f></c></row>
)")}},
                             kSharedStrings,
                             kStyles});
    const SheetData data = readSheet(file, "Hoja1");
    EXPECT_EQ(data.rowCount(), 5);
    // The widest rows end at column D, and shorter ones are filled up to that width, which is why
    // row 5 and row 2 can be asked for the same columns.
    EXPECT_EQ(data.columnCount(), 4);
    EXPECT_EQ(data.cell(0, 0), SheetCell(std::string("Cuenta")));
    EXPECT_EQ(data.cell(0, 1), SheetCell(std::string("Caja pesos"))); // runs joined, phonetic out
    EXPECT_EQ(data.cell(0, 2), SheetCell(std::string("  ")));         // blanks kept
    // The _xHHHH_ escapes become the characters they number, 0D and 0A, and the XML entity becomes
    // a plain "&".
    EXPECT_EQ(data.cell(0, 3), SheetCell(std::string("Línea\r\ndos & más")));
    EXPECT_EQ(data.cell(1, 0), SheetCell(150000.0));
    EXPECT_EQ(data.cell(1, 1), SheetCell(-1234567.5)); // an amount format is not a date
    EXPECT_EQ(data.cell(1, 2), SheetCell(0.001));
    // Serial 45292 is 1 January 2024 in the 1900 calendar; 74 days later, 45366, is 15 March,
    // counting the 29 days of February.
    EXPECT_EQ(data.cell(2, 0), SheetCell(SheetDate{2024, 3, 15}));
    // The whole part 45657 is 31 December 2024 and the fraction 0.75 of 24 hours is 18:00.
    EXPECT_EQ(data.cell(2, 1), SheetCell(SheetDate{2024, 12, 31, 18, 0, 0}));
    EXPECT_EQ(data.cell(2, 2), SheetCell(0.5));  // a time of day stays its number
    EXPECT_EQ(data.cell(2, 3), SheetCell(-5.0)); // no date before 1900: the number
    EXPECT_EQ(data.cell(3, 0), SheetCell(true));
    EXPECT_EQ(data.cell(3, 1), SheetCell(false));
    EXPECT_EQ(data.cell(3, 2), SheetCell(std::string("#DIV/0!")));
    EXPECT_EQ(data.cell(3, 3), SheetCell(std::string("Cuenta")));
    EXPECT_EQ(data.cell(4, 0), SheetCell(std::string("Ñuñoa")));
    // Type "d" carries ISO text instead of a serial number, and midnight compares equal to a date
    // given without a time.
    EXPECT_EQ(data.cell(4, 1), SheetCell(SheetDate{2024, 12, 31}));
    EXPECT_TRUE(isEmpty(data.cell(4, 2))); // styled but empty
    EXPECT_TRUE(isEmpty(data.cell(4, 3))); // a formula never calculated
}

TEST_F(XlsxWorkbookTest, PlacesCellsByReferenceOrBySequence) {
    // Row 2 is missing, cells come out of order, and some writers leave out r altogether.
    const auto file = write({{{"Hoja1", worksheet(R"(
<row r="1"><c r="C1"><v>3</v></c><c r="A1"><v>1</v></c></row>
<row r="3"><c><v>10</v></c><c><v>11</v></c><c r="E3"><v>14</v></c><c><v>15</v></c></row>
<row><c><v>20</v></c></row>
)")}}});
    // An empty sheet name takes the first sheet.
    const SheetData data = readSheet(file, "");
    // The last row has no r and follows row 3, so it becomes row 4; the missing row 2 still
    // counts.
    EXPECT_EQ(data.rowCount(), 4);
    EXPECT_EQ(data.columnCount(), 6);
    // Cells go where their reference says, so C1 written before A1 does not disturb the order. The
    // six columns come from row 3, whose last cell lands in F.
    EXPECT_EQ(data.row(0), (std::vector<SheetCell>{1.0, {}, 3.0, {}, {}, {}}));
    EXPECT_EQ(data.row(1), std::vector<SheetCell>(6));
    // Cells without r continue from the one before: the first two fall in A and B, E3 jumps to
    // column E, and the next one goes to F.
    EXPECT_EQ(data.row(2), (std::vector<SheetCell>{10.0, 11.0, {}, {}, 14.0, 15.0}));
    EXPECT_EQ(data.cell(3, 0), SheetCell(20.0));
}

TEST_F(XlsxWorkbookTest, UnderstandsPrefixedNamespacesAndThe1904Calendar) {
    XlsxParts parts{
        {{"Hoja1",
          R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<x:sheetData><x:row r="1"><x:c r="A1" s="1"><x:v>43904</x:v></x:c><x:c r="B1" t="inlineStr"><x:is><x:t>sí</x:t></x:is></x:c></x:row></x:sheetData></x:worksheet>)"}},
        "",
        kStyles,
        R"(<workbookPr date1904="1"/>)"};
    const SheetData data = readSheet(write(parts), "Hoja1");
    // The 1904 calendar starts 1462 days later than the 1900 one: 43904 + 1462 = 45366, the serial
    // that the other calendar gives to the same 15 March 2024.
    EXPECT_EQ(data.cell(0, 0), SheetCell(SheetDate{2024, 3, 15}));
    EXPECT_EQ(data.cell(0, 1), SheetCell(std::string("sí")));
}

TEST_F(XlsxWorkbookTest, ChoosesTheSheetByName) {
    // The last two names differ only in case, so a search that ignored case from the start could
    // stop at the wrong one; the value in A1 tells which sheet was read.
    const auto file =
        write({{{"Datos", worksheet(R"(<row r="1"><c r="A1"><v>1</v></c></row>)")},
                {"Año 2024", worksheet(R"(<row r="1"><c r="A1"><v>2</v></c></row>)")},
                {"AÑO 2024", worksheet(R"(<row r="1"><c r="A1"><v>3</v></c></row>)")}}});
    EXPECT_EQ(sheetNames(file), (std::vector<std::string>{"Datos", "Año 2024", "AÑO 2024"}));
    EXPECT_EQ(readSheet(file, "").cell(0, 0), SheetCell(1.0));
    EXPECT_EQ(readSheet(file, "Año 2024").cell(0, 0), SheetCell(2.0));
    EXPECT_EQ(readSheet(file, "AÑO 2024").cell(0, 0), SheetCell(3.0)); // exact name first
    // With no exact match, outer blanks and case are passed over.
    EXPECT_EQ(readSheet(file, " datos ").cell(0, 0), SheetCell(1.0));
    // Caught by hand because the wording matters too, not only the type; FAIL covers the case
    // where nothing is thrown.
    try {
        readSheet(file, "Resumen");
        FAIL() << "an unknown sheet was read";
    } catch (const SheetError& e) {
        EXPECT_STREQ(e.what(), "La planilla no tiene la hoja \"Resumen\"");
    }
}

} // namespace
} // namespace tesela::sheet
