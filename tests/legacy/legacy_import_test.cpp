/*
 * Runs the import of an old installation of Paradox tables into an empty destination and checks
 * what is left on disk and in the databases. Each test gets a fresh old installation and a fresh
 * destination, and may rewrite old tables before it calls importOldInstallation. The result tells
 * what happened to each company, and the helpers below open the destination again to compare it
 * with the stored rows. Hooks let a test answer the question about replacing a company or stop the
 * run.
 */
#include "common/config/ini_file.h"
#include "common/core/user_error.h"
#include "legacy/legacy_import.h"
#include "platform/db/connection.h"
#include "platform/db/folder_storage.h"
#include "tests/legacy/old_installation.h"
#include "tests/support/temp_folder.h"
#include "users/login/password_hash.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tesela::legacy {
namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

using testing::OldInstallation;
using testing::writeParadoxTable;

// Wraps the temporary folder that stands for the new installation's root, where the register, the
// shared users and the company folders end up.
struct Destination {
    TempFolder folder;
    fs::path root() const { return folder.path(); }
};

// Opens its own connection for each query, so it sees what was really stored and not the state of
// the import's connection. The query must give an integer, as COUNT does; std::get throws on
// another type.
std::int64_t countOf(const fs::path& folder, const std::string& sql,
                     const std::vector<db::Value>& params = {}) {
    db::Connection connection(folder);
    return std::get<std::int64_t>(connection.scalar(sql, params));
}

// Sorted by Rut, so the result can be compared with a fixed list whatever the order of import.
std::vector<std::string> registeredRuts(const fs::path& root) {
    db::Connection connection(root);
    auto statement = connection.prepare("SELECT Rut FROM Empresas ORDER BY Rut");
    std::vector<std::string> ruts;
    while (statement.step())
        ruts.push_back(std::get<std::string>(statement.column(0)));
    return ruts;
}

// The reference points into `result`, which therefore has to stay alive while it is used.
const CompanyImport& companyOf(const LegacyImport& result, const std::string& rut) {
    auto found = std::find_if(result.companies.begin(), result.companies.end(),
                              [&](const CompanyImport& c) { return c.rut == rut; });
    EXPECT_NE(found, result.companies.end()) << rut;
    return *found;
}

// Gives a pointer into the company's own list, or null when the table was not among those read, so
// callers check it first.
const TableImport* tableOf(const CompanyImport& company, const std::string& name) {
    for (const auto& table : company.tables)
        if (table.name == name)
            return &table;
    return nullptr;
}

class LegacyImportTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, before the first old installation is built. Nothing here
    // turns the setting on again.
    static void SetUpTestSuite() { db::setDurableCommits(false); }
    OldInstallation old;
    Destination destination;
};

