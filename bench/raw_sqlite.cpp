/*
 * Opens a SQLite file and runs prepared statements on it through the C API, with error codes
 * turned into exceptions. Statements borrow the connection's handle, and a cycle is bind, step
 * until false, then reset before binding again. Column values belong to the current row and last
 * only until the next step or reset.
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

RawDatabase::RawDatabase(const std::filesystem::path& file, Access access) {
    const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                                 : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed;
        // it is null only when memory ran out.
        std::string detail = db_ ? sqlite3_errmsg(db_) : "sin memoria";
        sqlite3_close(db_);
        throw std::runtime_error("No se puede abrir " + file.string() + ": " + detail);
    }
    // Waits up to ten seconds for a lock, and is set first so that the journal switch below is
    // covered too.
    sqlite3_busy_timeout(db_, 10000);
    if (access == Access::ReadOnly)
        return;
    execute("PRAGMA journal_mode=WAL");
    execute("PRAGMA synchronous=FULL");
}

RawDatabase::~RawDatabase() {
    // The v2 close waits for statements not yet finalized, so one that outlives this object can
    // still finalize itself.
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
    // `SQLITE_STATIC` makes SQLite keep the pointer without copying the text. A view with a null
    // pointer binds NULL.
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

void RawStatement::reset() {
    // The return code only repeats an error that `step()` has already thrown. Bindings survive the
    // reset.
    sqlite3_reset(stmt_);
}

int RawStatement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

double RawStatement::columnDouble(int column) const {
    return sqlite3_column_double(stmt_, column);
}

int RawStatement::columnBytes(int column) const {
    // A numeric column is converted to text first, so 12 counts as 2 bytes.
    return sqlite3_column_bytes(stmt_, column);
}

std::string_view RawStatement::columnText(int column) const {
    // Read as a C string, the way a caller copying it would (the texts hold no NUL).
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text == nullptr ? std::string_view() : std::string_view(text);
}

// A row ('ABC', 2.5) adds 3 + 2.5 = 5.5, and a NULL adds 0. The statement ends ready to run again
// with the same bindings.
double RawStatement::drain() {
    double sum = 0;
    while (step())
        for (int c = 0; c < columnCount(); ++c)
            sum += sqlite3_column_type(stmt_, c) == SQLITE_TEXT
                       ? static_cast<double>(sqlite3_column_bytes(stmt_, c))
                       : sqlite3_column_double(stmt_, c);
    reset();
    return sum;
}

} // namespace tesela::bench
