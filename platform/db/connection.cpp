/*
 * Runs SQL on either an SQLite file or a PostgreSQL schema behind one set of classes. A Connection
 * opens one engine when it is constructed, and its Statements carry a matching handle: where pg_
 * is set the call is passed on, otherwise SQLite is called directly. Parameter and column indexes
 * count from 0 for callers. SQLite failures are turned into EngineError by raiseSqliteError().
 * Savepoint and ReadTransaction tie a transaction to a scope: the first undoes its work unless
 * release() is called, the second groups reads and joins a transaction that is already open.
 */
#include "platform/db/connection.h"

#include "platform/db/error.h"
#include "platform/db/pg_link.h"
#include "platform/db/storage.h"

#include <sqlite3.h>
#include <utility>

namespace tesela::db {

namespace {
// Shared by the whole program and read in openSqlite(), so a change affects SQLite connections
// opened afterwards and not those already open.
bool commitsWaitForDisk = true;
}

void setDurableCommits(bool durable) {
    commitsWaitForDisk = durable;
}

bool durableCommits() {
    return commitsWaitForDisk;
}

// Maps an SQLite code to an error kind and a message for the user, followed by the context in
// brackets and SQLite's own text. That text is copied first, since later calls on the connection
// may replace it. Without a connection the general text for the code is used.
[[noreturn]] void raiseSqliteError(sqlite3* db, int code, std::string_view context) {
    std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    // The low byte is the primary code and the higher bits refine it: SQLITE_BUSY_SNAPSHOT, 517,
    // gives 5, which is SQLITE_BUSY. Key violations are compared with the full code, because their
    // primary code, 19, covers every kind of constraint.
    int primary = code & 0xff;
    EngineError::Kind kind = EngineError::Kind::General;
    std::string message;
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) {
        kind = EngineError::Kind::KeyViolation;
        message = "Llave duplicada: ya existe un registro con esa llave";
    } else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        kind = EngineError::Kind::Locked;
        message = "La base de datos está ocupada por otro usuario o programa";
    } else if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
        kind = EngineError::Kind::Corrupt;
        message = "El archivo de datos está dañado";
    } else if (primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN ||
               primary == SQLITE_READONLY || primary == SQLITE_PERM) {
        kind = EngineError::Kind::Io;
        message = "No se puede leer o escribir el archivo de datos";
    } else {
        message = "Error del motor de datos";
    }
    if (!context.empty())
        message += " (" + std::string(context) + ")";
    message += ": " + detail;
    throw EngineError(kind, message);
}

// Keeps its own copy of the text for later error messages. When preparing fails SQLite leaves
// stmt_ null, so the throw leaks nothing.
Statement::Statement(sqlite3* db, std::string_view sql) : db_(db), sql_(sql) {
    int rc = sqlite3_prepare_v2(db, sql_.c_str(), static_cast<int>(sql_.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK)
        raiseSqliteError(db, rc, sql_);
}

Statement::Statement(std::unique_ptr<PgStatement> statement, std::string_view sql)
    : pg_(std::move(statement)), sql_(sql) {}

Statement::~Statement() {
    if (stmt_)
        sqlite3_finalize(stmt_);
}

// The handle is taken out of the source; otherwise both destructors would finalize the same
// statement.
Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)), pg_(std::move(other.pg_)),
      sql_(std::move(other.sql_)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    // Without this test, assigning a statement to itself would finalize the handle it is about to
    // keep.
    if (this != &other) {
        if (stmt_)
            sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = std::exchange(other.stmt_, nullptr);
        pg_ = std::move(other.pg_);
        sql_ = std::move(other.sql_);
    }
    return *this;
}