TEST_F(LegacyImportTest, TwoCompaniesWithTheirYearsAreImported) {
    const LegacyImport result = importOldInstallation(old.root(), destination.root());

    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(registeredRuts(destination.root()),
              (std::vector<std::string>{"76.123.456-7", "77.654.321-K"}));
    const CompanyImport& first = companyOf(result, "76.123.456-7");
    // Prints the reasons on failure, since a refused company explains itself there. The checks
    // that follow need its folder.
    ASSERT_TRUE(first.imported) << ::testing::PrintToString(first.reasons);
    EXPECT_EQ(first.name, "Panadería Sur");
    EXPECT_EQ(first.years, (std::vector<int>{2023, 2024}));
    const fs::path folder = first.folder;
    // The company's folder lies directly under the destination root, which is why the register can
    // name it by its last part alone.
    EXPECT_EQ(folder.parent_path(), destination.root());

    // Rows and values as they were, the register pointing at the new folder.
    EXPECT_EQ(countOf(folder, "SELECT COUNT(*) FROM comd2023"), 4);
    EXPECT_EQ(countOf(folder, "SELECT COUNT(*) FROM comd2024"), 2);
    // A single row must match all the values together, so a shifted column or a date stored in
    // another form would give 0.
    EXPECT_EQ(countOf(folder,
                      "SELECT COUNT(*) FROM comd2023 WHERE Fecha = '2023-03-01' AND Folio = 100.0 "
                      "AND Tipo = 'T' AND Linea = 2 AND Cuenta = '4.01.001' AND Haber = 1000.0"),
              1);
    // The register's Alias holds only the folder's name, not its path, and exactly one company has
    // it.
    EXPECT_EQ(countOf(destination.root(), "SELECT COUNT(*) FROM Empresas WHERE Alias = ?",
                      {db::Value(folder.filename().string())}),
              1);

    // "Venta de pan amasado del mes de marzo" is cut to the 20 characters of Glosa.
    const TableImport* lines = tableOf(first, "comd2023");
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->valuesCut, 1);
    EXPECT_EQ(first.valuesCut(), 1);
    // This text has 19 characters and the next one 20. No row with the shorter one and one row
    // with the longer one show that the cut falls exactly at the field's width.
    EXPECT_EQ(countOf(folder, "SELECT COUNT(*) FROM comd2023 WHERE Glosa = 'Venta de pan amasad'"),
              0);
    EXPECT_EQ(countOf(folder, "SELECT COUNT(*) FROM comd2023 WHERE Glosa = 'Venta de pan amasado'"),
              1);
    // Fields and tables the new program does not know are reported by name and do not stop the
    // import.
    EXPECT_EQ(lines->unknownFields, (std::vector<std::string>{"Revisado"}));
    EXPECT_EQ(first.unknownTables, (std::vector<std::string>{"Bodega.DB"}));

    // Tables the old folder lacked are there, empty: the charts of both years.
    for (const char* table : {"ctas2023", "ctas2024", "cenc2024", "comc2024"}) {
        EXPECT_NE(std::find(first.createdEmpty.begin(), first.createdEmpty.end(), table),
                  first.createdEmpty.end())
            << table;
        // A table's name cannot be a bound parameter in SQL, so it is joined to the text. The
        // query would also throw if the table had not been created.
        EXPECT_EQ(countOf(folder, std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
    }

    // The run's log stays beside the register.
    EXPECT_NE(test_support::readFile(destination.root() / "importacion_anterior.log")
                  .find("  Tabla comd2023: 4 filas leídas, 1 valores cortados"),
              std::string::npos);

    // empresa.Ini comes over, its windows-1252 text read as such.
    EXPECT_EQ(common::IniFile::load(folder / "empresa.Ini").readString("EMPRESA", "Giro", ""),
              "Panadería");
}

TEST_F(LegacyImportTest, UnbalancedOldVoucherIsImportedAndListed) {
    const LegacyImport result = importOldInstallation(old.root(), destination.root());

    const CompanyImport& first = companyOf(result, "76.123.456-7");
    ASSERT_EQ(first.unbalancedVouchers.size(), 1u);
    // The message names the voucher by type, number and date, and gives both totals, here 50.00
    // apart.
    EXPECT_NE(first.unbalancedVouchers[0].find("T 101 del 2023-04-02"), std::string::npos)
        << first.unbalancedVouchers[0];
    EXPECT_NE(first.unbalancedVouchers[0].find("Debe 500.00, Haber 450.00"), std::string::npos);
    // Never mended: both lines stand as they were.
    EXPECT_EQ(countOf(first.folder, "SELECT COUNT(*) FROM comd2023 WHERE Folio = 101.0"), 2);
    const auto lines = summaryLines(first);
    // The summary shows the same message, set in by two blanks under its company.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  " + first.unbalancedVouchers[0]),
              lines.end());
}

TEST_F(LegacyImportTest, AnalysisRowsWithoutTheirVoucherLineAreListed) {
    // Written into the old folder before the import runs. Each of the four rows stands for a
    // different case, and only the last is to be reported.
    writeParadoxTable(old.company("EMP1") / "Analisis.DB",
                      {{"Fecha", pxfDate},
                       {"Folio", pxfNumber},
                       {"Tipo", pxfAlpha, 1},
                       {"Linea", pxfNumber},
                       {"Cuenta", pxfAlpha, 25},
                       {"Auxiliar", pxfAlpha, 20}},
                      {// paired with line 1 of voucher 100
                       {testing::text("2023-03-01"), 100.0, testing::text("T"), 1.0,
                        testing::text("1.01.001"), testing::text("11.111.111-1")},
                       // numbered after the last line, on an account of the voucher
                       {testing::text("2023-03-01"), 100.0, testing::text("T"), 7.0,
                        testing::text("4.01.001"), testing::text("22.222.222-2")},
                       // the opening voucher carries balances without lines
                       {testing::text("2023-01-01"), 1.0, testing::text("T"), 1.0,
                        testing::text("1.01.001"), testing::text("33.333.333-3")},
                       // no such line
                       {testing::text("2023-04-02"), 101.0, testing::text("T"), 3.0,
                        testing::text("1.09.001"), testing::text("44.444.444-4")}});

    const LegacyImport result = importOldInstallation(old.root(), destination.root());

    const CompanyImport& first = companyOf(result, "76.123.456-7");
    ASSERT_TRUE(first.imported);
    EXPECT_EQ(first.unpairedAnalysis,
              (std::vector<std::string>{"Análisis sin línea de comprobante: Comprobante T 101 "
                                        "del 2023-04-02, línea 3, cuenta 1.09.001"}));
    // Being listed does not keep a row out: all four are stored.
    EXPECT_EQ(countOf(first.folder, "SELECT COUNT(*) FROM Analisis"), 4);
}

