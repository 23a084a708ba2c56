// "Lee Comprobante": a voucher from the worksheet "comprobante" of a workbook, read and checked
// whole before voucher entry's working tables are touched, then posted; an unbalanced voucher
// stays in the working tables, and a stored voucher of the same key is replaced only when asked.
#include "maintenance/verification_sheet.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "tests/platform/sheet/sheet_test_support.h"
#include "tests/support/book_fixture.h"
#include "tests/support/book_invariants.h"

#include <cstdlib>

namespace tesela::maintenance {
namespace {

using namespace store::testing;
using Grid = std::vector<std::vector<std::string>>;

// Turns a zero-based column into its letter: 0 gives A and 15 gives P, the last column these grids
// use. It handles single letters only, so the column must be below 26.
std::string columnName(int column) {
    return std::string(1, static_cast<char>('A' + column));
}

// Cells that read as numbers go in as numbers, the rest as inline text.
std::string rowsXml(const Grid& grid) {
    // Builds the rows of a worksheet by hand. Texts are inserted without escaping, so a grid must
    // not contain characters that XML reserves, such as & or <.
    std::string xml;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        const std::string row = std::to_string(r + 1);
        xml += "<row r=\"" + row + "\">";
        for (std::size_t c = 0; c < grid[r].size(); ++c) {
            const std::string& v = grid[r][c];
            // An empty cell is left out altogether, as spreadsheet files usually do. The cells
            // after it keep their place because each carries its own reference.
            if (v.empty())
                continue;
            const std::string ref = columnName(static_cast<int>(c)) + row;
            char* end = nullptr;
            std::strtod(v.c_str(), &end);
            // A number only if strtod uses up the whole text. "1190" goes in as a number, while
            // "05/03/2024" stops at the first slash and "1.01.003" at its second point, so both go
            // in as text. An account such as "4.01" does read as a number.
            const bool numeric = end == v.c_str() + v.size();
            xml += numeric ? "<c r=\"" + ref + "\"><v>" + v + "</v></c>"
                           : "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + v + "</t></is></c>";
        }
        xml += "</row>";
    }
    return xml;
}

// Row 1: the glosa in column 5. Rows 2...: date, type, number, account, description, cost
// centre, item, document, debit, credit and the analysis columns 11 to 16.
Grid voucherGrid(const std::string& debit, const std::string& credit) {
    // One voucher with two lines. The second line leaves type and number blank and takes them from
    // the first, and only the first has analysis columns. The amounts are parameters so that a
    // test can unbalance the voucher: the debit goes in the first line and the credit in the
    // second.
    return {{"", "", "", "", "Venta de mercadería según planilla"},
            {"05/03/2024", "Ingreso", "41", "1.01.003", "Factura 12", "", "", "F12", debit, "0",
             "CLIENTES", kCustomer, "FACTURA", "12", "05/03/2024", "04/04/2024"},
            {"05/03/2024", "", "", "4.01.001", "Venta", "", "", "", "0", credit}};
}

class SheetVoucherTest : public BookTest {
protected:
    // The file name is the same each time, so a second call in one test replaces the first
    // workbook. The sheet name can be changed to try a workbook that lacks the expected sheet.
    std::filesystem::path workbook(const Grid& grid, const std::string& sheet = "comprobante") {
        const auto file = folder / "comprobante.xlsx";
        sheet::testing::writeXlsx(file, {{{sheet, sheet::testing::worksheet(rowsXml(grid))}}});
        return file;
    }
    // Counts the lines in voucher entry's working table, which shows whether a load or a refusal
    // touched it.
    std::int64_t working() { return book.rowCount("ALIAS", "ItConttr"); }

