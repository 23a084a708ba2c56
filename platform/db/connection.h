#pragma once
// The open storage of a folder, shared by every database and table on that folder: its
// SQLite file, or its schema on the PostgreSQL server (see storage.h). All the specifics of
// either engine live behind this class and Statement.

#include "platform/db/storage.h"
#include "platform/db/value.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tesela::db {

class PgLink;
class PgStatement;

// A prepared statement with positional parameters (1-based in SQL order, bound from 0 here).
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    Statement(std::unique_ptr<PgStatement> statement, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;

    void bind(int index, const Value& value); // index from 0
    void bindAll(const std::vector<Value>& values, int first = 0);
    // Binds every parameter without copying texts: the values must stay alive and unchanged
    // until the statement has run. For statements run again and again with all their
    // parameters bound each time (the append of rows), where copying texts shows.
    void bindAllBorrowed(const std::vector<Value>& values);
    bool step(); // true while a row is available
    void reset();
    // Ready to run again, keeping the bound parameters (cheaper than reset); only for a
    // statement whose every parameter is bound again before its next step.
    void rewind();
    int columnCount() const;
    Value column(int index) const;
    // Reads a column into an existing value, reusing the text storage it holds.
    void readColumn(int index, Value& into) const;
    std::int64_t columnInteger(int index) const; // a column known to hold integers (row ids)
    std::string columnName(int index) const;
    const std::string& sql() const { return sql_; }
    // Named parameters (":name"): their 0-based position, or -1 when the SQL has none.
    int bindParameterIndex(std::string_view name) const;
    int parameterCount() const;
    std::string parameterName(int index) const; // with its ":" prefix
    std::string columnDeclaredType(int index) const;

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    std::unique_ptr<PgStatement> pg_; // set on PostgreSQL, in place of stmt_
    std::string sql_;
};

class Connection {
public:
    // Opens (creating when missing) the storage of the folder, on the engine chosen at
    // start-up.
    explicit Connection(const std::filesystem::path& folder);
    // On the engine given, whatever was chosen at start-up (moving an installation between
    // engines reads one and writes the other).
    Connection(const std::filesystem::path& folder, const StorageSettings& storage);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    static constexpr const char* kFileName = "tesela.db";

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path file() const { return folder_ / kFileName; }

    void execute(std::string_view sql, const std::vector<Value>& params = {});
    Statement prepare(std::string_view sql);
    // A prepared statement kept for reuse, reset and ready to bind. Valid until the next
    // call with the same text: callers bind, step and read it without nesting.
    Statement& cached(const std::string& sql);
    // Runs a query and returns its first column of the first row (null when no row).
    Value scalar(std::string_view sql, const std::vector<Value>& params = {});

    // Explicit transactions; outside them every statement commits on its own.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Bumped by every change made through this connection; cursors use it to know
    // when a forward walk must seek again.
    std::uint64_t changeCounter() const { return changes_; }
    void noteChange() { ++changes_; }

    std::int64_t lastInsertRowId() const;
    std::int64_t changesOfLastStatement() const;
    // The SQLite file's handle, for the tools that work on the file itself; null on PostgreSQL.
    sqlite3* handle() const { return db_; }
    bool onPostgres() const { return pg_ != nullptr; }
    PgLink* postgres() const { return pg_.get(); }
    // Ends a transaction that only read, without counting a change.
    void endReadOnly(bool commit);

private:
    void openSqlite();
    std::filesystem::path folder_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<PgLink> pg_;
    std::uint64_t changes_ = 0;
    std::unordered_map<std::string, std::unique_ptr<Statement>> statements_;
};

// A nested unit of work inside or outside a transaction: released, or rolled back on
// scope exit. Writes that touch two rows (a sequence and its row) use it to stay whole.
class Savepoint {
public:
    explicit Savepoint(Connection& connection);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    void release();

private:
    Connection& connection_;
    bool ownsTransaction_ = false;
    bool done_ = false;
};

// Several reads that take the file's read lock once and see one snapshot. Outside a
// transaction it opens a deferred one, ended when the scope closes; inside one it does
// nothing. Each statement run on its own takes and drops that lock (system calls on every
// run), which shows when a walk asks for a few rows with several statements at a time.
class ReadTransaction {
public:
    explicit ReadTransaction(Connection& connection);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Connection* opened_ = nullptr; // the connection whose transaction this scope began
};

// Commits wait for the disk by default. Test suites switch this off before opening any
// connection: it changes speed only, never what is stored.
void setDurableCommits(bool durable);
bool durableCommits();

// Raises EngineError for an SQLite result code; KeyViolation for unique constraints.
[[noreturn]] void raiseSqliteError(sqlite3* db, int code, std::string_view context);

} // namespace tesela::db