// A daily receipt of the old program without a branch: its blank Sucursal, part of the keys by
// which the books find the receipt and its lines, becomes an empty text; other blank texts stay
// blank.
TEST_F(LegacyImportTest, BlankKeyTextsAreEmptyTextsSoTheBooksFindTheirRows) {
    // These four columns begin both tables, the receipts and their lines, and are what joins a
    // line to its receipt.
    const std::vector<testing::PxColumn> key = {{"Fecha", pxfDate},
                                                {"tipodocumento", pxfAlpha, 10},
                                                {"Sucursal", pxfAlpha, 10},
                                                {"Desde", pxfNumber}};
    // Works on a copy, so each table gets the key columns followed by its own.
    auto withKey = [&](std::vector<testing::PxColumn> more) {
        std::vector<testing::PxColumn> columns = key;
        columns.insert(columns.end(), more.begin(), more.end());
        return columns;
    };
    // The empty db::Value is a null: the branch was left blank in the old table.
    const std::vector<db::Value> receipt = {testing::text("2023-03-01"), testing::text("BOLETA"),
                                            db::Value{}, 1001.0};
    // Extends the receipt's key values as withKey extends the columns. Both must add their parts
    // in the same order, or the values would land in the wrong fields.
    auto row = [&](std::vector<db::Value> more) {
        std::vector<db::Value> values = receipt;
        values.insert(values.end(), more.begin(), more.end());
        return values;
    };
    writeParadoxTable(old.company("EMP1") / "BolVentas.DB",
                      withKey({{"Monto", pxfNumber}, {"Vendedor", pxfAlpha, 20}}),
                      {row({1190.0, db::Value{}})});
    writeParadoxTable(old.company("EMP1") / "BolVentasIt.DB",
                      withKey({{"Cuenta", pxfAlpha, 25}, {"Monto", pxfNumber}}),
                      {row({testing::text("4.01.001"), 1000.0})});

    const LegacyImport result = importOldInstallation(old.root(), destination.root());
    const CompanyImport& first = companyOf(result, "76.123.456-7");
    ASSERT_TRUE(first.imported) << ::testing::PrintToString(first.reasons);
    // In SQL a comparison with NULL is not true, so `Sucursal = ''` finds the row only if the
    // blank was stored as an empty text.
    EXPECT_EQ(countOf(first.folder,
                      "SELECT COUNT(*) FROM BolVentas WHERE Fecha = ? AND "
                      "tipodocumento = ? AND Sucursal = ? AND Desde = ?",
                      {db::Value("2023-03-01"), db::Value("BOLETA"), db::Value(""), 1001.0}),
              1);
    // The join has the same need: two NULL branches do not equal each other, and the receipt would
    // lose its line.
    EXPECT_EQ(countOf(first.folder,
                      "SELECT COUNT(*) FROM BolVentas d JOIN BolVentasIt i ON i.Fecha = d.Fecha "
                      "AND i.tipodocumento = d.tipodocumento AND i.Sucursal = d.Sucursal AND "
                      "i.Desde = d.Desde"),
              1)
        << "the receipt's line pairs with its receipt";
    // Vendedor is not part of the key, so its blank stays NULL and can still be told from an empty
    // text.
    EXPECT_EQ(countOf(first.folder, "SELECT COUNT(*) FROM BolVentas WHERE Vendedor IS NULL"), 1);
}

