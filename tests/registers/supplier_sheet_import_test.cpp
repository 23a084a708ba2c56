// "Lee Excel" of the suppliers on the test book: every row checked before anything is written,
// the valid ones stored with their mirrors and an audit entry in one transaction, the refused
// ones reported by sheet row.
#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sheet/sheet_data.h"
#include "registers/supplier_sheet_import.h"
#include "tests/support/book_fixture.h"
#include "tests/support/failing_trigger.h"

namespace tesela::registers {
namespace {

using store::testing::BookTest;
using store::testing::userErrorOf;

// Runs importSuppliers on worksheets built in memory, then checks the stored suppliers, their
// copies in TabAuxiliares, the audit entries and the refused rows. sheetOf turns the SheetRow
// entries into cells, with the first entry on sheet row 2, which is how refusals count. The tests
// import through importRows and read back with supplierField and mirror, which need the Rut in its
// stored form. That form is 12 characters wide with dots, so a seven-digit Rut begins with a
// space.
struct SheetRow {
    std::string rut, name, address, account;
};

// A worksheet with the titles in row 1 and one row per entry from row 2.
sheet::SheetData sheetOf(const std::vector<SheetRow>& rows) {
    // Cell positions count from 0, so the titles on sheet row 1 are at row 0 and the entries start
    // at r = 1.
    std::vector<sheet::PlacedCell> cells = {{0, 0, std::string("RUT")},
                                            {0, 1, std::string("NOMBRE")},
                                            {0, 2, std::string("DIRECCION")},
                                            {0, 3, std::string("CUENTA")}};
    int r = 1;
    for (const SheetRow& row : rows) {
        int c = 0;
        for (const std::string* cell : {&row.rut, &row.name, &row.address, &row.account}) {
            // An empty text produces no cell, but the column still advances, so later values stay
            // in place: an entry without a name has its Rut in column 0 and its address in column
            // 2.
            if (!cell->empty())
                cells.push_back({r, c, *cell});
            ++c;
        }
        ++r;
    }
    return sheet::SheetData(std::move(cells));
}

class SupplierSheetImport : public BookTest {
protected:
    SupplierImportOutcome importRows(const std::vector<SheetRow>& rows,
                                     const std::string& rights = "1111") {
        return importSuppliers(bd, common::CurrentUser("ANA", "CONTADOR", rights, {}),
                               sheetOf(rows));
    }
    std::string supplierField(const std::string& rut, const std::string& field) {
        // The column name is joined into the SQL because a parameter can stand for a value but not
        // for a name; the Rut is bound.
        const db::Value value = book.valueOf(
            "COMPRAS", "SELECT " + field + " FROM tabProveedores WHERE Rut = ?", {db::Value{rut}});
        // A supplier that was not stored and a field that is null both read as "(ninguno)".
        if (db::isNull(value))
            return "(ninguno)";
        return std::get<std::string>(value);
    }
    // The copy lives in another database than the supplier, so the two have to be checked
    // separately.
    std::string mirror(const std::string& rut) {
        const db::Value value =
            book.valueOf("CONTABILIDAD",
                         "SELECT Nombre FROM TabAuxiliares WHERE Tipo = 'PROVEEDORES' AND Rut = ?",
                         {db::Value{rut}});
        return db::isNull(value) ? "(ninguno)" : std::get<std::string>(value);
    }
};

TEST_F(SupplierSheetImport, ABadThirdRowIsReportedAndTheOthersAreStored) {
    // The third entry is on sheet row 4. Its check digit is wrong: the modulo 11 sum for 12345678
    // is 138, which leaves 6, and 11 - 6 = 5, not 9.
    const auto outcome = importRows({{"11.111.111-1", "FERRETERIA UNO", "CALLE 1", ""},
                                     {"22222222-2", "COMERCIAL DOS", "CALLE 2", "3.01.001"},
                                     {"12.345.678-9", "RUT MALO", "", ""},
                                     {"7654321-6", "SERVICIOS CUATRO", "", ""}});
    EXPECT_EQ(outcome.stored, 3);
    // The refusal quotes the Rut as the sheet has it.
    EXPECT_EQ(outcome.refused, (std::vector<SupplierSheetRefusal>{
                                   {4, "12.345.678-9", "Error en rut 12.345.678-9"}}));
    // Written as 22222222-2 in the sheet and found under the dotted form, so the import formats
    // the Rut before storing it. The name fills both Nombre and Empresa, and the expense account
    // goes into Region.
    EXPECT_EQ(supplierField("22.222.222-2", "Nombre"), "COMERCIAL DOS");
    EXPECT_EQ(supplierField("22.222.222-2", "Empresa"), "COMERCIAL DOS");
    EXPECT_EQ(supplierField("22.222.222-2", "Direccion"), "CALLE 2");
    EXPECT_EQ(supplierField("22.222.222-2", "Region"), "3.01.001");
    EXPECT_EQ(supplierField(" 7.654.321-6", "FechaIngreso"), "2024-03-15");
    for (const char* rut : {"11.111.111-1", "22.222.222-2", " 7.654.321-6"})
        EXPECT_NE(mirror(rut), "(ninguno)") << rut;
    // One entry covers the whole import and gives the number stored, without the refused row.
    EXPECT_EQ(book.auditTexts().back(), "Importa Proveedores 3");
    EXPECT_EQ(supplierImportReport(outcome),
              (std::vector<std::string>{"Proveedores ingresados : 3", "Filas rechazadas : 1",
                                        "Fila 4, Rut 12.345.678-9 : Error en rut 12.345.678-9"}));
}

TEST_F(SupplierSheetImport, EachRefusalNamesItsRowAndReason) {
    // Puts the supplier in place that row 2 of the next sheet collides with.
    importRows({{"11.111.111-1", "YA EXISTE", "", ""}});
    const auto outcome = importRows({{"11.111.111-1", "OTRA VEZ", "", ""},
                                     {"22.222.222-2", "", "SIN NOMBRE", ""},
                                     {"7654321-6", "CUENTA DE GRUPO", "", "3.01"},
                                     {"7654321-6", "CUENTA QUE NO EXISTE", "", "9.99.999"},
                                     {"15000000-9", "PRIMERO", "", ""},
                                     {"15.000.000-9", "REPETIDO", "", ""}});
    // Of the six rows just row 6 is stored, the first use of 15.000.000-9.
    EXPECT_EQ(outcome.stored, 1);
    const std::string notAnAccount =
        " no existe en el plan de cuentas, no es imputable o no está habilitada";
    // Rows 4 and 5 share a Rut, yet row 5 is refused for its account and not as a repeat. Row 7 is
    // a repeat of row 6 although one is written with dots and the other without. Unlike the chart
    // import, the first of two repeated rows is kept.
    EXPECT_EQ(outcome.refused, (std::vector<SupplierSheetRefusal>{
                                   {2, "11.111.111-1", "Proveedor con ese Rut ya Existe"},
                                   {3, "22.222.222-2", "Falta la razón social (columna B)"},
                                   {4, "7654321-6", "Cuenta Gasto 3.01" + notAnAccount},
                                   {5, "7654321-6", "Cuenta Gasto 9.99.999" + notAnAccount},
                                   {7, "15.000.000-9", "Rut repetido en la planilla"}}));
    // The refused row did not overwrite the existing supplier's name.
    EXPECT_EQ(supplierField("11.111.111-1", "Nombre"), "YA EXISTE");
    EXPECT_EQ(supplierField("15.000.000-9", "Nombre"), "PRIMERO");
}

TEST_F(SupplierSheetImport, ReadingStopsAtTheFirstRowWithoutRut) {
    const auto outcome = importRows({{"11.111.111-1", "UNO", "", ""},
                                     {"", "SIN RUT", "", ""},
                                     {"22.222.222-2", "DESPUES DEL HUECO", "", ""}});
    EXPECT_EQ(outcome.stored, 1);
    // A missing Rut ends the list and is not an error: neither that row nor the valid one after it
    // is reported.
    EXPECT_TRUE(outcome.refused.empty());
    EXPECT_EQ(supplierField("22.222.222-2", "Nombre"), "(ninguno)");
}

TEST_F(SupplierSheetImport, AFailureWhileWritingStoresNothing) {
    // The third supplier cannot be written: neither can the first two nor their mirrors.
    test_support::installFailingTrigger(bd.Proveedores().connection(), "falla", "BEFORE INSERT",
                                        "tabProveedores", "NEW.Nombre = 'FALLA'", "disco lleno");
    // Both figures are taken before the import and compared with themselves afterwards, so the
    // test does not depend on what the book already holds.
    const std::int64_t mirrors = book.rowCount("CONTABILIDAD", "TabAuxiliares");
    const std::size_t audit = book.auditTexts().size();
    EXPECT_ANY_THROW(importRows({{"11.111.111-1", "UNO", "", ""},
                                 {"22.222.222-2", "DOS", "", ""},
                                 {"7654321-6", "FALLA", "", ""}}));
    EXPECT_EQ(book.rowCount("COMPRAS", "tabProveedores"), 0);
    // The suppliers and their copies are in different databases, and both must be back to their
    // earlier state.
    EXPECT_EQ(book.rowCount("CONTABILIDAD", "TabAuxiliares"), mirrors);
    EXPECT_EQ(book.auditTexts().size(), audit);
}

TEST_F(SupplierSheetImport, ImportingNeedsTheInsertRight) {
    EXPECT_EQ(userErrorOf([&] {
                  // User and role are those of the other tests; the third flag alone is 0, so the
                  // refusal comes from the insert right.
                  importRows({{"11.111.111-1", "UNO", "", ""}}, "1101");
              }),
              "No tiene permiso para ingresar");
    EXPECT_EQ(book.rowCount("COMPRAS", "tabProveedores"), 0);
}

} // namespace
} // namespace tesela::registers