    test_support::TempFolder folder;
};

// Follows a good sheet all the way: it is read, found not to be stored yet, loaded, and then
// looked up again in the book. The word "Ingreso" in the sheet becomes type "I", and the number 41
// becomes the folio.
TEST_F(SheetVoucherTest, GoodSheetIsPostedWithItsAnalysis) {
    const SheetVoucher v = readSheetVoucher(bd, workbook(voucherGrid("1190", "1190")));
    EXPECT_EQ(v.glosa, "Venta de mercadería según planilla");
    EXPECT_EQ(v.tipo, "I");
    EXPECT_EQ(v.folio, 41);
    EXPECT_FALSE(sheetVoucherStored(bd, v));
    // The load returns one entry per line, made of account and description, and closes the list
    // with "FIN".
    EXPECT_EQ(loadSheetVoucher(bd, v, false),
              (std::vector<std::string>{"1.01.003 Factura 12", "4.01.001 Venta", "FIN"}));
    EXPECT_EQ(book.storedLines("I", 41),
              (std::vector<StoredLine>{{1, "1.01.003", "Factura 12", 1190, 0},
                                       {2, "4.01.001", "Venta", 0, 1190}}));
    // The due date comes from the last analysis column: 04/04/2024 in the sheet is stored as
    // 2024-04-04.
    EXPECT_EQ(db::textOf(book.valueOf("CONTABILIDAD",
                                      "SELECT FechaVencimiento FROM Analisis WHERE Folio = 41")),
              "2024-04-04");
    EXPECT_TRUE(sheetVoucherStored(bd, v));
    EXPECT_TRUE(bookInvariantsHold(book));
}

// Reading accepts the sheet, and it is the load that refuses 1190 against 1000. By then both lines
// are in the working tables, where the user can correct them, and no voucher has been stored.
TEST_F(SheetVoucherTest, UnbalancedVoucherStaysInTheWorkingTables) {
    const SheetVoucher v = readSheetVoucher(bd, workbook(voucherGrid("1190", "1000")));
    EXPECT_FALSE(userErrorOf([&] { (void)loadSheetVoucher(bd, v, false); }).empty());
    EXPECT_EQ(working(), 2);
    EXPECT_EQ(book.rowCount("CONTABANUAL", "comc2024"), 0);
}

// The voucher already in the book has the same type and number but an amount of 50, so the 1190
// found at the end can only come from the sheet.
TEST_F(SheetVoucherTest, StoredVoucherIsReplacedOnlyWhenAsked) {
    ASSERT_EQ(
        book.postVoucher({"I", 41, 5, "Otra", {debit("1.01.001", 50), credit("4.01.001", 50)}})
            .folio,
        41);
    const SheetVoucher v = readSheetVoucher(bd, workbook(voucherGrid("1190", "1190")));
    ASSERT_TRUE(sheetVoucherStored(bd, v));
    // Reading the sheet does not fail because of the stored voucher. The refusal comes on loading,
    // and only while the last argument is false.
    EXPECT_EQ(userErrorOf([&] { (void)loadSheetVoucher(bd, v, false); }), "Comprobante YA existe ");
    (void)loadSheetVoucher(bd, v, true);
    EXPECT_EQ(book.storedLines("I", 41).front().debe, 1190);
}

// The working tables hold a voucher that somebody has not saved yet. Loading must refuse and leave
// its single line as it was.
TEST_F(SheetVoucherTest, UnsavedVoucherInEntryIsNeverWiped) {
    const SheetVoucher v = readSheetVoucher(bd, workbook(voucherGrid("1190", "1190")));
    book.writeWorkingVoucher({"E", 3, 5, "En edición", {debit("1.01.001", 10)}});
    EXPECT_EQ(userErrorOf([&] { (void)loadSheetVoucher(bd, v, false); }), kSheetVoucherInEdit);
    EXPECT_EQ(working(), 1);
}

// One faulty workbook. The function receives the running test and its temporary folder and returns
// the path to read, which need not exist.
struct BadSheet {
    const char* name;
    std::function<std::filesystem::path(SheetVoucherTest&, const std::filesystem::path&)> file;
    const char* message; // a piece of the refusal
};

// SheetVoucherTest is already a test fixture, so only the parameter interface is added to it. The
// public write() is there for the functions in the case list, which cannot reach the protected
// workbook() from outside the class.
class BadSheetTest : public SheetVoucherTest, public ::testing::WithParamInterface<BadSheet> {
public:
    std::filesystem::path write(const Grid& grid, const std::string& sheet = "comprobante") {
        return workbook(grid, sheet);
    }
};

TEST_P(BadSheetTest, RefusedWithAMessageAndNothingTouched) {
    // Puts one line into the working table beforehand, so that a reader which cleared or filled it
    // would change the count checked at the end.
    book.writeWorkingVoucher({"E", 3, 5, "En edición", {debit("1.01.001", 10)}});
    const auto file = GetParam().file(*this, folder.path());
    // Only a piece of the message is compared, so its wording can change around that piece. The
    // second reading takes place only if the check fails, to show the message that really came.
    EXPECT_NE(userErrorOf([&] { (void)readSheetVoucher(bd, file); }).find(GetParam().message),
              std::string::npos)
        << userErrorOf([&] { (void)readSheetVoucher(bd, file); });
    EXPECT_EQ(working(), 1);
}

// Returns the grid with one cell changed and works on its own copy. Row and column count from 0. A
// row that is too short is lengthened with empty cells first, since the rows of a grid may differ
// in length.
Grid with(Grid grid, std::size_t row, std::size_t column, std::string value) {
    grid[row].resize(std::max(grid[row].size(), column + 1));
    grid[row][column] = std::move(value);
    return grid;
}

// Each case changes one thing in an otherwise valid voucher or file, so the refusal can be traced
// to that change. The casts to BadSheetTest hold because these functions are called only from its
// test, which passes itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSheetTest,
    ::testing::Values(BadSheet{"MissingSheet",
                               [](SheetVoucherTest& t, const auto&) {
                                   return static_cast<BadSheetTest&>(t).write(voucherGrid("1", "1"),
                                                                              "Hoja1");
                               },
                               "comprobante"},
                      BadSheet{"TruncatedFile",
                               [](SheetVoucherTest& t, const auto&) {
                                   const auto file =
                                       static_cast<BadSheetTest&>(t).write(voucherGrid("1", "1"));
                                   // Cutting the file in half loses the directory that a zip
                                   // archive keeps at its end, so the workbook can no longer be
                                   // opened as one.
                                   std::filesystem::resize_file(
                                       file, std::filesystem::file_size(file) / 2);
                                   return file;
                               },
                               "dañad"},
                      BadSheet{"MissingFile",
                               [](SheetVoucherTest&, const std::filesystem::path& folder) {
                                   return folder / "no-existe.xlsx";
                               },
                               "no-existe"},
                      BadSheet{"DateOutsideTheYear",
                               [](SheetVoucherTest& t, const auto&) {
                                   // Day and month stay valid and only the year differs from the
                                   // book's 2024, so it is the year check that has to refuse.
                                   return static_cast<BadSheetTest&>(t).write(
                                       with(voucherGrid("1", "1"), 1, 0, "05/03/2023"));
                               },
                               "fuera del año de proceso"},
                      BadSheet{"UnknownType",
                               [](SheetVoucherTest& t, const auto&) {
                                   return static_cast<BadSheetTest&>(t).write(
                                       with(voucherGrid("1", "1"), 1, 1, "Xtra"));
                               },
                               "Tipo de comprobante no válido"},
                      BadSheet{"FractionalNumber",
                               [](SheetVoucherTest& t, const auto&) {
                                   return static_cast<BadSheetTest&>(t).write(
                                       with(voucherGrid("1", "1"), 1, 2, "4.5"));
                               },
                               "Número de comprobante no válido"},
                      BadSheet{"AccountNotImputable",
                               [](SheetVoucherTest& t, const auto&) {
                                   // "4.01" is the group above the account 4.01.001. It also goes
                                   // into the sheet as a number and not as text, so the reader has
                                   // to turn it back into an account code.
                                   return static_cast<BadSheetTest&>(t).write(
                                       with(voucherGrid("1", "1"), 2, 3, "4.01"));
                               },
                               "no es imputable"},
                      BadSheet{"AmountNotANumber",
                               [](SheetVoucherTest& t, const auto&) {
                                   // Row 2 and column 9 count from 0 here, while the message
                                   // counts as the spreadsheet does, hence row 3 and column 10.
                                   return static_cast<BadSheetTest&>(t).write(
                                       with(voucherGrid("1", "1"), 2, 9, "mil"));
                               },
                               "Monto no válido en la fila 3, columna 10"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tesela::maintenance
