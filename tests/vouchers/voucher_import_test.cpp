// "Desde Excel": vouchers from the sheet "Comprobantes Contables", each checked as if typed and
// stored whole or refused with its rows and reason.
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "tests/support/book_fixture.h"
#include "tests/support/book_invariants.h"
#include "tests/vouchers/voucher_entry_support.h"
#include "vouchers/voucher_import.h"

#include <fstream>

using namespace tesela;
using namespace tesela::vouchers;
using namespace tesela::vouchers::testing;
using namespace tesela::store;
using namespace tesela::store::testing;

namespace {

// One sheet row: A date, B type, C number, E account, F description, G document, H cost centre,
// I item, J debit, K credit, M RUT, N document type, O document number.
struct Row {
    sheet::SheetCell date;
    std::string tipo;
    double folio = 0;
    std::string account;
    sheet::SheetCell debe;
    sheet::SheetCell haber;
    std::string rut;
    double document = 0;
    std::string costCentre;
    std::string item;

    // Returns a changed copy, so it can be chained on the temporary from row() inside a list. An
    // empty key makes sheetOf leave out the three analysis cells.
    Row analysis(std::string key, double number) const {
        Row row = *this;
        row.rut = std::move(key);
        row.document = number;
        return row;
    }
    // Works like analysis() for the cost centre and expense item, the two cells an expense account
    // line carries in these tests.
    Row expense(std::string centre, std::string expenseItem) const {
        Row row = *this;
        row.costCentre = std::move(centre);
        row.item = std::move(expenseItem);
        return row;
    }
};

Row row(sheet::SheetCell date, std::string tipo, double folio, std::string account,
        sheet::SheetCell debe, sheet::SheetCell haber) {
    Row r;
    r.date = std::move(date);
    r.tipo = std::move(tipo);
    r.folio = folio;
    r.account = std::move(account);
    r.debe = std::move(debe);
    r.haber = std::move(haber);
    return r;
}

// Lays the rows out as a sheet: titles in row 0, data from row 1 on. Cell positions count from 0,
// while the importer reports rows from 1 as a user sees them, so the first data row is reported as
// row 2.
sheet::SheetData sheetOf(const std::vector<Row>& rows) {
    std::vector<sheet::PlacedCell> cells;
    const char* titles[] = {"Fecha", "Tipo", "Numero", "", "Cuenta", "Descripcion"};
    // Column D has an empty title and gets no cell at all, in the title row or below.
    for (int col = 0; col < 6; ++col)
        if (*titles[col] != '\0')
            cells.push_back({0, col, std::string(titles[col])});
    int r = 1;
    for (const Row& line : rows) {
        cells.push_back({r, 0, line.date});
        cells.push_back({r, 1, line.tipo});
        cells.push_back({r, 2, line.folio});
        cells.push_back({r, 4, line.account});
        // The description carries the row number as the user sees it: r = 1 gives "Fila 2".
        cells.push_back({r, 5, "Fila " + std::to_string(r + 1)});
        cells.push_back({r, 7, line.costCentre});
        cells.push_back({r, 8, line.item});
        cells.push_back({r, 9, line.debe});
        cells.push_back({r, 10, line.haber});
        // Columns M to O are left absent, not blank, on lines without analysis.
        if (!line.rut.empty()) {
            cells.push_back({r, 12, line.rut});
            cells.push_back({r, 13, std::string("FACTURA")});
            cells.push_back({r, 14, line.document});
        }
        ++r;
    }
    return sheet::SheetData(std::move(cells));
}

sheet::SheetCell march(int day) {
    return sheet::SheetDate{2024, 3, day};
}

class VoucherImport : public BookTest {
protected:
    // Expects a query that yields one integer; std::get throws if the scalar has another type.
    std::int64_t count(const std::string& sql) {
        return std::get<std::int64_t>(
            book.session().database(databases::kContabAnual).connection().scalar(sql));
    }
    const common::CurrentUser user = userWithRights();
};

} // namespace

