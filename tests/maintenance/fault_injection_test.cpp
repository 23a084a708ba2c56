// Backup and restore killed midway: a test program runs them on the test book and is killed
// with SIGKILL at each named checkpoint, or after a short while. Afterwards the company opens
// through the real opening code, passes the integrity check and equals its state before or
// after, the earlier backup is intact, and the next run succeeds.
#include "maintenance/archive_backup.h"
#include "maintenance/company_backup.h"
#include "maintenance/company_restore.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "store/catalog/table_catalog.h"
#include "store/maintenance_ops/maintenance_steps.h"
#include "tests/maintenance/restore_support.h"
#include "tests/support/book_fixture.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>

// POSIX leaves it to the program to declare this. runChild passes it on so that the child runs
// with the same environment as the test.
extern char** environ;

namespace tesela::maintenance {
namespace {

namespace fs = std::filesystem;
using store::testing::credit;
using store::testing::debit;
using store::testing::TestBook;
using State = std::map<std::string, std::vector<std::string>>;

// One case of the test. The operation also decides which target run() hands to the child, and the
// checkpoint travels as the child's last argument. The pair "-" and 0 asks for an undisturbed run,
// which is how the test makes its second attempt.
struct Fault {
    const char* operation;  // "backup", "restore" or "archive"
    const char* checkpoint; // "-": none
    int killAfterMs = 0;    // 0: no timed kill
};

std::ostream& operator<<(std::ostream& out, const Fault& fault) {
    return out << fault.operation << " " << fault.checkpoint << " " << fault.killAfterMs << "ms";
}

// The defaults describe a child that could not be started: neither killed nor exited with 0, so it
// fails the test's checks on checkpoints and on the next run.
struct Finished {
    bool killed = false;
    int exitCode = -1;
};

// Starts the child program, kills it after the delay if one is given, and waits for it to end.
// With a delay of 0 nothing is sent from here, so a SIGKILL found in the status came from the
// child's own checkpoint.
Finished runChild(const std::vector<std::string>& arguments, int killAfterMs) {
    std::vector<char*> argv;
    // posix_spawn wants pointers to non-const characters but does not write through them. The
    // strings belong to the caller's vector, which outlives the call.
    argv.push_back(const_cast<char*>(TESELA_FAULT_CHILD));
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The argument list has no count, so the null pointer is what ends it.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, TESELA_FAULT_CHILD, nullptr, nullptr, argv.data(), environ) != 0)
        return {};
    if (killAfterMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
        // The child may have finished already. It then stays a zombie until waitpid, so its pid
        // cannot have passed to another process, and the status still reports the normal exit.
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The two parts exclude each other: a SIGKILL gives {true, -1}, a normal exit gives {false,
    // code}, and a death by another signal, such as a crash, gives {false, -1} and counts as
    // neither.
    return {WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
            WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Returns SQLite's own verdict, "ok" for a sound file, or "no abre" when the file does not open or
// the check gives no row. Opening read-only matters: a missing file is then an error instead of
// being created empty.
std::string quickCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "no abre";
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    // Closed after a failed open too, since SQLite normally hands out a handle even then.
    sqlite3_close(db);
    return verdict;
}

// The connection is opened on a folder, so the file passed in serves only to find the folder that
// holds it.
std::int64_t vouchersIn(const fs::path& file) {
    db::Connection copy(file.parent_path());
    return std::get<std::int64_t>(copy.scalar("SELECT count(*) FROM comc2024"));
}

// Reads in binary so that the comparison is byte for byte. A file that cannot be opened gives an
// empty string.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FaultInjection : public ::testing::TestWithParam<Fault> {
protected:
    TestBook book;
    store::TBD& bd = book.bd();

    // Looked up at each use and not kept, because run() releases the folder's connection and
    // reopens the tables afterwards.
    db::Connection& company() {
        return book.session().database(store::databases::kContabilidad).connection();
    }
    // A full dump of five tables, so two states are equal only if each row, value and value kind
    // in them agrees.
    State state() {
        State tables;
        for (const char* table : {"comc2024", "comd2024", "Itemgasto", "ctas2024", "bitacora"})
            tables[table] = testing::tableDump(company(), table);
        return tables;
    }
    void postSale(std::int64_t folio) {
        (void)book.postVoucher(
            {.folio = folio, .lines = {debit("1.01.001", 1000), credit("4.01.001", 1000)}});
    }
    BackupPaths paths() {
        return backupPaths(book.companiesRoot(), book.companyFolder(), TestBook::today());
    }
    // Lets go of the company, runs the child on it and opens it again. The tables are closed and
    // the connection released first, so that this process holds nothing open on the files the
    // child replaces. The reopening goes through the real opening code, so it also shows whether
    // the company survived the kill.
    Finished run(const Fault& fault, const char* checkpoint, int killAfterMs) {
        bd.closeCompany();
        book.session().releaseConnection(book.companyFolder());
        const std::string operation = fault.operation;
        // Each operation takes a different target: a backup its date, an archive restore the
        // archive file, a restore the dated folder. The date must be the same day as
        // TestBook::today(), because the test looks for the new backup in paths().datedFolder.
        const std::string target = operation == "backup"    ? std::string("2024-03-15")
                                   : operation == "archive" ? archive.string()
                                                            : paths().datedFolder.string();
        const Finished finished = runChild({fault.operation, book.companiesRoot().string(),
                                            book.companyFolder().string(), target, checkpoint},
                                           killAfterMs);
        // Keeps what the reopening reports. The test expects an empty set, meaning that each table
        // opened.
        reopened = store::reopenCompanyTables(bd, book.maintenance());
        return finished;
    }
    std::set<store::TableId> reopened;
    fs::path archive;
};

// The book passes through two known states: "saved" with one sale, which both the backup and the
// archive hold, and "before" with two. A killed restore must leave one or the other, and the
// undisturbed restore that follows must end in "saved".
TEST_P(FaultInjection, TheCompanyIsWholeBeforeOrAfterAndTheNextRunSucceeds) {
    const Fault fault = GetParam();
    postSale(1);
    writeCompanyBackup({book.companiesRoot(), book.companyFolder(), TestBook::today()});
    archive = writeArchive(book.session(),
                           {book.companiesRoot(), book.companyFolder(), "20240315", false, true})
                  .archive;
    const std::string archiveBytes = bytesOf(archive);
    const State saved = state();
    const std::string savedBytes = bytesOf(paths().datedFolder / "tesela.db");
    // Posted after the backup so that "saved" and "before" differ. Otherwise a restore that did
    // nothing would look the same as one that finished.
    postSale(2);
    const State before = state();
    const bool restoring = std::string(fault.operation) != "backup";

    const Finished killed = run(fault, fault.checkpoint, fault.killAfterMs);
    // Only a named checkpoint guarantees the kill. With a timed one a fast child can finish first,
    // and the checks below hold for that outcome as well.
    if (fault.killAfterMs == 0) {
        EXPECT_TRUE(killed.killed) << "the checkpoint was reached";
    }
    EXPECT_TRUE(reopened.empty()) << "every table opens";
    EXPECT_EQ(std::get<std::string>(company().scalar("PRAGMA integrity_check")), "ok");
    const State after = state();
    if (restoring) {
        EXPECT_TRUE(after == before || after == saved);
        EXPECT_EQ(bytesOf(paths().datedFolder / "tesela.db"), savedBytes);
        EXPECT_EQ(bytesOf(archive), archiveBytes);
    } else {
        EXPECT_EQ(after, before) << "a backup changes nothing";
        fs::path earlier = paths().datedFolder;
        // A backup killed while folders are being swapped can leave the earlier copy under the
        // name with ".anterior" and nothing yet in its place, so either location is accepted.
        if (!fs::exists(earlier / "tesela.db"))
            earlier = earlier.string() + ".anterior";
        ASSERT_EQ(quickCheck(earlier / "tesela.db"), "ok");
        const auto vouchers = vouchersIn(earlier / "tesela.db");
        // One voucher means that the earlier backup is still there, two that the new one had
        // already taken its place. Both are whole backups.
        EXPECT_TRUE(vouchers == 1 || vouchers == 2) << vouchers;
    }

    const Finished next = run(fault, "-", 0);
    EXPECT_EQ(next.exitCode, 0);
    EXPECT_TRUE(reopened.empty());
    if (restoring) {
        EXPECT_EQ(state(), saved);
    } else {
        // The finished backup holds both sales, and the folders with ".anterior" and ".nuevo" that
        // an interrupted run may leave must be gone as well.
        EXPECT_EQ(vouchersIn(paths().datedFolder / "tesela.db"), 2);
        EXPECT_FALSE(fs::exists(paths().datedFolder.string() + ".anterior"));
        EXPECT_FALSE(fs::exists(paths().datedFolder.string() + ".nuevo"));
    }
}

// The delays differ so that the kill lands at different moments of the work, including ones that
// fall between the named checkpoints.
INSTANTIATE_TEST_SUITE_P(
    Restore, FaultInjection,
    ::testing::Values(Fault{"restore", "copia-previa"}, Fault{"restore", "base-nueva"},
                      Fault{"restore", "empresa-cerrada"}, Fault{"restore", "base-reemplazada"},
                      Fault{"restore", "ini-reemplazado"}, Fault{"restore", "-", 3},
                      Fault{"restore", "-", 12}, Fault{"restore", "-", 30}));

INSTANTIATE_TEST_SUITE_P(ArchiveRestore, FaultInjection,
                         ::testing::Values(Fault{"archive", "copia-previa"},
                                           Fault{"archive", "base-nueva"},
                                           Fault{"archive", "empresa-cerrada"},
                                           Fault{"archive", "base-reemplazada"},
                                           Fault{"archive", "ini-reemplazado"},
                                           Fault{"archive", "-", 5}, Fault{"archive", "-", 20}));

INSTANTIATE_TEST_SUITE_P(Backup, FaultInjection,
                         ::testing::Values(Fault{"backup", "paso-10"}, Fault{"backup", "paso-40"},
                                           Fault{"backup", "paso-45"}, Fault{"backup", "paso-46"},
                                           Fault{"backup", "paso-47"}, Fault{"backup", "-", 4},
                                           Fault{"backup", "-", 15}));

} // namespace
} // namespace tesela::maintenance
