/*
 * Runs the company backup on real SQLite files in a throwaway folder, then checks that the backup
 * and restore tools refuse to run once storage is set to Postgres. In the first half a fixture
 * keeps the company and register databases open while the backup copies them, and results are read
 * back through separate read-only connections, so the tests see what reached the disk. The failure
 * tests make one good backup, add a row, break the second run and expect the first copy with its
 * single row. The server half takes its backups first and switches the engine afterwards.
 */
#include "common/core/user_error.h"
#include "maintenance/archive_backup.h"
#include "maintenance/company_backup.h"
#include "maintenance/company_restore.h"
#include "maintenance/table_repair.h"
#include "platform/db/connection.h"
#include "platform/db/storage.h"
#include "tests/support/book_fixture.h"
#include "tests/support/book_invariants.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sqlite3.h>
#include <string>

namespace tesela::maintenance {
namespace {

namespace fs = std::filesystem;

// A one-digit day on purpose: it makes the dated folder's name contain the padding space, as in
// "2024-03-05 Marzo- 5".
constexpr db::Date kToday{2024, 3, 5};

// Rows of the table `libro` in a database file, read with a connection of its own.
long long rowsIn(const fs::path& file) {
    // The result stays at -1 when the file cannot be opened or has no such table, which keeps
    // those cases apart from an empty table's 0. Opening read-only also means that checking a
    // missing file does not create it.
    sqlite3* db = nullptr;
    long long rows = -1;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM libro", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            rows = sqlite3_column_int64(statement, 0);
        // Finalizing comes before closing because sqlite3_close refuses with SQLITE_BUSY while a
        // statement is alive. When the prepare failed the pointer is null and this call does
        // nothing.
        sqlite3_finalize(statement);
    }
    // Also reached after a failed open, since SQLite normally hands out a handle even then and it
    // has to be released.
    sqlite3_close(db);
    return rows;
}

// A file that cannot be opened gives an empty string, so a missing copy shows up as a failed
// comparison and not as an exception.
std::string fileText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ExitBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        // Two random numbers in the name keep test runs going on at the same time out of each
        // other's folder.
        root_ = fs::temp_directory_path() /
                ("tesela-exit-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        companiesRoot = root_ / "empresas";
        companyFolder = companiesRoot / "EMP1";
        fs::create_directories(companyFolder);
        db::setDurableCommits(false);
        // Held open for the whole test, in write-ahead mode: recent rows live in its log only.
        company = std::make_unique<db::Connection>(companyFolder);
        company->execute("CREATE TABLE libro (linea INTEGER, glosa TEXT)");
        // This first committed row is the base of the counts below: a copy with 1 row holds only
        // "apertura", one with 2 holds a later row as well.
        addRow("apertura");
        registry = std::make_unique<db::Connection>(companiesRoot);
        registry->execute("CREATE TABLE libro (linea INTEGER, glosa TEXT)");
        registry->execute("INSERT INTO libro VALUES (1, 'EMP1')");
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // backup reads it.
        std::ofstream(companyFolder / "empresa.Ini") << "[Fecha Proceso Contabilidad]\n";
        paths = backupPaths(companiesRoot, companyFolder, kToday);
    }
    void TearDown() override {
        // Both connections are released before the folder is deleted, because some platforms will
        // not remove a file that is open. The error_code overload keeps a failed cleanup from
        // throwing out of the teardown.
        company.reset();
        registry.reset();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    void addRow(const std::string& glosa) {
        company->execute("INSERT INTO libro VALUES (?, ?)",
                         {db::Value{std::int64_t{++lines_}}, db::Value{glosa}});
    }
    // The date is the same in each call, so two backups in one test aim at the same dated folder.
    void backUp(const BackupProgress& progress = {}) {
        writeCompanyBackup({companiesRoot, companyFolder, kToday}, progress);
    }
    fs::path datedCopy() const { return paths.datedFolder / db::Connection::kFileName; }
    // Nothing but dated folders beside the backup: no half-made one left over.
    bool onlyDatedFolders() const {
        // The iterator throws if the folder does not exist, so call this only after a backup has
        // created it.
        for (const auto& entry : fs::directory_iterator(paths.companyBackups))
            if (entry.path() != paths.datedFolder)
                return false;
        return true;
    }
    // Only a UserError becomes text; another exception type passes through and fails the test. The
    // marker returned on success matches none of the expected messages, so a backup that wrongly
    // succeeds is noticed.
    std::string failureOf(const BackupProgress& progress = {}) {
        try {
            backUp(progress);
        } catch (const common::UserError& error) {
            return error.what();
        }
        return "(sin error)";
    }

    fs::path companiesRoot, companyFolder;
    BackupPaths paths;
    std::unique_ptr<db::Connection> company, registry;

private:
    fs::path root_;
    int lines_ = 0;
};

// The leading date is padded with a zero and the trailing day with a space: day 5 gives "03-05"
// but "Marzo- 5", while day 15 gives "Marzo-15".
TEST(ExitBackupFolder, IsNamedAfterTheStartDateWithTheMonthName) {
    struct Case {
        db::Date date;
        const char* name;
    };
    for (const Case& c :
         {Case{{2024, 3, 5}, "2024-03-05 Marzo- 5"}, Case{{2024, 3, 15}, "2024-03-15 Marzo-15"},
          Case{{2025, 12, 31}, "2025-12-31 Diciembre-31"}})
        EXPECT_EQ(datedBackupFolderName(c.date), c.name);
    // The trailing slash matters: std::filesystem treats the last component of such a path as
    // empty, yet the result must still contain EMP1.
    const auto paths = backupPaths("/datos/empresas", "/datos/empresas/EMP1/", {2024, 3, 5});
    EXPECT_EQ(paths.datedFolder, fs::path("/datos/empresas/respaldo/EMP1/2024-03-05 Marzo- 5"));
}

TEST_F(ExitBackupTest, CopiesTheCommittedBooksTheSettingsAndTheRegister) {
    addRow("venta"); // still in the write-ahead log of the open connection
    std::vector<int> steps;
    backUp([&](int step) { steps.push_back(step); });

    EXPECT_EQ(rowsIn(datedCopy()), 2);
    EXPECT_FALSE(fs::exists(datedCopy().string() + "-wal")) << "the copy is one file";
    EXPECT_EQ(fileText(paths.datedFolder / "empresa.Ini"), "[Fecha Proceso Contabilidad]\n");
    // The register is copied twice, into the dated folder and into the root of the backups; each
    // copy must hold its one EMP1 row.
    EXPECT_EQ(rowsIn(paths.datedFolder / "empresas" / db::Connection::kFileName), 1);
    EXPECT_EQ(rowsIn(paths.backupRoot / db::Connection::kFileName), 1);
    EXPECT_TRUE(onlyDatedFolders());
    // Fatal on purpose, because front() and back() are undefined on an empty vector.
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(kBackupSteps));
    EXPECT_EQ(steps.front(), 1);
    EXPECT_EQ(steps.back(), kBackupSteps);
}