TEST_F(LegacyImportTest, ClearPasswordsAreHashedAndStillLogIn) {
    // A company of its own users too (an installation of one user table per company): they
    // join the shared table, the shared PEDRO kept.
    writeParadoxTable(old.company("EMP2") / "Usuarios.DB",
                      {{"Usuario", pxfAlpha, 10}, {"Clave", pxfAlpha, 20}},
                      {{testing::text("MARIA"), testing::text("girasol")},
                       {testing::text("PEDRO"), testing::text("otra clave")}});

    const LegacyImport result = importOldInstallation(old.root(), destination.root());
    // Three users: SUPERVISOR and PEDRO from the shared table and MARIA from the company's own.
    // The second PEDRO is not counted.
    EXPECT_EQ(result.usersImported, 3);

    db::Connection connection(destination.root());
    // PEDRO is tried with the password of the shared table; "otra clave", from the company's
    // table, was dropped. The accented password shows that its letters survive the change of
    // encoding.
    for (const auto& [user, password] : std::vector<std::pair<std::string, std::string>>{
             {"SUPERVISOR", "mandarina"}, {"PEDRO", "ñandú"}, {"MARIA", "girasol"}}) {
        const db::Value stored =
            connection.scalar("SELECT Clave FROM Usuarios WHERE Usuario = ?", {db::Value(user)});
        const std::string& hash = std::get<std::string>(stored);
        EXPECT_TRUE(users::isPasswordHash(hash)) << user;
        // The stored text must not contain the password itself, whatever else it holds.
        EXPECT_EQ(hash.find(password), std::string::npos) << user;
        EXPECT_TRUE(users::verifyPasswordHash(hash, password)) << user;
        EXPECT_FALSE(users::verifyPasswordHash(hash, "otra")) << user;
    }
}

TEST_F(LegacyImportTest, DamagedTableRefusesItsCompanyAndKeepsTheOther) {
    const fs::path damaged = old.company("EMP2") / "comd2024.DB";
    std::string bytes = test_support::readFile(damaged);
    // Half the file is kept, so the table is cut short in the middle of its contents.
    bytes.resize(bytes.size() / 2);
    test_support::writeFile(damaged, bytes);

    const LegacyImport result = importOldInstallation(old.root(), destination.root());

    EXPECT_EQ(registeredRuts(destination.root()), (std::vector<std::string>{"76.123.456-7"}));
    const CompanyImport& refused = companyOf(result, "77.654.321-K");
    EXPECT_FALSE(refused.imported);
    ASSERT_EQ(refused.reasons.size(), 1u);
    // The reason gives the full path of the damaged table, so the user knows which file to look
    // at.
    EXPECT_NE(refused.reasons[0].find(damaged.string()), std::string::npos) << refused.reasons[0];
    EXPECT_TRUE(refused.folder.empty());
    EXPECT_FALSE(fs::exists(destination.root() / "EMP2"));
    // Nothing of the refused company is left behind: one company folder only.
    int companyFolders = 0;
    // Counts the folders that hold company data. "transacciones" is passed over because it is not
    // a company's folder. Each true condition adds 1 to the count.
    for (const auto& entry : fs::directory_iterator(destination.root()))
        companyFolders += entry.is_directory() && entry.path().filename() != "transacciones" &&
                          db::folderHasStorage(entry.path());
    EXPECT_EQ(companyFolders, 1);
    EXPECT_TRUE(companyOf(result, "76.123.456-7").imported);
}

TEST_F(LegacyImportTest, SecondRunAddsNothingUnlessReplacing) {
    const LegacyImport first = importOldInstallation(old.root(), destination.root());
    // Remembers the names in the destination after the first run, to show later that the second
    // run made no new folder or file.
    const auto folders = test_support::namesIn(destination.root());

    std::vector<std::string> asked;
    LegacyImportHooks keep;
    // Asked for a company whose RUT is already registered. Answering false keeps the stored
    // company and marks the old one as skipped.
    keep.replaceCompany = [&](const std::string& rut, const std::string&) {
        asked.push_back(rut);
        return false;
    };
    const LegacyImport second = importOldInstallation(old.root(), destination.root(), keep);

    // Both companies were asked about, once each and in the order of the old register.
    EXPECT_EQ(asked, (std::vector<std::string>{"76.123.456-7", "77.654.321-K"}));
    EXPECT_EQ(test_support::namesIn(destination.root()), folders);
    EXPECT_EQ(registeredRuts(destination.root()).size(), 2u);
    // The users are already in the shared table, so none is added, and the count below stays at
    // two.
    EXPECT_EQ(second.usersImported, 0);
    for (const auto& company : second.companies)
        EXPECT_TRUE(company.skipped && !company.imported) << company.rut;
    EXPECT_EQ(countOf(destination.root(), "SELECT COUNT(*) FROM Usuarios"), 2);

    LegacyImportHooks replace;
    // Agrees for one company only, so the run has to treat the two differently.
    replace.replaceCompany = [](const std::string& rut, const std::string&) {
        return rut == "77.654.321-K";
    };
    const LegacyImport third = importOldInstallation(old.root(), destination.root(), replace);
    const CompanyImport& replaced = companyOf(third, "77.654.321-K");
    ASSERT_TRUE(replaced.imported && replaced.replaced);
    EXPECT_EQ(registeredRuts(destination.root()).size(), 2u);
    // One entry points at the new folder, and the register still has two companies: the old entry
    // was replaced, not joined by another.
    EXPECT_EQ(countOf(destination.root(), "SELECT COUNT(*) FROM Empresas WHERE Alias = ?",
                      {db::Value(replaced.folder.filename().string())}),
              1);
    // Four rows, as in the old table. Had the new rows been added to the earlier ones there would
    // be eight.
    EXPECT_EQ(countOf(replaced.folder, "SELECT COUNT(*) FROM comd2023"), 4);
}