// Sets one parameter. SQLite numbers parameters from 1, so index 0 goes to position 1.
// SQLITE_TRANSIENT makes SQLite copy the text, so the value may be changed or destroyed right
// after the call.
void Statement::bind(int index, const Value& value) {
    if (pg_)
        return pg_->bind(index, value);
    int rc = SQLITE_OK;
    int pos = index + 1;
    if (std::holds_alternative<std::monostate>(value))
        rc = sqlite3_bind_null(stmt_, pos);
    else if (auto* i = std::get_if<std::int64_t>(&value))
        rc = sqlite3_bind_int64(stmt_, pos, *i);
    else if (auto* d = std::get_if<double>(&value))
        rc = sqlite3_bind_double(stmt_, pos, *d);
    else {
        const auto& s = std::get<std::string>(value);
        rc = sqlite3_bind_text(stmt_, pos, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK)
        raiseSqliteError(db_, rc, sql_);
}

// Fills consecutive parameters starting at first: three values with first = 2 go to 2, 3 and 4.
void Statement::bindAll(const std::vector<Value>& values, int first) {
    for (std::size_t i = 0; i < values.size(); ++i)
        bind(first + static_cast<int>(i), values[i]);
}

// Like bindAll(), but SQLite keeps a pointer to each text and makes no copy. The vector must stay
// alive and unchanged until the parameters are bound again or reset() clears them; rewind() is not
// enough, as it keeps the bindings. The server path goes through plain bindAll().
void Statement::bindAllBorrowed(const std::vector<Value>& values) {
    if (pg_)
        return bindAll(values);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto* text = std::get_if<std::string>(&values[i]);
        if (!text) {
            bind(static_cast<int>(i), values[i]);
            continue;
        }
        int rc = sqlite3_bind_text(stmt_, static_cast<int>(i) + 1, text->data(),
                                   static_cast<int>(text->size()), SQLITE_STATIC);
        if (rc != SQLITE_OK)
            raiseSqliteError(db_, rc, sql_);
    }
}

// True means a row is ready to be read; false means the statement has finished, which is also the
// answer for one that returns no rows.
bool Statement::step() {
    if (pg_)
        return pg_->step();
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement must be reset before the connection can be used for something else.
    sqlite3_reset(stmt_);
    raiseSqliteError(db_, sqlite3_extended_errcode(db_), sql_);
}

// Makes the statement ready for new values. Resetting alone would keep the old ones in SQLite, so
// the bindings are cleared too and a parameter left unbound is null.
void Statement::reset() {
    if (pg_)
        return pg_->reset();
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

// Runs the statement again from the start with the same values, unlike reset().
void Statement::rewind() {
    if (pg_)
        return pg_->rewind();
    sqlite3_reset(stmt_);
}

int Statement::columnCount() const {
    if (pg_)
        return pg_->columnCount();
    return sqlite3_column_count(stmt_);
}

Value Statement::column(int index) const {
    Value v;
    readColumn(index, v);
    return v;
}

void Statement::readColumn(int index, Value& into) const {
    if (pg_)
        return pg_->readColumn(index, into);
    // One call into the statement per column, which takes the connection's lock; the value's
    // own accessors take none. That is safe because a connection and its statements are used
    // by one thread at a time.
    sqlite3_value* v = sqlite3_column_value(stmt_, index);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        into = static_cast<std::int64_t>(sqlite3_value_int64(v));
        return;
    case SQLITE_FLOAT:
        into = sqlite3_value_double(v);
        return;
    case SQLITE_NULL:
        into = std::monostate{};
        return;
    default: {
        // Text and blobs both arrive here. The text is asked for before its size, because the
        // conversion to UTF-8 can change the number of bytes. Using the size keeps zero bytes
        // inside the value, and a null pointer becomes an empty text.
        auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        int bytes = sqlite3_value_bytes(v);
        assignText(into, std::string_view(text ? text : "", static_cast<std::size_t>(bytes)));
        return;
    }
    }
}

// On SQLite the value is converted when it is not an integer: null gives 0 and the text "12" gives
// 12. Use column() where null has to be told from 0.
std::int64_t Statement::columnInteger(int index) const {
    if (pg_)
        return pg_->columnInteger(index);
    return sqlite3_column_int64(stmt_, index);
}

std::string Statement::columnName(int index) const {
    if (pg_)
        return pg_->columnName(index);
    const char* n = sqlite3_column_name(stmt_, index);
    return n ? n : "";
}

// Takes the name without its colon. SQLite answers from 1, with 0 for an unknown name, so position
// 3 becomes 2 and an unknown name becomes -1.
int Statement::bindParameterIndex(std::string_view name) const {
    if (pg_) {
        std::string key = ":";
        key += name;
        return pg_->parameterIndex(key);
    }
    std::string key = ":";
    key += name; // appended: GCC 12 misreads `":" + std::string` as an overlapping copy
    return sqlite3_bind_parameter_index(stmt_, key.c_str()) - 1;
}

int Statement::parameterCount() const {
    if (pg_)
        return pg_->parameterCount();
    return sqlite3_bind_parameter_count(stmt_);
}

// On SQLite the name comes with its prefix, as in ":cuenta", while bindParameterIndex() wants it
// without. A plain "?" has no name and gives an empty text.
std::string Statement::parameterName(int index) const {
    if (pg_)
        return pg_->parameterName(index);
    const char* n = sqlite3_bind_parameter_name(stmt_, index + 1);
    return n ? n : "";
}

