// Export to .xlsx workbooks, read back with the program's own spreadsheet reader: cell types,
// values, dates, figures and the sheet name; a grid beyond what an .xls holds; and that a failed
// export leaves neither the file nor anything temporary behind.

#include "common/config/file_access_error.h"
#include "common/export/column_kind.h"
#include "common/export/export_error.h"
#include "common/export/gen_export.h"
#include "common/export/xlsx_text.h"
#include "common/export/xlsx_writer.h"
#include "export_test_support.h"
#include "movements_table_fixture.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sheet/spreadsheet_reader.h"
#include "platform/sheet/zip_archive.h"

#include <gtest/gtest.h>

namespace tesela::common {
namespace {

using sheet::SheetCell;
using sheet::SheetDate;
using testing::namesIn;
using testing::TempFolder;

// Expected text cells are built from an explicit std::string, next to the dates and numbers that
// other expected cells hold.
SheetCell text(const char* value) {
    return SheetCell(std::string(value));
}

// Raw XML of the worksheet, for what the tests look up there directly: style indexes, the frozen
// pane and column widths. A missing part gives an empty string, so the searches that follow fail
// instead of the read.
std::string sheetPart(const std::filesystem::path& file) {
    sheet::ZipArchive archive(file, {});
    return archive.read("xl/worksheets/sheet1.xml").value_or("");
}

TEST(XlsxExport, StringGridReadsBackByColumnKind) {
    TempFolder folder;
    TGenExport exporter;
    exporter.Destino = folder.file("Ventas.xlsx");
    exporter.Solapa = "Libro de Ventas";
    // Kinds are matched to grid columns by position and do not apply to the title row, which stays
    // text. "ftOtro" stands for a kind the export does not know: its column keeps the title, but
    // the cells below it are empty.
    exporter.columnKinds = {"ftDate",     "ftString", "ftInteger", "ftFloat",
                            "ftDatetime", "ftTrim",   "ftOtro"};
    // The points in the amounts separate thousands, so "1.234.567" must read back as 1234567. The
    // last row holds a value that does not fit its kind, or none at all, in most columns.
    const StringGrid grid{
        {"Fecha", "Cliente", "Neto", "IVA", "Emitida", "Folio", "Nada"},
        {"15/03/2024", "Soc. \"A&B\" <Ltda.>", "1.234.567", "-234.568", "01/02/2024 10:30:15",
         "  F-12  ", "x"},
        {"31/02/2024", "Tab\tdentro\x01\x1F", "", "12", "sin fecha", "", "y"},
    };
    const ExportResult result = exporter.exportStringGrid(grid);
    EXPECT_TRUE(result.written);
    EXPECT_EQ(result.rows, 2);
    EXPECT_EQ(result.message, "Nombre de la planilla : " + exporter.Destino.string());

    EXPECT_EQ(sheet::sheetNames(exporter.Destino), std::vector<std::string>{"Libro de Ventas"});
    const sheet::SheetData data = sheet::readSheet(exporter.Destino, "Libro de Ventas");
    // Empty input depends on the kind: an empty ftInteger cell becomes 0, an empty ftTrim cell
    // stays empty. ftTrim also takes the blanks off "  F-12  ".
    const std::vector<std::vector<SheetCell>> expected = {
        {text("Fecha"), text("Cliente"), text("Neto"), text("IVA"), text("Emitida"), text("Folio"),
         text("Nada")},
        {SheetDate{2024, 3, 15},
         text("Soc. \"A&B\" <Ltda.>"),
         1234567.0,
         -234568.0,
         SheetDate{2024, 2, 1, 10, 30, 15},
         text("F-12"),
         {}},
        // An impossible date stays the text it was; control characters go, the tab stays.
        {text("31/02/2024"), text("Tab\tdentro"), 0.0, 12.0, text("sin fecha"), {}, {}},
    };
    // Stops here on a wrong count, before the loop asks for rows that may not exist.
    ASSERT_EQ(data.rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(data.row(r), expected[static_cast<std::size_t>(r)]) << "row " << r;

    // Pesos with the thousands format, the title row frozen, widths from the content.
    const std::string part = sheetPart(exporter.Destino);
    // C2 is the Neto cell of the first record, since the titles take row 1. The s attribute is the
    // cell's style index: 1 for whole amounts, 2 for dates.
    EXPECT_NE(part.find(R"(<c r="C2" s="1"><v>1234567</v>)"), std::string::npos) << part;
    EXPECT_NE(part.find(R"(<c r="A2" s="2">)"), std::string::npos);
    EXPECT_NE(part.find(R"(<pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" )"
                        R"(state="frozen"/>)"),
              std::string::npos);
    // Columns count from 1 here, so 2 is Cliente, whose longest text is the 18 characters of the
    // first client's name.
    EXPECT_NE(part.find(R"(<col min="2" max="2" width="21.8" customWidth="1"/>)"),
              std::string::npos)
        << part.substr(0, 900);
    sheet::ZipArchive archive(exporter.Destino, {});
    const std::string styles = archive.read("xl/styles.xml").value_or("");
    EXPECT_NE(styles.find(R"(formatCode="#,##0")"), std::string::npos);
    EXPECT_NE(styles.find(R"(formatCode="dd/mm/yyyy")"), std::string::npos);
    // The workbook is the only entry left in the folder, so nothing temporary survives a
    // successful export either.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"Ventas.xlsx"});
}

class XlsxDataGridTest : public testing::MovementsTableTest {};

TEST_F(XlsxDataGridTest, EachFieldTypeReadsBackAsItsValue) {
    add("2024-03-15", "Depósito Ñuñoa", 150000.5, 12, true);
    add("", "", 0, 70000, false);
    add("1899-12-31", "Antes", -3, 0, false);
    table.fieldProps("Hora").displayLabel = "Hora del día";

    TGenExport exporter;
    exporter.Destino = folder.file("Movimientos.XLSX"); // the extension in any case
    // The characters a sheet name may not hold are removed, not replaced: the blank after the
    // colon stays, while "banco" and "2024" close up.
    exporter.Solapa = "Movimientos: [banco]/2024*?";
    const ExportResult result = exporter.exportDataGrid(table, columns);
    EXPECT_EQ(result.rows, 3);

    EXPECT_EQ(sheet::sheetNames(exporter.Destino),
              std::vector<std::string>{"Movimientos banco2024"});
    const sheet::SheetData data = sheet::readSheet(exporter.Destino, "");
    // The reader gives back each number as a double, so booleans appear as 1.0 and 0.0 and the
    // automatic numbers as 1.0 to 3.0. Unlike in the .xls, an empty date or text leaves an empty
    // cell. The time field has no value in either format.
    const std::vector<std::vector<SheetCell>> expected = {
        {text("Fecha"), text("Glosa"), text("Monto"), text("Cheques"), text("Conc."),
         text("Hora del día"), text("N°")},
        {SheetDate{2024, 3, 15}, text("Depósito Ñuñoa"), 150000.5, 12.0, 1.0, {}, 1.0},
        {{}, {}, 0.0, 70000.0, 0.0, {}, 2.0}, // no date, no text: empty cells
        // Before the spreadsheets' first day a date can only be its text.
        {text("31/12/1899"), text("Antes"), -3.0, 0.0, 0.0, {}, 3.0},
    };
    ASSERT_EQ(data.rowCount(), 4);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(data.row(r), expected[static_cast<std::size_t>(r)]) << "row " << r;
    // A whole amount carries the pesos format, one with decimals and a count do not.
    const std::string part = sheetPart(exporter.Destino);
    // C is Monto and D is Cheques. The missing s attribute is the point of the check: 150000.5
    // would lose its decimals under the "#,##0" format, and 70000 is a count, not an amount.
    EXPECT_NE(part.find(R"(<c r="C2"><v>150000.5</v>)"), std::string::npos) << part;
    EXPECT_NE(part.find(R"(<c r="C3" s="1"><v>0</v>)"), std::string::npos);
    EXPECT_NE(part.find(R"(<c r="D3"><v>70000</v>)"), std::string::npos);
}

// The limit of 65000 records belongs to the .xls format and not to the walk over the dataset, so
// one record more must go through here.
TEST_F(XlsxDataGridTest, BeyondTheXlsLimitTheXlsxTakesEveryRecord) {
    fill(65001);
    TGenExport exporter;
    exporter.Destino = folder.file("grande.xlsx");
    exporter.Solapa = "Mayor";
    int lastRow = 0;
    exporter.onProgress = [&](int row, int) {
        lastRow = row;
    };
    EXPECT_EQ(exporter.exportDataGrid(table, {{"Monto", "Monto"}, {"Glosa", "Glosa"}}).rows, 65001);
    EXPECT_EQ(lastRow, 65001);
    const sheet::SheetData data = sheet::readSheet(exporter.Destino, "Mayor");
    EXPECT_EQ(data.rowCount(), 65002);
    // The titles are row 0, so row 65001 is the last record, to which fill() gave the amount 65001
    // and the text "fila".
    EXPECT_EQ(data.cell(65001, 0), SheetCell(65001.0));
    EXPECT_EQ(data.cell(65001, 1), text("fila"));

    // The same records are still refused for an .xls, which cannot hold them.
    exporter.Destino = folder.file("grande.xls");
    try {
        exporter.exportDataGrid(table, {{"Monto", "Monto"}});
        FAIL() << "65001 records went to an .xls";
    } catch (const ExportError& e) {
        EXPECT_EQ(e.kind(), ExportError::Kind::TooManyRows);
    }
    EXPECT_FALSE(std::filesystem::exists(exporter.Destino));
}

// The same limit, reached through a string grid instead of a dataset. The first grid row holds the
// titles and is not part of the reported row count.
TEST(XlsxExport, StringGridOf65001RowsIsWrittenWhole) {
    TempFolder folder;
    StringGrid grid{{"Cuenta", "Saldo"}};
    for (int i = 1; i <= 65001; ++i)
        grid.push_back({"1101-" + std::to_string(i), std::to_string(i)});
    TGenExport exporter;
    exporter.columnKinds = {"ftString", "ftFloat"};
    exporter.Destino = folder.file("saldos.xlsx");
    EXPECT_EQ(exporter.exportStringGrid(grid).rows, 65001);
    const sheet::SheetData data = sheet::readSheet(exporter.Destino, "");
    EXPECT_EQ(data.rowCount(), 65002);
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(data.row(65001), (std::vector<SheetCell>{text("1101-65001"), 65001.0}));

    exporter.Destino = folder.file("saldos.xls");
    EXPECT_THROW(exporter.exportStringGrid(grid), ExportError);
    // Both exports wrote to this folder, so the list also shows that the refused .xls left no
    // file.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"saldos.xlsx"});
}

TEST(XlsxExport, FailuresLeaveNothingBehind) {
    TempFolder folder;
    const StringGrid grid{{"A"}, {"1"}};
    {
        // An export abandoned halfway, as when the walk is refused.
        XlsxWriter writer(folder.file("abandonado.xlsx"), "Hoja");
        writer.text(0, 0, "A");
        writer.count(1, 0, 1);
    }
    // The inner block matters: the writer is destroyed there without finish() having been called,
    // and its destructor must have removed whatever it had written before the folder is listed.
    EXPECT_TRUE(namesIn(folder.path()).empty());

    // The rename at the end fails: a folder holding a file stands where the workbook should go.
    std::filesystem::create_directories(folder.path() / "ocupado.xlsx" / "dentro");
    {
        // The constructor and text() go through although the target name is taken. The conflict
        // only shows in finish(), because the content is collected elsewhere until then.
        XlsxWriter writer(folder.file("ocupado.xlsx"), "Hoja");
        writer.text(0, 0, "A");
        EXPECT_THROW(writer.finish(), FileAccessError);
    }
    // The blocking folder is left alone and is the only entry: the temporary file must go after a
    // failed finish() as well.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"ocupado.xlsx"});

    TGenExport exporter;
    // Linux lets nobody create files in /proc, not even root, so this fails whatever user runs the
    // tests.
    exporter.Destino = "/proc/tesela-datos.xlsx";
    try {
        exporter.exportStringGrid(grid);
        FAIL() << "the export claimed success";
    } catch (const ExportError& e) {
        // Callers of the exporter get an ExportError, whose kind tells this case from TooManyRows
        // and whose message carries the full path.
        EXPECT_EQ(e.kind(), ExportError::Kind::CannotCreate);
        EXPECT_STREQ(e.what(), "No se pudo crear el\r\nfichero EXCEL /proc/tesela-datos.xlsx");
    }
}

TEST(XlsxExport, ReplacesAnOlderFileKeepingItsPermissions) {
    TempFolder folder;
    const auto file = folder.file("libro.xlsx");
    test_support::writeFile(file, "viejo");
    // Narrower than the permissions a new file usually gets. As the workbook is written apart and
    // then renamed over the old file, these bits are lost unless the export carries them over.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
    TGenExport exporter;
    exporter.Destino = file;
    // A grid of just the title row, exported without column kinds, is enough for a valid workbook.
    exporter.exportStringGrid({{"Nuevo"}});
    EXPECT_EQ(sheet::readSheet(file, "").cell(0, 0), text("Nuevo"));
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"libro.xlsx"});
}

TEST(XlsxExport, AnEmptyGridIsAnEmptySheet) {
    TempFolder folder;
    TGenExport exporter;
    exporter.Destino = folder.file("vacio.xlsx");
    exporter.Solapa = "Sin datos";
    // There is not even a title row to leave out of the count here, so the result must be 0 and
    // not -1.
    EXPECT_EQ(exporter.exportStringGrid({}).rows, 0);
    EXPECT_EQ(sheet::sheetNames(exporter.Destino), std::vector<std::string>{"Sin datos"});
    EXPECT_EQ(sheet::readSheet(exporter.Destino, "").rowCount(), 0);
}

TEST(XlsxText, SheetNamesAsExcelTakesThem) {
    // A name is cut to 31 characters, not bytes: the "Año contable" case keeps 31 although its
    // accented letters take two bytes each. In the "Cuentas" case the 31st character is a blank,
    // which is dropped as well, leaving 30. Apostrophes go from both ends, and a name with nothing
    // left becomes "Hoja1".
    const std::pair<std::string, std::string> cases[] = {
        {"Libro Diario", "Libro Diario"},
        {"Balance [8 columnas]: 2024/12", "Balance 8 columnas 202412"},
        {"'Mayor'", "Mayor"},
        {"Cuentas por cobrar y por pagar de clientes", "Cuentas por cobrar y por pagar"},
        {"Año contable ñandú más largo que el límite", "Año contable ñandú más largo qu"},
        {"*?/", "Hoja1"},
        {"", "Hoja1"},
        {"Tab\tnueva\nlínea", "Tabnuevalínea"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(xlsxSheetName(name), expected) << name;
}

TEST(XlsxText, XmlTextIsEscapedAndCleaned) {
    // The carriage return is written as a character reference because an XML parser would
    // otherwise turn \r\n into a plain \n. The control character case passes its length, 6,
    // because it contains a zero byte that would end a plain literal. In "roto" only the broken
    // lead byte goes; the bracket after it stays.
    const std::pair<std::string, std::string> cases[] = {
        {"a & b <c> \"d\"", "a &amp; b &lt;c&gt; &quot;d&quot;"},
        {"línea\r\nnueva\ttab", "línea&#13;\nnueva\ttab"},
        {std::string("x\x00y\x07z\x1B", 6), "xyz"},
        {"roto\xC3(\xFF", "roto("},   // broken UTF-8 bytes dropped
        {"\xEF\xBF\xBF fin", " fin"}, // U+FFFF is no XML character
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& [raw, expected] : cases) {
        // appendXmlText() adds to what the string already holds, so each case starts with a new
        // one.
        std::string out;
        appendXmlText(out, raw);
        EXPECT_EQ(out, expected) << raw;
    }
    std::string cut;
    // The limit counts characters: three of them are "ñan", which is four bytes. A limit in bytes
    // would stop after "ña".
    appendXmlText(cut, "ñandú", 3);
    EXPECT_EQ(cut, "ñan");
}

TEST(ColumnKind, DatesOfGridCells) {
    // Day and month need two digits and the day comes first, so "1/3/2024" and "2024-03-15" are
    // refused. Blanks around the date are accepted, other trailing text is not. The time may be
    // left out, or its seconds, which then count as 0. Dates must exist in the calendar: 29
    // February passes for 2024 but not for 2023.
    const std::pair<std::string, std::optional<SheetDate>> cases[] = {
        {"15/03/2024", SheetDate{2024, 3, 15}},
        {" 29/02/2024 ", SheetDate{2024, 2, 29}},
        {"01/02/2024 10:30", SheetDate{2024, 2, 1, 10, 30, 0}},
        {"01/02/2024 23:59:59", SheetDate{2024, 2, 1, 23, 59, 59}},
        {"29/02/2023", std::nullopt},
        {"31/04/2024", std::nullopt},
        {"1/3/2024", std::nullopt},
        {"2024-03-15", std::nullopt},
        {"15/13/2024", std::nullopt},
        {"15/03/2024 24:00", std::nullopt},
        {"15/03/2024x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [shown, expected] : cases)
        EXPECT_EQ(gridDateValue(shown), expected) << shown;
}

} // namespace
} // namespace tesela::common