TEST_F(LegacyImportTest, StoppingLeavesTheDestinationAsItWas) {
    LegacyImportHooks hooks;
    int steps = 0;
    // Stops while the second company is being written, the first one already in its folder.
    hooks.progress = [&](const std::string& step) {
        ++steps;
        // Returning false stops the import. Steps that do not begin with "Graba" go on, as do the
        // first eleven of any kind; the first "Graba" step from the twelfth on is refused.
        return step.rfind("Graba", 0) != 0 || steps < 12;
    };
    const LegacyImport result = importOldInstallation(old.root(), destination.root(), hooks);

    EXPECT_TRUE(result.stopped);
    // The first company had already been written, yet it is not registered either: a stopped run
    // is undone as a whole, not company by company.
    EXPECT_TRUE(registeredRuts(destination.root()).empty());
    for (const auto& entry : fs::directory_iterator(destination.root()))
        EXPECT_FALSE(entry.is_directory() && entry.path().filename() != "transacciones" &&
                     db::folderHasStorage(entry.path()))
            << entry.path();
    // The users table exists but is empty, so the query works and no user came over.
    EXPECT_EQ(countOf(destination.root(), "SELECT COUNT(*) FROM Usuarios"), 0);
    EXPECT_FALSE(fs::exists(destination.root() / "importacion_anterior.log"));
}

TEST_F(LegacyImportTest, CompaniesWithoutARutOrARepeatedOneAreLeftOut) {
    // Overwrites the register of the fixture. The empty value in the second row is a null RUT, and
    // the last row points to a folder that does not exist.
    writeParadoxTable(
        old.root() / "Empresas.DB",
        {{"Rut", pxfAlpha, 20}, {"Nombre", pxfAlpha, 150}, {"Alias", pxfAlpha, 150}},
        {{testing::text("76.123.456-7"), testing::text("Sur"), testing::text("EMP1")},
         {{}, testing::text("Sin RUT"), testing::text("EMP2")},
         {testing::text("76.123.456-7"), testing::text("Otra"), testing::text("EMP2")},
         {testing::text("99.999.999-9"), testing::text("Perdida"),
          testing::text("C:\\OTRA\\EMP9")}});

    const LegacyImport result = importOldInstallation(old.root(), destination.root());

    // Companies left out are still in the result, in the order of the register, each with its
    // reason.
    ASSERT_EQ(result.companies.size(), 4u);
    EXPECT_TRUE(result.companies[0].imported);
    // Reason i belongs to company i + 1, because company 0 is the one imported. The third row
    // repeats its RUT, and the first to use a RUT keeps it.
    const std::vector<std::string> reasons = {"No tiene RUT en el registro anterior",
                                              "RUT repetido en el registro anterior",
                                              "No se encuentra su carpeta C:\\OTRA\\EMP9"};
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        EXPECT_FALSE(result.companies[i + 1].imported);
        EXPECT_EQ(result.companies[i + 1].reasons, (std::vector<std::string>{reasons[i]}));
    }
    EXPECT_EQ(registeredRuts(destination.root()), (std::vector<std::string>{"76.123.456-7"}));
}

TEST_F(LegacyImportTest, UnreadableOldRegisterIsRefused) {
    // Plain text in place of a Paradox table, so not even the list of companies can be read.
    test_support::writeFile(old.root() / "Empresas.DB", "basura");
    // Without the register there is no company to hang a reason on, so the whole run fails with an
    // exception, where a damaged table of one company only refuses that company.
    EXPECT_THROW(importOldInstallation(old.root(), destination.root()), common::UserError);
}

} // namespace
} // namespace tesela::legacy
