/*
 * Copies an SQLite database with the online backup interface and forces files and folders to disk.
 * backupDatabaseFile clears the target, opens a connection to each file, lets copyPages move the
 * pages, turns the copy into a single file, then checks and closes it. SQLite errors on the way
 * become a DatabaseBackupError that names the source, and the half-made target is removed before
 * the error goes on. The two sync functions stand apart: nothing here calls them, so a caller that
 * wants the copy durable does so itself.
 */
#include "maintenance/database_file_backup.h"

#include <sqlite3.h>
#include <string>
#include <system_error>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tesela::maintenance {

namespace {

constexpr int kPagesPerStep = 256;
constexpr int kBusyRetries = 400; // of 50 ms: twenty seconds for another writer to finish

// Owns one connection. sqlite3_open_v2 can hand back a connection even when it fails, so the
// destructor closes that one too.
class Handle {
public:
    Handle() = default;
    ~Handle() {
        if (db_)
            sqlite3_close_v2(db_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    sqlite3** out() { return &db_; }
    sqlite3* get() const { return db_; }
    int close() {
        // sqlite3_close refuses with SQLITE_BUSY while a statement or backup is unfinished. The
        // pointer is then kept, so the caller can still read the message and the destructor can
        // still close.
        const int rc = sqlite3_close(db_);
        if (rc == SQLITE_OK)
            db_ = nullptr;
        return rc;
    }

private:
    sqlite3* db_ = nullptr;
};

std::string pathText(const std::filesystem::path& path) {
    return path.string();
}

[[noreturn]] void fail(const std::filesystem::path& source, const std::string& detail) {
    throw DatabaseBackupError("no se pudo copiar la base de datos " + pathText(source) + ": " +
                              detail);
}

std::string messageOf(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// Files that are absent are no error. A log left by an earlier database must go as well: SQLite
// could take it for the new file's log and replay it.
void removeFileAndLogs(const std::filesystem::path& file) {
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix, ignored);
}

void openDatabase(Handle& handle, const std::filesystem::path& file, int flags,
                  const std::filesystem::path& source) {
    const int rc = sqlite3_open_v2(file.string().c_str(), handle.out(), flags, nullptr);
    if (rc != SQLITE_OK)
        fail(source, messageOf(handle.get(), rc));
    sqlite3_busy_timeout(handle.get(), 10000);
}

void execute(sqlite3* db, const char* sql, const std::filesystem::path& source) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // Copied before sqlite3_free releases the message; fail does not return, so nothing could
        // be freed after it.
        const std::string detail = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        fail(source, detail);
    }
}

// Finishes a backup however the copy ends, so that neither connection is left holding it.
class BackupRun {
public:
    BackupRun(sqlite3* to, sqlite3* from)
        : backup_(sqlite3_backup_init(to, "main", from, "main")) {}
    ~BackupRun() {
        if (backup_)
            sqlite3_backup_finish(backup_);
    }
    BackupRun(const BackupRun&) = delete;
    BackupRun& operator=(const BackupRun&) = delete;

    sqlite3_backup* get() const { return backup_; }
    // The exchange leaves a null pointer, so the destructor does not finish the backup a second
    // time.
    int finish() { return sqlite3_backup_finish(std::exchange(backup_, nullptr)); }

private:
    sqlite3_backup* backup_;
};

void copyPages(sqlite3* from, sqlite3* to, const std::filesystem::path& source,
               const DatabaseBackupProgress& progress) {
    BackupRun backup(to, from);
    if (!backup.get())
        fail(source, sqlite3_errmsg(to));
    int rc = SQLITE_OK;
    int busy = 0;
    while (true) {
        // A database of 600 pages takes three steps, reported as 256, 512 and 600; the last one
        // answers SQLITE_DONE. If another connection changes the source between steps, SQLite may
        // start the copy over and the progress falls back.
        rc = sqlite3_backup_step(backup.get(), kPagesPerStep);
        const int total = sqlite3_backup_pagecount(backup.get());
        if (progress && total > 0)
            progress(total - sqlite3_backup_remaining(backup.get()), total);
        if (rc == SQLITE_OK)
            continue;
        // The count covers the whole copy and is not reset by a good step. The 400th busy answer
        // ends the loop, any other error ends it at once.
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++busy < kBusyRetries) {
            sqlite3_sleep(50);
            continue;
        }
        break;
    }
    const int finished = backup.finish();
    if (rc != SQLITE_DONE)
        fail(source, sqlite3_errstr(rc));
    if (finished != SQLITE_OK)
        fail(source, sqlite3_errmsg(to));
}

void checkCopy(sqlite3* copy, const std::filesystem::path& source) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(copy, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK)
        fail(source, sqlite3_errmsg(copy));
    std::string verdict;
    // One row is enough: a sound database gives the single row "ok", a damaged one describes a
    // problem. A failed step leaves the verdict empty, which is refused too.
    if (sqlite3_step(statement) == SQLITE_ROW)
        if (const unsigned char* text = sqlite3_column_text(statement, 0))
            verdict = reinterpret_cast<const char*>(text);
    sqlite3_finalize(statement);
    if (verdict != "ok")
        fail(source, "la copia no pasó la verificación (" + verdict + ")");
}

} // namespace

void backupDatabaseFile(const std::filesystem::path& source, const std::filesystem::path& target,
                        const DatabaseBackupProgress& progress) {
    std::error_code ec;
    // Tested before the target is cleared, so a missing source leaves an older copy in place.
    if (!std::filesystem::is_regular_file(source, ec))
        fail(source, "el archivo no existe");
    removeFileAndLogs(target);
    // Both handles live inside the try block, so their connections are closed before the handler
    // deletes the files.
    try {
        Handle from;
        // Never created here and never written: opened for writing only so that a database in
        // write-ahead mode can be read whatever its shared-memory file allows.
        openDatabase(from, source, SQLITE_OPEN_READWRITE, source);
        Handle to;
        openDatabase(to, target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, source);
        copyPages(from.get(), to.get(), source, progress);
        // One self-contained file, written through to the disk.
        execute(to.get(), "PRAGMA journal_mode=DELETE", source);
        execute(to.get(), "PRAGMA synchronous=FULL", source);
        checkCopy(to.get(), source);
        // Closed by hand because the destructor could not report a failure.
        if (to.close() != SQLITE_OK)
            fail(source, sqlite3_errmsg(to.get()));
    } catch (...) {
        removeFileAndLogs(target);
        throw;
    }
}

void syncFile(const std::filesystem::path& file) {
#if defined(__unix__) || defined(__APPLE__)
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)file;
#endif
}

void syncFolder(const std::filesystem::path& folder) {
#if defined(__unix__) || defined(__APPLE__)
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)folder;
#endif
}

} // namespace tesela::maintenance
