/*
 * Checks the import of customers and of the chart of accounts from a neighbouring company into the
 * open one. The fixture copies the open book's database to EMP2 and edits the copy, so the
 * differences between the two are known exactly. A test opens an ImportSource on that folder,
 * hands it to importRows with the marked keys and options, and reads the outcome through the open
 * company's own connection. Refusals are checked by comparing error texts and table dumps.
 */
#include "common/core/user_error.h"
#include "maintenance/company_import.h"
#include "maintenance/database_file_backup.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "store/catalog/table_catalog.h"
#include "tests/maintenance/restore_support.h"
#include "tests/support/book_fixture.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tesela::maintenance {
namespace {

namespace fs = std::filesystem;
using store::testing::TestBook;

// The open company is the book's EMP1; EMP2 is another company of the same installation, made
// from a copy of the book and then changed.
class CompanyImportTest : public store::testing::BookTest {
protected:
    // The copy is made before `source` opens it, and `source` is local, so it closes when the
    // constructor ends and its edits are finished before a test reads the file. The edits give one
    // customer to update and one to append, plus one account to rename and one to add.
    CompanyImportTest() {
        other = book.companiesRoot() / "EMP2";
        fs::create_directories(other);
        backupDatabaseFile(book.companyFolder() / "tesela.db", other / "tesela.db");
        db::Connection source(other);
        source.execute("UPDATE TabAuxiliares SET Nombre = 'FERRETERIA EL PERNO SPA' WHERE Rut = ?",
                       {db::Value{std::string(store::testing::kCustomer)}});
        source.execute("INSERT INTO TabAuxiliares (Tipo, Rut, Nombre) VALUES "
                       "('CLIENTES', '77.777.777-7', 'ALMACEN NUEVO')");
        source.execute("INSERT INTO tabClientes (Rut, Nombre, Giro) VALUES (?, "
                       "'FERRETERIA EL PERNO SPA', 'FERRETERIA')",
                       {db::Value{std::string(store::testing::kCustomer)}});
        source.execute("INSERT INTO tabClientes (Rut, Nombre) VALUES ('77.777.777-7', "
                       "'ALMACEN NUEVO')");
        // The 500 is a movement of the other company. The chart test expects 1000 or 0 here, so a
        // 500 would reveal that the source's amounts had been imported.
        source.execute("UPDATE ctas2024 SET Descripcion = 'CAJA CHICA', MarzoDebe = 500 WHERE "
                       "Cuenta = '1.01.001'");
        source.execute("INSERT INTO ctas2024 (Cuenta, Descripcion, Nivel) VALUES ('1.01.004', "
                       "'FONDOS POR RENDIR', 3)");
    }
    db::Connection& company() {
        return book.session().database(store::databases::kContabilidad).connection();
    }
    // T must be the type the value really holds, std::int64_t for a count for instance; std::get
    // throws on a mismatch.
    template <class T> T value(const std::string& sql, const std::vector<db::Value>& params = {}) {
        return std::get<T>(company().scalar(sql, params));
    }
    // `keep` decides whether the open company's own movement survives a chart import. The mask
    // "0.00.000" is the account structure the imported codes are measured against.
    ImportOptions options(bool keep = false) {
        return {TestBook::kYear, "0.00.000", keep, TestBook::today()};
    }
    fs::path other;
};

TEST_F(CompanyImportTest, TheOtherCompanysFolderComesFromItsAliasInsideTheCompaniesRoot) {
    const fs::path root = book.companiesRoot();
    // Only the alias's last part is used: the Windows path need not exist on this machine, and its
    // EMP2 is looked up under the companies root.
    EXPECT_EQ(importSourceFolder(root, "C:\\datos\\empresas\\EMP2", book.companyFolder()),
              fs::weakly_canonical(other));
    EXPECT_EQ(importSourceFolder(root, (root / "EMP2/").string(), book.companyFolder()),
              fs::weakly_canonical(other));
    struct Case {
        std::string alias;
        std::string message;
    };
    // ".." and "C:" name no folder, and "../../etc/EMP2" is refused although its last part is a
    // real company. "/otra/parte/EMP1" comes down to EMP1, the open company itself, and EMP9 is a
    // valid name with no folder behind it.
    for (const Case& c :
         {Case{"..", "La carpeta de la empresa de origen no es válida: .."},
          Case{"../../etc/EMP2", "La carpeta de la empresa de origen no es válida: ../../etc/EMP2"},
          Case{"C:", "La carpeta de la empresa de origen no es válida: C:"},
          Case{"/otra/parte/EMP1", "La empresa de origen es la empresa abierta"},
          Case{"EMP9", "No existe Directorio " + (root / "EMP9").string()}})
        EXPECT_EQ(store::testing::userErrorOf(
                      [&] { importSourceFolder(root, c.alias, book.companyFolder()); }),
                  c.message)
            << c.alias;
}

// For customers an empty selection imports no rows. The chart test passes the same empty selection
// and gets the whole plan, so its meaning depends on the kind of import.
TEST_F(CompanyImportTest, NothingMarkedChangesNothing) {
    const auto before = testing::tableDump(company(), "TabAuxiliares");
    const ImportSource source(other, ImportKind::Customers, TestBook::kYear);
    ASSERT_EQ(source.rows().size(), 2u);
    const ImportOutcome outcome = importRows(bd, source, {}, options());
    EXPECT_EQ(outcome.appended + outcome.updated, 0);
    EXPECT_EQ(testing::tableDump(company(), "TabAuxiliares"), before);
}

TEST_F(CompanyImportTest, AnExistingCustomerIsUpdatedWithItsRecordAndTheSourceIsUntouched) {
    // Read before the source is opened, so that a write made by opening, listing or importing
    // would show in the later comparison.
    const std::string sourceBytes = test_support::readFile(other / "tesela.db");
    const ImportSource source(other, ImportKind::Customers, TestBook::kYear);
    EXPECT_EQ(source.rows()[0].name, "ALMACEN NUEVO") << "auxiliaries in name order";
    const ImportOutcome outcome =
        importRows(bd, source, {store::testing::kCustomer, "77.777.777-7"}, options());
    EXPECT_EQ(outcome.updated, 1);
    EXPECT_EQ(outcome.appended, 1);
    EXPECT_EQ(outcome.partners, 2);
    const db::Value rut{std::string(store::testing::kCustomer)};
    // A count of 1 shows that the existing customer was updated in place and not added a second
    // time.
    EXPECT_EQ(value<std::int64_t>("SELECT count(*) FROM TabAuxiliares WHERE Rut = ?", {rut}), 1);
    EXPECT_EQ(value<std::string>("SELECT Nombre FROM TabAuxiliares WHERE Rut = ?", {rut}),
              "FERRETERIA EL PERNO SPA");
    // Giro was set only in the source's tabClientes, so finding it here shows that the detailed
    // record came along with the auxiliary.
    EXPECT_EQ(value<std::string>("SELECT Giro FROM tabClientes WHERE Rut = ?", {rut}),
              "FERRETERIA");
    // The fixture gave this customer no FechaIngreso; the import has to fill in the date.
    EXPECT_EQ(value<std::string>("SELECT FechaIngreso FROM tabClientes WHERE Rut = '77.777.777-7'"),
              "2024-03-15");
    EXPECT_EQ(test_support::readFile(other / "tesela.db"), sourceBytes);
    EXPECT_EQ(book.auditTexts().back(),
              "Importa Información desde otra empresa: TabAuxiliares, 1 agregados, 1 actualizados");
}

TEST_F(CompanyImportTest, TheChartComesWholeWithoutMovementUnlessTheYearKeepsIt) {
    company().execute("UPDATE ctas2024 SET MarzoDebe = 1000 WHERE Cuenta = '1.01.001'");
    const ImportSource source(other, ImportKind::Chart, TestBook::kYear);
    // With movement kept, account 1.01.001 takes the new name but stays at its own 1000, and the
    // new account 1.01.004 starts at 0.
    importRows(bd, source, {}, options(true));
    EXPECT_EQ(value<std::string>("SELECT Descripcion FROM ctas2024 WHERE Cuenta = '1.01.001'"),
              "CAJA CHICA");
    EXPECT_EQ(value<double>("SELECT MarzoDebe FROM ctas2024 WHERE Cuenta = '1.01.001'"), 1000);
    EXPECT_EQ(value<double>("SELECT MarzoDebe FROM ctas2024 WHERE Cuenta = '1.01.004'"), 0);

    // The same source is imported again without keeping movement, which brings the 1000 down to 0.
    importRows(bd, source, {}, options(false));
    EXPECT_EQ(value<double>("SELECT MarzoDebe FROM ctas2024 WHERE Cuenta = '1.01.001'"), 0);
}

TEST_F(CompanyImportTest, AnotherYearsChartIsRead) {
    db::Connection source(other);
    // Copies only the top-level accounts, so the list for 2023 is four codes long and cannot be
    // confused with the full 2024 chart.
    source.execute("CREATE TABLE ctas2023 AS SELECT * FROM ctas2024 WHERE Nivel = 1");
    const ImportSource chart(other, ImportKind::Chart, 2023);
    std::vector<std::string> codes;
    for (const SourceRow& row : chart.rows())
        codes.push_back(row.key);
    EXPECT_EQ(codes, (std::vector<std::string>{"1", "2", "3", "4"}));
    // The constructor itself reports the missing table, before there is anything to pass to
    // importRows.
    EXPECT_EQ(store::testing::userErrorOf([&] { ImportSource(other, ImportKind::Chart, 2019); }),
              "La otra empresa no tiene la tabla ctas2019");
}

TEST_F(CompanyImportTest, AChartOfAnotherStructureIsRefused) {
    // The code 1.1.1 has groups of 1, 1 and 1 digits where the mask wants 1, 2 and 3, as in
    // 1.01.001. The temporary connection closes at the end of the statement, before the source is
    // opened.
    db::Connection(other).execute(
        "INSERT INTO ctas2024 (Cuenta, Descripcion, Nivel) VALUES ('1.1.1', 'OTRA', 3)");
    const auto before = testing::tableDump(company(), "ctas2024");
    const ImportSource source(other, ImportKind::Chart, TestBook::kYear);
    EXPECT_EQ(store::testing::userErrorOf([&] { importRows(bd, source, {}, options()); }),
              "La estructura de cuentas de la otra empresa es distinta (1.1.1 no sigue "
              "0.00.000): no se importa el plan de cuentas");
    // One code that does not fit rejects the whole chart: the accounts that do follow the mask are
    // not imported either.
    EXPECT_EQ(testing::tableDump(company(), "ctas2024"), before);
}

} // namespace
} // namespace tesela::maintenance