// SQLite knows a declared type only for a result that is directly a table column; an expression
// such as count(*) gives an empty text.
std::string Statement::columnDeclaredType(int index) const {
    if (pg_)
        return pg_->columnDeclaredType(index);
    const char* t = sqlite3_column_decltype(stmt_, index);
    return t ? t : "";
}

Connection::Connection(const std::filesystem::path& folder) : Connection(folder, storage()) {}

Connection::Connection(const std::filesystem::path& folder, const StorageSettings& settings)
    : folder_(folder) {
    // With an error code is_directory() does not throw, so a missing or unreachable folder is
    // reported as NotFound. The check applies to both engines, even though on the server the
    // folder only serves to work out the schema.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        throw EngineError(EngineError::Kind::NotFound,
                          "No existe el directorio " + folder.string());
    if (settings.engine == StorageEngine::Postgres) {
        const auto& server = settings.server;
        pg_ = std::make_unique<PgLink>(
            server, schemaForFolder(folder, server.dataRoot, server.schemaPrefix));
        return;
    }
    openSqlite();
}

void Connection::openSqlite() {
    std::string path = file().string();
    int rc =
        // A connection serves one thread at a time, so SQLite need not lock it for every call.
        sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails. The message is read from it
        // before it is closed.
        std::string detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw EngineError(EngineError::Kind::Io,
                          "No se puede abrir el archivo de datos " + path + ": " + detail);
    }
    // Makes calls return the detailed codes that raiseSqliteError() needs to recognise a duplicate
    // key. The busy timeout is in milliseconds, so a locked file is retried for up to 10 seconds;
    // it is set before the first statement, which may already meet a lock.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 10000);
    try {
        // Durable commits: an acknowledged post survives a power cut.
        execute("PRAGMA journal_mode=WAL");
        execute(commitsWaitForDisk ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
        // Up to 64 MB of pages kept in memory, taken only as pages are read: a book that walks
        // a year's lines along an index reads each page once instead of again and again.
        execute("PRAGMA cache_size=-65536");
        execute("CREATE TABLE IF NOT EXISTS tesela_sequences ("
                "tbl TEXT NOT NULL, fld TEXT NOT NULL, last INTEGER NOT NULL,"
                " PRIMARY KEY (tbl, fld))");
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the file is
        // closed here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

// Cached statements go first, as they use the connection. sqlite3_close_v2() then waits for any
// Statement still held elsewhere: the file is really closed when the last of them is finalized.
Connection::~Connection() {
    statements_.clear();
    if (db_)
        sqlite3_close_v2(db_);
}

// Runs SQL for its effect and throws away any rows. On SQLite a text without values may hold
// several statements, whereas with values only the first is prepared and run. noteChange() is
// reached only when nothing has thrown.
void Connection::execute(std::string_view sql, const std::vector<Value>& params) {
    // Text that names parameters but comes without values is not run directly; it goes through a
    // prepared statement instead.
    if (pg_ && params.empty() && toPostgresSql(sql).parameterNames.empty()) {
        pg_->run(toPostgresSql(sql).text);
    } else if (pg_) {
        Statement st = prepare(sql);
        st.bindAll(params);
        while (st.step()) {
        }
    } else if (params.empty()) {
        char* err = nullptr;
        std::string text(sql);
        int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err);
        // The separate message is not needed, since raiseSqliteError() reads the text from the
        // connection; freeing a null pointer does nothing.
        sqlite3_free(err);
        if (rc != SQLITE_OK)
            raiseSqliteError(db_, sqlite3_extended_errcode(db_), sql);
    } else {
        Statement st(db_, sql);
        st.bindAll(params);
        while (st.step()) {
        }
    }
    noteChange();
}

Statement Connection::prepare(std::string_view sql) {
    if (pg_)
        return Statement(std::make_unique<PgStatement>(*pg_, sql, false), sql);
    return Statement(db_, sql);
}

// Gives a prepared statement kept by its exact SQL text, reset and without values on a repeated
// call. The caller must not keep the reference across later calls with new texts, because one of
// them may empty the cache.
Statement& Connection::cached(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        // A simple limit: when 513 statements are held, the next new text drops them all and the
        // cache starts again with one.
        if (statements_.size() > 512)
            statements_.clear();
        auto statement =
            pg_ ? std::make_unique<Statement>(std::make_unique<PgStatement>(*pg_, sql, true), sql)
                : std::make_unique<Statement>(db_, sql);
        it = statements_.emplace(sql, std::move(statement)).first;
    } else {
        it->second->reset();
    }
    return *it->second;
}

