// Export of a string grid: what each column kind makes of a cell's text, the row limit, the
// messages, and that a failed export leaves no file behind.

#include "common/export/column_kind.h"
#include "common/export/export_error.h"
#include "common/export/export_messages.h"
#include "common/export/gen_export.h"
#include "export_test_support.h"
#include "platform/sheet/spreadsheet_reader.h"

#include <gtest/gtest.h>

namespace tesela::common {
namespace {

using testing::cellRecords;
using testing::namesIn;
using testing::readFile;
using testing::TempFolder;

// Exports small grids into a temporary folder and checks the result at two levels: the raw records
// of the file, and the cells a spreadsheet reader finds in it. The fixture supplies one helper
// that exports a single data cell and one that expects a refusal and returns its message. The
// tests go from the conversion of each column kind, through short rows and the row limit, to
// refusals, where the folder must stay empty or the earlier file unchanged. The last test calls
// the text-to-number and kind-name functions directly, without a file.
constexpr std::uint16_t kBlank = 1, kInteger = 2, kNumber = 3, kLabel = 4;

class StringGridExportTest : public ::testing::Test {
protected:
    // Exports a two-row grid (a title, then `text`) with one column of `kind`; the data cell.
    testing::Record exportOne(const std::string& kind, const std::string& text) {
        TGenExport exporter;
        exporter.Destino = folder.file("uno.xls");
        // An empty kind leaves columnKinds empty, which is how the table tests the default
        // treatment of a column.
        if (!kind.empty())
            exporter.columnKinds = {kind};
        exporter.exportStringGrid({{"Titulo"}, {text}});
        const auto cells = cellRecords(readFile(exporter.Destino));
        // Title and data cell make two records in row order, so the last one is the data cell.
        EXPECT_EQ(cells.size(), 2u);
        return cells.back();
    }

    // Runs an export that must throw ExportError, checks its kind and returns its text for the
    // caller to compare. An exception of another type is not caught here and fails the test by
    // itself.
    std::string errorOf(const TGenExport& exporter, const StringGrid& grid,
                        ExportError::Kind expected) {
        try {
            exporter.exportStringGrid(grid);
        } catch (const ExportError& e) {
            EXPECT_EQ(e.kind(), expected);
            return e.what();
        }
        // Reached only when nothing was thrown; the empty text returned next then also differs
        // from the message the caller expects.
        ADD_FAILURE() << "the export was not refused";
        return {};
    }

    TempFolder folder;
};

TEST_F(StringGridExportTest, EachColumnKindWritesItsRecord) {
    // 400 nines are beyond the largest double, about 1.8e308. The string is declared before the
    // table because the table keeps only a pointer to its characters.
    const std::string tooManyDigits(400, '9');
    struct Case {
        const char* kind;
        const char* text;
        std::uint16_t record;
        double number;     // for INTEGER and NUMBER
        const char* label; // for LABEL, in windows-1252
    };
    // The figures keep only their digits and a leading minus: "$ (1.500)" becomes 1500, since
    // brackets do not make it negative, and "abc" becomes 0. INTEGER holds an unsigned 16-bit
    // value, so 65535 is the last that fits and 65536 or -12 moves to NUMBER.
    const Case cases[] = {
        {"", "  Caja  ", kLabel, 0, "Caja"}, // no kinds: trimmed text
        {"ftString", "  Caja  ", kLabel, 0, "  Caja  "},
        {"ftTrim", "\t Caja \r\n", kLabel, 0, "Caja"},
        {"ftFloat", "1.234.567", kNumber, 1234567, nullptr},
        {"ftFloat", "-12", kNumber, -12, nullptr},
        {"ftFloat", "", kNumber, 0, nullptr},
        {"ftFloat", "$ (1.500)", kNumber, 1500, nullptr},
        {"ftFloat", "12,5", kNumber, 125, nullptr}, // the decimal separator goes too
        {"ftInteger", "1.234", kInteger, 1234, nullptr},
        {"ftInteger", "65.535", kInteger, 65535, nullptr},
        {"ftInteger", "65.536", kNumber, 65536, nullptr}, // too big for INTEGER
        {"ftInteger", "-12", kNumber, -12, nullptr},      // INTEGER has no sign
        {"ftInteger", "abc", kInteger, 0, nullptr},
        {"ftInteger", "12-3", kInteger, 123, nullptr}, // "-" counts only in front
        {"ftDate", "15/03/2024", kLabel, 0, "15/03/2024"},
        {"ftDatetime", "15/03/2024 10:00", kLabel, 0, "15/03/2024 10:00"},
        {"ftMemo", "algo", kBlank, 0, nullptr},
        {"ftFloat", tooManyDigits.c_str(), kBlank, 0, nullptr}, // beyond a double
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " '" + c.text + "'");
        const auto cell = exportOne(c.kind, c.text);
        EXPECT_EQ(cell.type, c.record);
        // Row 0 holds the title, so the data cell is in row 1.
        EXPECT_EQ(cell.row(), 1);
        EXPECT_EQ(cell.column(), 0);
        if (c.record == kInteger) {
            // The value starts at byte 7, after two bytes of row, two of column and three of
            // attributes.
            EXPECT_EQ(cell.u16(7), c.number);
        }
        if (c.record == kNumber) {
            EXPECT_EQ(cell.number(), c.number);
        }
        if (c.record == kLabel) {
            EXPECT_EQ(cell.label(), c.label);
        }
    }
}

TEST_F(StringGridExportTest, ShortRowsAndMissingKindsLoseNothing) {
    TGenExport exporter;
    exporter.Destino = folder.file("corto.xls");
    exporter.columnKinds = {"ftInteger"}; // one kind for three columns
    const auto result = exporter.exportStringGrid({{"A", "B", "C"}, {"7", " x "}, {"8"}});
    EXPECT_TRUE(result.written);
    // The result counts data rows without the title, while the reader's rowCount below includes
    // it: 2 against 3.
    EXPECT_EQ(result.rows, 2);
    const auto sheet = sheet::readSheet(exporter.Destino, "");
    EXPECT_EQ(sheet.rowCount(), 3);
    EXPECT_EQ(sheet.cell(1, 0), sheet::SheetCell(7.0));
    EXPECT_EQ(sheet.cell(1, 1), sheet::SheetCell(std::string("x"))); // trimmed text
    // The grid has 3 + 2 + 1 = 6 cells, but 3 rows of 3 columns make 9 records.
    EXPECT_EQ(cellRecords(readFile(exporter.Destino)).size(), 9u);   // short rows filled
}

TEST_F(StringGridExportTest, GridOf65000RowsIsWrittenAnd65001Refused) {
    TGenExport exporter;
    exporter.Destino = folder.file("grande.xls");
    // The limit of 65000 counts the title row, so this grid is the largest accepted and holds
    // 64999 data rows.
    StringGrid grid(65000, std::vector<std::string>{"1"});
    grid[0] = {"Numero"};
    std::vector<std::pair<int, int>> progress;
    exporter.onProgress = [&](int row, int total) {
        // Keeps the first two reports and the last one, enough to show that counting starts at 0
        // and ends at the total.
        if (row < 2 || row == total)
            progress.emplace_back(row, total);
    };
    const auto result = exporter.exportStringGrid(grid);
    EXPECT_EQ(result.rows, 64999);
    EXPECT_EQ(result.message, "Nombre de la planilla : " + exporter.Destino.string());
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 64999}, {1, 64999}, {64999, 64999}}));
    const auto sheet = sheet::readSheet(exporter.Destino, "");
    EXPECT_EQ(sheet.rowCount(), 65000);
    // No column kinds are set, so "1" is written as text and read back as a string.
    EXPECT_EQ(sheet.cell(64999, 0), sheet::SheetCell(std::string("1")));

    const std::string before = readFile(exporter.Destino);
    // One more row makes 65001. The destination is still the file just written, so the refusal is
    // tested against an existing file.
    grid.push_back({"1"});
    EXPECT_EQ(errorOf(exporter, grid, ExportError::Kind::TooManyRows),
              "El número de registros del origen en superior a \r\nla capacidad de filas "
              "soportadas por excel");
    EXPECT_EQ(readFile(exporter.Destino), before); // the earlier file stays as it was
}