// The transaction stays open while the copy is made and is rolled back only afterwards. A copy
// that saw the connection's pending work would hold 2 rows and not 1.
TEST_F(ExitBackupTest, WorkNotCommittedIsNotInTheCopy) {
    company->begin();
    addRow("a medio ingresar");
    backUp();
    company->rollback();
    EXPECT_EQ(rowsIn(datedCopy()), 1);
}

TEST_F(ExitBackupTest, ASecondBackupOfTheDayReplacesTheFirst) {
    backUp();
    addRow("compra");
    backUp();
    EXPECT_EQ(rowsIn(datedCopy()), 2);
    EXPECT_TRUE(onlyDatedFolders());
}

TEST_F(ExitBackupTest, ABackupInterruptedMidwayKeepsTheEarlierOne) {
    backUp();
    addRow("compra");
    // The settings file cannot be read: the copy stops after the books were copied.
    fs::remove(companyFolder / "empresa.Ini");
    fs::create_directory(companyFolder / "empresa.Ini");
    const std::string message = failureOf();
    EXPECT_NE(message.find("El respaldo no se pudo completar"), std::string::npos) << message;
    EXPECT_NE(message.find("Se conserva el respaldo anterior."), std::string::npos) << message;
    // One row means the first backup survived; the interrupted run had already seen "compra" and
    // would have left 2.
    EXPECT_EQ(rowsIn(datedCopy()), 1);
    EXPECT_EQ(fileText(paths.datedFolder / "empresa.Ini"), "[Fecha Proceso Contabilidad]\n");
    EXPECT_TRUE(onlyDatedFolders());
}

TEST_F(ExitBackupTest, AStopDuringTheCopyOfTheBooksKeepsTheEarlierBackup) {
    backUp();
    addRow("compra");
    // The progress callback itself throws, which stops the backup from inside. This relies on
    // kBackupSteps being at least 20: with fewer steps nothing would throw and the expectation
    // would fail.
    EXPECT_THROW(backUp([](int step) {
                     if (step == 20)
                         throw std::runtime_error("corte de luz");
                 }),
                 std::runtime_error);
    EXPECT_EQ(rowsIn(datedCopy()), 1);
    EXPECT_TRUE(onlyDatedFolders());
}