// Gives the first column of the first row, or a default Value when there is no row.
Value Connection::scalar(std::string_view sql, const std::vector<Value>& params) {
    Statement st = prepare(sql);
    st.bindAll(params);
    if (!st.step())
        return Value{};
    return st.column(0);
}

// If another program is writing to the SQLite file, this waits for the busy timeout and then
// raises an error of kind Locked.
void Connection::begin() {
    // SQLite takes the write lock at once, so two writers never deadlock halfway; the server
    // locks row by row.
    execute(pg_ ? "BEGIN" : "BEGIN IMMEDIATE");
}
void Connection::commit() {
    execute("COMMIT");
}
// Does nothing outside a transaction. SQLite can end one by itself after a serious error, and a
// ROLLBACK would then fail and hide the first error.
void Connection::rollback() {
    if (inTransaction())
        execute("ROLLBACK");
}
bool Connection::inTransaction() const {
    if (pg_)
        return pg_->inTransaction();
    // SQLite is in autocommit mode exactly when no transaction is open.
    return sqlite3_get_autocommit(db_) == 0;
}

// Ask right after the insert: a later insert on the same connection replaces the answer.
std::int64_t Connection::lastInsertRowId() const {
    if (pg_) {
        // Every table's row id comes from its own sequence, the last one this session used.
        PgStatement last(*pg_, "SELECT lastval()", false);
        last.step();
        return last.columnInteger(0);
    }
    return sqlite3_last_insert_rowid(db_);
}

std::int64_t Connection::changesOfLastStatement() const {
    if (pg_)
        return pg_->lastChanges();
    return sqlite3_changes64(db_);
}

// Ends a read transaction without execute(), so noteChange() is not called and open cursors are
// not disturbed.
void Connection::endReadOnly(bool commit) {
    if (pg_) {
        pg_->run(commit ? "COMMIT" : "ROLLBACK");
        return;
    }
    sqlite3_exec(db_, commit ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
}

// When it has to begin the transaction itself, on the server, it later commits or rolls back the
// whole of it; otherwise it marks a point inside the current one. Nested savepoints share a name,
// and both engines take the name to mean the innermost.
Savepoint::Savepoint(Connection& connection)
    : connection_(connection),
      // SQLite opens a transaction for a savepoint outside one; the server wants it begun.
      ownsTransaction_(connection.onPostgres() && !connection.inTransaction()) {
    connection_.execute(ownsTransaction_ ? "BEGIN" : "SAVEPOINT tesela_write");
}

// Undoes the work when release() was not reached, for example while an exception passes. Nothing
// may escape, since a second exception during unwinding would end the program.
Savepoint::~Savepoint() {
    if (done_)
        return;
    try {
        if (ownsTransaction_) {
            connection_.rollback();
            return;
        }
        // ROLLBACK TO undoes the changes but leaves the savepoint in place; RELEASE then removes
        // it.
        connection_.execute("ROLLBACK TO tesela_write");
        connection_.execute("RELEASE tesela_write");
    } catch (...) {
        // The enclosing transaction, if any, is rolled back by its owner.
    }
}

void Savepoint::release() {
    connection_.execute(ownsTransaction_ ? "COMMIT" : "RELEASE tesela_write");
    // Set only after the statement succeeds, so a failed COMMIT or RELEASE is still rolled back by
    // the destructor.
    done_ = true;
}

// Inside a transaction nothing is opened and opened_ is not set, so the destructor leaves the
// outer transaction to its owner.
ReadTransaction::ReadTransaction(Connection& connection) {
    if (connection.inTransaction())
        return;
    // Prepared once and run without execute(): reads change nothing, so cursors stay valid.
    // On the server a plain BEGIN sees each statement's own snapshot; repeatable read gives
    // the one snapshot these reads are grouped for, as SQLite's read lock does.
    Statement& begin = connection.cached(
        connection.onPostgres() ? "BEGIN ISOLATION LEVEL REPEATABLE READ" : "BEGIN");
    begin.step();
    // The cached statement is reset at once so that it is not left active for the length of the
    // transaction.
    begin.reset();
    opened_ = &connection;
}

ReadTransaction::~ReadTransaction() {
    if (!opened_ || !opened_->inTransaction())
        return; // a failed read may have ended it already
    try {
        Statement& end = opened_->cached("COMMIT");
        end.step();
        end.reset();
    } catch (...) {
        // Only reads ran: there is nothing to lose, and the next statement starts afresh.
        if (opened_->inTransaction())
            opened_->endReadOnly(false);
    }
}

} // namespace tesela::db