TEST_F(StringGridExportTest, RefusalsAndOtherTypesLeaveNoFile) {
    TGenExport exporter;
    const StringGrid grid{{"A"}, {"1"}};
    // The exporter is captured by reference, so each call sees the destination set just before it.
    const auto error = [&](ExportError::Kind kind) {
        return errorOf(exporter, grid, kind);
    };
    EXPECT_EQ(error(ExportError::Kind::NoDestination),
              "No indico el fichero de destino\r\nde los datos");

    // The parent folder does not exist, so the file cannot be created; the next case names a
    // folder as the destination itself.
    exporter.Destino = folder.path() / "no-existe" / "datos.xls";
    EXPECT_EQ(error(ExportError::Kind::CannotCreate),
              "No se pudo crear el\r\nfichero EXCEL " + exporter.Destino.string());
    exporter.Destino = folder.path();
    EXPECT_EQ(error(ExportError::Kind::CannotCreate),
              "No se pudo crear el\r\nfichero EXCEL " + folder.path().string());

    exporter.Tipo = TGenExportType::ExText;
    exporter.Destino = folder.file("datos.txt");
    // An export type other than the spreadsheet is not an error: the call returns with written
    // false and does not throw.
    EXPECT_FALSE(exporter.exportStringGrid(grid).written);
    // Checked once at the end, it covers the refusals above as well as the text type.
    EXPECT_TRUE(namesIn(folder.path()).empty());
}

TEST_F(StringGridExportTest, FileThatCannotBeWrittenIsReported) {
    // Even root cannot create a file in /proc: the write itself fails, after the rows.
    TGenExport exporter;
    exporter.Destino = "/proc/tesela-datos.xls";
    try {
        exporter.exportStringGrid({{"A"}, {"1"}});
        FAIL() << "the export claimed success";
    } catch (const ExportError& e) {
        // A failure while writing is reported with the same kind and message as a file that cannot
        // be created.
        EXPECT_EQ(e.kind(), ExportError::Kind::CannotCreate);
        EXPECT_FALSE(e.isInformation());
        EXPECT_STREQ(e.what(), "No se pudo crear el\r\nfichero EXCEL /proc/tesela-datos.xls");
    }
    EXPECT_FALSE(std::filesystem::exists(exporter.Destino));
}

TEST(ColumnKind, DigitsOfFormattedFigures) {
    EXPECT_EQ(digitsValue("1.234.567"), 1234567);
    EXPECT_EQ(digitsValue("-12"), -12);
    EXPECT_EQ(digitsValue(""), 0);
    // A minus without digits counts as zero, like empty text.
    EXPECT_EQ(digitsValue("-"), 0);
    // Kind names are matched without regard to case; an unlisted name gives Unknown and does not
    // throw.
    EXPECT_EQ(parseColumnKind("FTINTEGER"), ColumnKind::Integer);
    EXPECT_EQ(parseColumnKind("ftCurrency"), ColumnKind::Unknown);
}

} // namespace
} // namespace tesela::common