// The thirteen rows form eight vouchers, since neighbouring rows with the same type and number
// belong together. Two are good and six each break a different rule, so one import shows that a
// refusal does not stop the vouchers after it.
TEST_F(VoucherImport, ConsecutiveRowsOfOneVoucherAreStoredAndABadVoucherIsRefusedAlone) {
    const sheet::SheetCell none;
    const sheet::SheetData sheet = sheetOf({
        row(march(5), "I", 1, "1.01.003", 1190.0, none).analysis("76543210-3", 120),
        row(march(5), "I", 1, "4.01.001", none, 1190.0),
        row(march(6), "E", 1, "3.01.001", 500.0, none).expense(kCostCentre, kExpenseItem),
        row(march(6), "E", 1, "1.01.001", none, 500.0),
        row(march(7), "E", 2, "3.01.001", 80.0, none).expense(kCostCentre, "AGUA"), // no such item
        row(march(7), "E", 2, "1.01.001", none, 80.0),
        row(march(8), "T", 1, "1.01.001", 10.0, none),
        row(march(8), "T", 1, "4.01.001", none, 9.0),                     // unbalanced
        row(march(9), "T", 2, "1.01.003", 10.0, none).analysis("ABC", 1), // not a RUT
        row(march(9), "T", 2, "4.01.001", none, 10.0),
        row(march(9), "T", 3, "1.01.001", std::string("diez"), none),        // not a number
        row(march(9), "T", 4, "1.01.001", -10.0, none),                      // negative
        row(sheet::SheetDate{2023, 12, 31}, "T", 5, "1.01.001", 10.0, none), // another year
    });
    // Collects each progress call, to check that progress counts vouchers and not rows: eight
    // calls, ending at 8 of 8.
    std::vector<std::pair<int, int>> steps;
    const VoucherImportResult result = importVouchers(
        bd, user, sheet, [&](int done, int total) { steps.emplace_back(done, total); });
    EXPECT_EQ(result.stored, 2);
    EXPECT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps.back(), std::make_pair(8, 8));
    ASSERT_EQ(result.refused.size(), 6u);
    struct Refusal {
        std::string tipo;
        std::int64_t folio;
        int first, last;
        std::string reason;
    };
    // Refusals are compared in sheet order. Row numbers include the title row: I-1 takes rows 2
    // and 3, E-1 rows 4 and 5, so E-2 is reported as 6 to 7. A voucher of one row has equal first
    // and last rows.
    const std::vector<Refusal> expected = {
        {"E", 2, 6, 7, "Línea 1: Item Gasto No Definido"},
        {"T", 1, 8, 9,
         "Comprobante descuadrado. Monto Total Debe - Total Haber deben ser iguales\n\r "
         "Diferencia 1"},
        {"T", 2, 10, 11, "Error en rut : ABC  Tipo : T  folio : 2"},
        {"T", 3, 12, 12, "Monto no válido en la fila 12: 'diez'"},
        {"T", 4, 13, 13, "Monto no válido en la fila 13: '-10'"},
        {"T", 5, 14, 14, "Fecha 31/12/2023 fuera del año de proceso"},
    };
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(result.refused[k].tipo, expected[k].tipo);
        EXPECT_EQ(result.refused[k].folio, expected[k].folio);
        EXPECT_EQ(result.refused[k].firstRow, expected[k].first);
        EXPECT_EQ(result.refused[k].lastRow, expected[k].last);
        EXPECT_EQ(result.refused[k].reason, expected[k].reason);
    }
    EXPECT_EQ(book.storedLines("I", 1).size(), 2u);
    EXPECT_EQ(book.storedLines("E", 1).size(), 2u);
    // Two headers and four lines are the two good vouchers of two lines each, so no part of a
    // refused voucher reached the year tables.
    EXPECT_EQ(count("SELECT count(*) FROM comc2024"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM comd2024"), 4);
    // The sale's customer line is the one stored line with analysis; T-2 also had some, but was
    // refused for its RUT.
    EXPECT_EQ(book.valueOf(databases::kContabilidad, "SELECT Auxiliar FROM Analisis"),
              db::Value{std::string(kCustomer)});
    // The working table must end empty, or lines of a refused voucher would be left for the next
    // one typed.
    EXPECT_EQ(book.rowCount(databases::kAlias, "ItConttr"), 0);
    EXPECT_TRUE(bookInvariantsHold(book));

    const auto report = importReportLines(result);
    // One line with the stored count, then one for each of the six refusals.
    ASSERT_EQ(report.size(), 7u);
    EXPECT_EQ(report[0], "Comprobantes grabados: 2");
    EXPECT_EQ(report[1], "Comprobante con problemas  Tipo : E     folio : 2  (filas 6 a 7): "
                         "Línea 1: Item Gasto No Definido");

    // Imported again: each number is taken now, nothing is replaced.
    const VoucherImportResult again = importVouchers(bd, user, sheet);
    // The first refusal is now I-1, which the first run stored. The line count stays at 4, so the
    // second run neither added nor replaced lines.
    EXPECT_EQ(again.stored, 0);
    EXPECT_EQ(again.refused.front().reason, "Comprobante YA existe ");
    EXPECT_EQ(count("SELECT count(*) FROM comd2024"), 4);
}

TEST_F(VoucherImport, NeedsTheInsertRight) {
    // The empty braces are blank amount cells. The voucher balances, so the missing right is the
    // one reason to refuse it.
    const sheet::SheetData sheet = sheetOf(
        {row(march(5), "T", 1, "1.01.001", 10.0, {}), row(march(5), "T", 1, "4.01.001", {}, 10.0)});
    // The third digit of the rights text is insert, so "1101" grants all but that. The refusal is
    // an error for the whole import, not an entry in the refused list.
    EXPECT_EQ(userErrorOf([&] { (void)importVouchers(bd, userWithRights("1101"), sheet); }),
              "No tiene permiso para ingresar");
    EXPECT_EQ(count("SELECT count(*) FROM comc2024"), 0);
}

TEST_F(VoucherImport, ReadsTheFileAndADamagedFileStoresNothing) {
    const auto folder = book.root() / "planillas";
    std::filesystem::create_directories(folder);
    {
        // The inner block closes the stream, so the text is on disk before the import opens the
        // file.
        std::ofstream csv(folder / "comprobantes.csv", std::ios::binary);
        // The columns match those of sheetOf, with D untitled and empty. Amounts use the dot for
        // thousands: "1.500" must be read as 1500 and not as one and a half.
        csv << "Fecha;Tipo;Numero;;Cuenta;Descripcion;Documento;CC;Item;Debe;Haber\r\n"
               "05/03/2024;T;7;;1.01.001;Traspaso;;;;1.500;0\r\n"
               "05/03/2024;T;7;;4.01.001;Traspaso;;;;0;1.500\r\n";
    }
    const VoucherImportResult result =
        importVouchersFromFile(bd, user, folder / "comprobantes.csv");
    EXPECT_EQ(result.stored, 1);
    EXPECT_TRUE(result.refused.empty());
    EXPECT_EQ(book.storedLines("T", 7).front().debe, 1500);

    {
        std::ofstream hostile(folder / "dañado.xlsx", std::ios::binary);
        // The first four bytes are the signature of a ZIP entry, which an xlsx file starts with,
        // but no valid archive follows. The extension and the first bytes look right, so the
        // failure has to come from reading the contents.
        hostile << "PK\x03\x04" << std::string(64, '\xff') << "../../etc/passwd";
    }
    // userErrorOf gives "(sin error)" when nothing was thrown, so any other text means the damaged
    // file was reported as a user error.
    EXPECT_NE(userErrorOf([&] { (void)importVouchersFromFile(bd, user, folder / "dañado.xlsx"); }),
              "(sin error)");
    // The one header is T-7 from the CSV above.
    EXPECT_EQ(count("SELECT count(*) FROM comc2024"), 1);
    EXPECT_TRUE(bookInvariantsHold(book));
}
