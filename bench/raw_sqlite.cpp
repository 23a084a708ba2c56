/*
 * Wraps a SQLite connection and a prepared statement so that their handles are released by
 * destructors and failed opens, prepares, binds and steps become exceptions. A statement keeps the
 * connection's handle for error messages, so the RawDatabase must outlive its use.
 */
#include "bench/raw_sqlite.h"

#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace tesela::bench {

namespace {
[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}
} // namespace

RawDatabase::RawDatabase(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // The message belongs to the connection, so it is copied before closing. The handle is
        // closed here because a throwing constructor gets no destructor call.
        std::string detail = db_ ? sqlite3_errmsg(db_) : "sin memoria";
        sqlite3_close(db_);
        throw std::runtime_error("No se puede abrir " + file.string() + ": " + detail);
    }
    sqlite3_busy_timeout(db_, 10000);
    execute("PRAGMA journal_mode=WAL");
    execute("PRAGMA synchronous=FULL");
}

RawDatabase::~RawDatabase() {
    sqlite3_close_v2(db_);
}

void RawDatabase::execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db_, sql);
}

RawStatement::RawStatement(RawDatabase& db, std::string_view sql) : db_(db.handle()) {
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK)
        fail(db_, sql);
}

RawStatement::~RawStatement() {
    sqlite3_finalize(stmt_);
}

void RawStatement::bindText(int position, std::string_view text) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying. The explicit length means the
    // view needs no terminating zero.
    if (sqlite3_bind_text(stmt_, position, text.data(), static_cast<int>(text.size()),
                          SQLITE_STATIC) != SQLITE_OK)
        fail(db_, "bind");
}

void RawStatement::bindDouble(int position, double value) {
    if (sqlite3_bind_double(stmt_, position, value) != SQLITE_OK)
        fail(db_, "bind");
}

bool RawStatement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail(db_, sqlite3_sql(stmt_));
    return false;
}

// Bindings survive a reset, so any position not bound again keeps its previous value.
void RawStatement::reset() {
    sqlite3_reset(stmt_);
}

} // namespace tesela::bench
