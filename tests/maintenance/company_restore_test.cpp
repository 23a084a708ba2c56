/*
 * Restores a company from its dated backup and compares the tables before and after. The usual
 * course is to back up, change the live books, restore, and then look at the table dumps, the
 * lines logged and the report. The fixture's restore helper supplies the hooks that close the
 * company, reopen it, collect the log and watch the moment the database file is swapped. Other
 * tests damage the backup first and expect either an empty table or a refusal that leaves the
 * books as they were.
 */
#include "maintenance/company_backup.h"
#include "maintenance/company_restore.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "store/catalog/table_catalog.h"
#include "store/maintenance_ops/maintenance_steps.h"
#include "tests/maintenance/restore_support.h"
#include "tests/support/book_fixture.h"
#include "tests/support/book_invariants.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace tesela::maintenance {
namespace {

namespace fs = std::filesystem;
using store::testing::credit;
using store::testing::debit;
using store::testing::TestBook;

// The tables state() dumps; a change in a table that is not listed here goes unnoticed by the
// comparisons.
const std::vector<std::string> kComparedTables = {"Itemgasto", "TabAuxiliares", "bitacora",
                                                  "ctas2024",  "comc2024",      "comd2024",
                                                  "Analisis",  "cenc2024"};

// Runs SQL on a database file with a connection of its own (to damage a backup).
void onFile(const fs::path& file, const std::string& sql) {
    // The function returns void because gtest's ASSERT macros need it. A failed ASSERT leaves only
    // this function, and the caller carries on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The text is copied before sqlite3_free releases it, and the pointer is null when the SQL
    // succeeded. The outcome is asserted only after closing, so a failure does not leave the file
    // open.
    const std::string detail = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << detail;
}

std::string bytesOf(const fs::path& file) {
    // Binary mode avoids newline translation, so the comparison really is byte for byte.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CompanyRestoreTest : public store::testing::BookTest {
protected:
    db::Connection& company() {
        return book.session().database(store::databases::kContabilidad).connection();
    }
    std::map<std::string, std::vector<std::string>> state() {
        std::map<std::string, std::vector<std::string>> tables;
        for (const auto& table : kComparedTables)
            tables[table] = testing::tableDump(company(), table);
        return tables;
    }
    // The date is fixed, so each call in a test returns the same folder and a later backup takes
    // the place of the earlier one.
    fs::path backUp() {
        writeCompanyBackup({book.companiesRoot(), book.companyFolder(), TestBook::today()});
        return backupPaths(book.companiesRoot(), book.companyFolder(), TestBook::today())
            .datedFolder;
    }
    // Debit and credit are both 1000, which keeps the voucher balanced; the folio tells one sale
    // from another.
    void postSale(std::int64_t folio) {
        (void)book.postVoucher(
            {.folio = folio, .lines = {debit("1.01.001", 1000), credit("4.01.001", 1000)}});
    }
    RestoreReport restore(const fs::path& folder) {
        return restoreCompany(book.session(),
                              {book.companiesRoot(),
                               book.companyFolder(),
                               folder,
                               book.maintenance().settings(),
                               {},
                               {},
                               {}},
                              {[this] { bd.closeCompany(); },
                               [this] { store::reopenCompanyTables(bd, book.maintenance()); },
                               [this](const std::string& line) { log.push_back(line); },
                               [this](std::string_view checkpoint) {
                                   // Only the swap is of interest. A log or journal left over from
                                   // the old database would lie beside the new file under the name
                                   // SQLite looks for, and could be applied to it.
                                   if (checkpoint != restore_checkpoint::kDatabaseSwapped)
                                       return;
                                   // Each file found adds 1, and the count runs on over all
                                   // restores made in the same test. The loop variable hides the
                                   // fixture's `log` of messages.
                                   for (const char* log : {"-wal", "-shm", "-journal"})
                                       logsAtSwap += fs::exists(book.companyFolder().string() +
                                                                "/tesela.db" + log);
                               }});
    }
    bool logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    std::vector<std::string> log;
    int logsAtSwap = 0;
};

TEST_F(CompanyRestoreTest, ABackupComesBackWholeAndTheStateBeforeIsKeptApart) {
    postSale(1);
    const auto saved = state();
    const fs::path folder = backUp();
    postSale(2);
    company().execute("DELETE FROM Itemgasto");
    // Taken after the second sale and the deletion, so it differs from `saved` in both directions:
    // one voucher more and an empty Itemgasto.
    const auto changed = state();

    const RestoreReport report = restore(folder);

    EXPECT_EQ(state(), saved);
    EXPECT_TRUE(store::testing::bookInvariantsHold(book));
    EXPECT_TRUE(bd.Cuentas().active()) << "the company is open again";
    // The row deleted before the restore is visible again through the reopened table, not just in
    // the file.
    EXPECT_EQ(bd.ItemGastos().recordCount(), 1);
    EXPECT_TRUE(logged("Itemgasto"));
    EXPECT_TRUE(logged("LISTO"));
    EXPECT_TRUE(logged("Usuarios: tabla compartida por las empresas, no se recupera"));
    EXPECT_EQ(logsAtSwap, 0) << "no log file of the old database beside the new one";
    // The state before the restore can itself be restored.
    ASSERT_TRUE(fs::exists(report.preRestoreFolder / "tesela.db"));
    // Restoring the folder set aside by the first restore undoes it, so a mistaken restore can be
    // reversed.
    restore(report.preRestoreFolder);
    EXPECT_EQ(state(), changed);
}

TEST_F(CompanyRestoreTest, TheBackupsYearsComeBackAndAYearItLacksIsKept) {
    book.maintenance().createYearTables(2023);
    company().execute("INSERT INTO ctas2023 (Cuenta, Descripcion) VALUES ('1', 'ACTIVO')");
    const fs::path folder = backUp();
    // The row is deleted after the backup, so the count of 1 below can only come from the restored
    // copy.
    company().execute("DELETE FROM ctas2023");
    book.maintenance().createYearTables(2025);
    company().execute("INSERT INTO ctas2025 (Cuenta, Descripcion) VALUES ('9', 'NUEVA')");

    const RestoreReport report = restore(folder);

    // 2025 was created after the backup, so it is absent from the report, yet its table and its
    // row must survive the swap.
    EXPECT_EQ(report.years, (std::vector<int>{2023, 2024}));
    EXPECT_EQ(std::get<std::int64_t>(company().scalar("SELECT count(*) FROM ctas2023")), 1);
    EXPECT_EQ(std::get<std::string>(company().scalar("SELECT Descripcion FROM ctas2025")), "NUEVA");
    EXPECT_FALSE(logged("ctas2025")) << "not from the backup";
}

TEST_F(CompanyRestoreTest, ATableMissingFromTheBackupIsCreatedEmpty) {
    const fs::path folder = backUp();
    onFile(folder / "tesela.db", "DROP TABLE Itemgasto");
    restore(folder);
    // The trailing space is part of the line, because logged() compares whole lines.
    EXPECT_TRUE(logged("Itemgasto NO existe "));
    EXPECT_EQ(std::get<std::int64_t>(company().scalar("SELECT count(*) FROM Itemgasto")), 0);
}

TEST_F(CompanyRestoreTest, TodaysBackupIsRestoredAndStaysAsItWas) {
    const fs::path folder = backUp();
    const std::string before = bytesOf(folder / "tesela.db");
    postSale(3);
    const RestoreReport report = restore(folder);
    EXPECT_EQ(bytesOf(folder / "tesela.db"), before);
    // The state before the restore is saved on the same day as the backup being read, so it needs
    // a folder of its own or it would overwrite its source. That makes two folders in the list.
    EXPECT_NE(report.preRestoreFolder, folder);
    EXPECT_EQ(listBackupFolders(book.companiesRoot(), book.companyFolder()).size(), 2u);
}

TEST_F(CompanyRestoreTest, SharedUsersAreLeftAlone) {
    const fs::path folder = backUp();
    db::Connection& root = book.session().database(store::databases::kEmpresas).connection();
    // Added after the backup and stored in the database shared by the companies. If the restore
    // put the shared users back as they were, this one would vanish.
    root.execute("INSERT INTO Usuarios (Usuario) VALUES ('CONTADOR')");
    restore(folder);
    EXPECT_EQ(std::get<std::int64_t>(
                  root.scalar("SELECT count(*) FROM Usuarios WHERE Usuario = 'CONTADOR'")),
              1);
}

TEST_F(CompanyRestoreTest, ADamagedOrHostileBackupChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> damage;
    };
    const std::vector<Case> cases = {
        {"not a database",
         [](const fs::path& file) {
             std::ofstream(file) << "no soy una base";
         }},
        {"cut short",
         [](const fs::path& file) {
             // The first third still begins with a valid SQLite header, so looking at the opening
             // bytes is not enough to detect the cut.
             fs::resize_file(file, fs::file_size(file) / 3);
         }},
        {"repeated keys",
         [](const fs::path& file) {
             // CREATE TABLE AS copies the columns but no keys or unique constraints, which is what
             // lets two rows with Numero 5 be stored.
             onFile(file, "CREATE TABLE t AS SELECT * FROM Itemgasto; DROP TABLE Itemgasto; "
                          "ALTER TABLE t RENAME TO Itemgasto; "
                          "INSERT INTO Itemgasto (Numero, Item) VALUES (5, 'A'), (5, 'B')");
         }},
        {"unreadable values",
         [](const fs::path& file) {
             // SQLite accepts a blob in an ordinary column whatever its declared type, so the file
             // is sound as a database and only the value is wrong.
             onFile(file, "INSERT INTO Itemgasto (Numero, FechaIngreso) VALUES (7, X'0102')");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh backup in each round replaces the copy damaged in the round before, so each case
        // meets its own damage only.
        const fs::path folder = backUp();
        c.damage(folder / "tesela.db");
        company().execute("DELETE FROM Itemgasto");
        const auto before = state();
        const std::string message = store::testing::userErrorOf([&] { restore(folder); });
        // The position 0 makes this a test of how the message begins; the rest gives the cause and
        // differs by case.
        EXPECT_EQ(message.rfind("No se recupera el respaldo: ", 0), 0u) << message;
        EXPECT_EQ(state(), before);
        EXPECT_TRUE(bd.Cuentas().active());
        // The working folder must not keep a half-prepared database after a refusal.
        EXPECT_FALSE(fs::exists(book.companiesRoot() / ".EMP1.recuperando" / "tesela.db"));
    }
}

TEST_F(CompanyRestoreTest, AViewNamedLikeATableIsNeverRead) {
    const fs::path folder = backUp();
    // The view offers a Numero column, so a plain SELECT on Itemgasto would succeed and bring in
    // account codes. It has to be treated like a missing table: the same log line and an empty
    // table.
    onFile(folder / "tesela.db",
           "DROP TABLE Itemgasto; CREATE VIEW Itemgasto AS SELECT Cuenta AS Numero FROM ctas2024");
    restore(folder);
    EXPECT_TRUE(logged("Itemgasto NO existe "));
    EXPECT_EQ(std::get<std::int64_t>(company().scalar("SELECT count(*) FROM Itemgasto")), 0);
}

TEST_F(CompanyRestoreTest, AFolderWithoutABackupIsRefused) {
    EXPECT_EQ(store::testing::userErrorOf([&] { restore(book.companiesRoot() / "nada"); }),
              "No existe respaldo para recuperar");
}

} // namespace
} // namespace tesela::maintenance