TEST_F(ExitBackupTest, WithoutTheCompanyBooksNothingReplacesTheEarlierBackup) {
    backUp();
    // Closed before its files are deleted. SQLite may already have removed the two log files on
    // closing, and fs::remove simply returns false for a file that is not there.
    company.reset();
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(companyFolder / (std::string(db::Connection::kFileName) + suffix));
    EXPECT_NE(failureOf().find("Se conserva el respaldo anterior."), std::string::npos);
    EXPECT_EQ(rowsIn(datedCopy()), 1);
}

TEST_F(ExitBackupTest, BackupFoldersThatCannotBeMadeAreNamed) {
    fs::create_directories(companiesRoot);
    // A regular file occupies the name of the backup root, so the directory cannot be created and
    // the message must give that exact path.
    std::ofstream(companiesRoot / "respaldo") << "un archivo, no una carpeta";
    EXPECT_EQ(failureOf(), "No se pudo crear el directorio " + paths.backupRoot.string());
}

// The tools that copy the company's SQLite files, run on an installation whose tables are on
// the data server: there those files only hold what was there when it moved.
class FileToolsOnTheServer : public store::testing::BookTest {
protected:
    // The storage setting belongs to the process, not to the fixture; left on Postgres it would
    // carry over into the tests that run next.
    void TearDown() override { db::setStorage(before_); }

    void moveToServer() {
        db::StorageSettings server = before_;
        server.engine = db::StorageEngine::Postgres;
        db::setStorage(server);
    }
    // Every file under the test's root with its size and time: what a refused run must leave.
    std::map<std::string, std::string> files() const {
        // Keyed by path, so an added, deleted or rewritten file makes two maps differ. Folders
        // count by presence alone, without their time.
        std::map<std::string, std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(book.root()))
            found[entry.path().string()] =
                entry.is_regular_file()
                    ? std::to_string(entry.file_size()) + "@" +
                          std::to_string(entry.last_write_time().time_since_epoch().count())
                    : "carpeta";
        return found;
    }

    BackupRequest backup() const {
        return {book.companiesRoot(), book.companyFolder(), store::testing::TestBook::today()};
    }
    ArchiveRequest archive() const {
        return {book.companiesRoot(), book.companyFolder(), "20240315", false, true};
    }

private:
    // Captured when the fixture is constructed, before a test body can call moveToServer.
    db::StorageSettings before_ = db::storage();
};

TEST_F(FileToolsOnTheServer, EveryBackupAndRestoreIsRefusedAndTouchesNoFile) {
    if (db::onPostgres())
        GTEST_SKIP() << "makes its backups from the SQLite files first";
    // Made while the books were still in their files, so each restore has something to take.
    writeCompanyBackup(backup());
    const fs::path archiveFile = writeArchive(book.session(), archive()).archive;
    const fs::path datedFolder =
        backupPaths(book.companiesRoot(), book.companyFolder(), store::testing::TestBook::today())
            .datedFolder;
    moveToServer();

    const RestoreHooks hooks{[] {}, [] {}, {}, {}};
    // Each case pairs the operation's name, as it must open the error message, with the call that
    // has to be refused.
    const struct {
        const char* operation;
        std::function<void()> run;
    } cases[] = {
        {"El respaldo",
         [&] {
             writeCompanyBackup(backup());
         }},
        {"La recuperación de respaldos",
         [&] {
             restoreCompany(book.session(),
                            {book.companiesRoot(),
                             book.companyFolder(),
                             datedFolder,
                             book.maintenance().settings(),
                             {},
                             {},
                             {}},
                            hooks);
         }},
        {"El respaldo histórico",
         [&] {
             writeArchive(book.session(), archive());
         }},
        {"La recuperación del respaldo histórico",
         [&] {
             restoreArchive(book.session(),
                            {book.companiesRoot(),
                             book.companyFolder(),
                             archiveFile,
                             false,
                             book.maintenance().settings(),
                             {}},
                            hooks);
         }},
        {"La recuperación de tablas",
         [&] {
             recoverAllTables(bd, book.maintenance(), backup());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // Taken anew for each case, so a changed file is blamed on the operation that touched it.
        const auto before = files();
        try {
            c.run();
            // Non-fatal, so the remaining operations are still tried.
            ADD_FAILURE() << "ran on the server's installation";
        } catch (const common::UserError& error) {
            // rfind with position 0 matches only at the start of the text. As " trabaja" must
            // follow the name directly, the message for "El respaldo histórico" cannot pass for
            // that of "El respaldo".
            EXPECT_EQ(
                std::string(error.what())
                    .rfind(std::string(c.operation) + " trabaja sobre los archivos SQLite", 0),
                0u)
                << error.what();
        }
        EXPECT_EQ(files(), before);
    }
    EXPECT_TRUE(store::testing::bookInvariantsHold(book));
}

} // namespace
} // namespace tesela::maintenance
