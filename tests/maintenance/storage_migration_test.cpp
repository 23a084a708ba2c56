// Moving a book between SQLite files and the data server, both ways: run when
// TESELA_TEST_SERVER_DATABASE (or TESELA_TEST_POSTGRES, which also moves the whole program onto
// the server) names a server database; the other side is the engine the test program runs on.
#include "common/core/user_error.h"
#include "maintenance/company_backup.h"
#include "maintenance/storage_migration.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/folder_storage.h"
#include "platform/db/session.h"
#include "store/catalog/table_catalog.h"
#include "tests/support/book_fixture.h"
#include "tests/support/user_error_of.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

using namespace tesela;
using namespace tesela::maintenance;
using namespace tesela::store;
using namespace tesela::store::testing;

namespace {

// Holds the two sides of a move: "here", the engine the program runs on, and "other", the opposite
// one. The tests are written once in these terms and so cover both directions.
class StorageMigrationTest : public ::testing::Test {
protected:
    // Skips without a server, otherwise works out the two sides and posts two balanced vouchers so
    // that there are rows to move.
    void SetUp() override {
        const char* database = std::getenv("TESELA_TEST_SERVER_DATABASE");
        // A variable that is set but empty counts as not set, here and in the check that follows.
        if (!database || !*database)
            database = std::getenv("TESELA_TEST_POSTGRES");
        if (!database || !*database)
            GTEST_SKIP() << "sin servidor de datos (TESELA_TEST_SERVER_DATABASE)";
        here = db::storage();
        db::StorageSettings server;
        server.engine = db::StorageEngine::Postgres;
        server.server.database = database;
        server.server.dataRoot = book.root();
        // The process number keeps test programs that run at the same time on one server from
        // using each other's schemas.
        server.server.schemaPrefix = "m" + std::to_string(::getpid()) + "_";
        // If the program already runs on the server, the other side is the default settings, which
        // mean files. If it runs on files, the other side is the server described above.
        other = here.engine == db::StorageEngine::Postgres ? db::StorageSettings{} : server;
        (void)book.postVoucher(
            {"I", 1, 5, "Venta", {debit("1.01.001", 1190), credit("4.01.001", 1190)}});
        (void)book.postVoucher(
            {"E", 2, 6, "Pago", {debit("2.01.001", 500), credit("1.01.001", 500)}});
    }

    // Drops what the test left on the server, which would otherwise outlive the process. It also
    // runs after a skip in SetUp, where "other" still has its default engine and the function
    // returns at once.
    void TearDown() override {
        if (other.engine != db::StorageEngine::Postgres)
            return;
        for (const auto& folder : foldersWithTables(book.root(), book.companiesRoot(), other))
            db::dropFolderStorage(folder, other);
    }

    StorageMigrationRequest request(const db::StorageSettings& from, const db::StorageSettings& to,
                                    bool replace) {
        return {book.root(), book.companiesRoot(), from, to, replace, nullptr};
    }

    // Digests the folders that have tables under the given settings, keyed by folder, so that two
    // engines can be compared with a single equality.
    std::map<std::filesystem::path, std::vector<TableMigration>>
    digests(const db::StorageSettings& settings) {
        std::map<std::filesystem::path, std::vector<TableMigration>> all;
        for (const auto& folder : foldersWithTables(book.root(), book.companiesRoot(), settings))
            all[folder] = folderDigest(folder, settings);
        return all;
    }

    TestBook book;
    db::StorageSettings here, other;
};

} // namespace

// Moves the book out and back, comparing digests at each stop: the copy equals the source, the
// report of the move equals both, and the return trip ends where it began.
TEST_F(StorageMigrationTest, ThereAndBackGivesTheSameTablesRowForRow) {
    const auto before = digests(here);
    // Guards against an empty comparison: if no folder were found, the later equalities would hold
    // without having proved anything.
    ASSERT_TRUE(before.count(book.companyFolder().lexically_normal()));
    const auto moved = migrateStorage(request(here, other, false));
    EXPECT_EQ(moved.size(), before.size());
    EXPECT_EQ(digests(other), before);
    for (const auto& folder : moved)
        EXPECT_EQ(folder.tables, before.at(folder.folder));

    // Replacement has to be confirmed on the way back, because a move leaves its source in place
    // and "here" still has its tables.
    migrateStorage(request(other, here, true));
    EXPECT_EQ(digests(here), before);
    // The moved book still works where it went back to.
    EXPECT_EQ(book.rowCount(databases::kContabilidad, "bitacora") > 0, true);
}

TEST_F(StorageMigrationTest, ADestinationWithTablesIsReplacedOnlyWhenConfirmed) {
    migrateStorage(request(here, other, false));
    // Taken before the next voucher is posted, so that the two sides differ and a copy made
    // without confirmation would show.
    const auto moved = digests(other);
    (void)book.postVoucher(
        {"I", 3, 7, "Otra venta", {debit("1.01.001", 10), credit("4.01.001", 10)}});
    EXPECT_NE(test_support::userErrorOf([&] {
                  migrateStorage(request(here, other, false));
              }).find("El destino ya tiene tablas"),
              std::string::npos);
    EXPECT_EQ(digests(other), moved) << "nothing copied without the confirmation";
    migrateStorage(request(here, other, true));
    EXPECT_EQ(digests(other), digests(here));
}

// SQLite accepts 2.75 in an INTEGER column and keeps it as a fraction, which a server column of
// whole numbers cannot hold. The move must stop there, name the table and leave no tables of that
// folder at the destination.
TEST_F(StorageMigrationTest, AFolderThatCannotBeCopiedLeavesItsDestinationEmpty) {
    if (here.engine != db::StorageEngine::Sqlite)
        GTEST_SKIP() << "only SQLite keeps a fraction in an integer column";
    db::Connection& company = book.session().database(databases::kContabilidad).connection();
    company.execute("CREATE TABLE Rara (Numero INTEGER)");
    company.execute("INSERT INTO Rara (Numero) VALUES (2.75)");
    const std::string message =
        test_support::userErrorOf([&] { migrateStorage(request(here, other, false)); });
    EXPECT_NE(message.find("Rara"), std::string::npos) << message;
    // Two endings are accepted: the folder has no storage at the destination, or it has one
    // without tables. The digest is asked for only when the storage exists.
    EXPECT_FALSE(db::folderHasStorage(book.companyFolder(), other) &&
                 !folderDigest(book.companyFolder(), other).empty());
}

// On the server the file tools refuse before touching anything, with what to do instead.
TEST(FileStorageTools, RefuseOnTheServerAndSayWhatToDo) {
    const db::StorageSettings before = db::storage();
    db::StorageSettings server;
    server.engine = db::StorageEngine::Postgres;
    db::setStorage(server);
    const std::string message = test_support::userErrorOf([] {
        BackupRequest request;
        writeCompanyBackup(request);
    });
    // Put back before the checks, so that the tests that follow run on the engine they started
    // with.
    db::setStorage(before);
    EXPECT_NE(message.find("El respaldo trabaja sobre los archivos SQLite"), std::string::npos)
        << message;
    EXPECT_NE(message.find("tesela-cli migra --a sqlite"), std::string::npos);
}
