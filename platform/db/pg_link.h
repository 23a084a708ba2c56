#pragma once
// One libpq connection to a folder's schema, and the statements run on it. Every value is
// bound (sent apart from the SQL text); results come back whole, so statements may nest as
// they do on SQLite.

#include "platform/db/pg_sql.h"
#include "platform/db/storage.h"
#include "platform/db/value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace tesela::db {

class PgLink {
public:
    // An empty schema connects to the server only, to ask about schemas.
    PgLink(const PostgresServer& server, std::string schema);
    ~PgLink();
    PgLink(const PgLink&) = delete;
    PgLink& operator=(const PgLink&) = delete;

    pg_conn* raw() const { return conn_; }
    const std::string& schema() const { return schema_; }

    // Runs statements without parameters (one or several separated by ";").
    void run(std::string_view sql);
    bool inTransaction() const;
    std::int64_t lastChanges() const { return lastChanges_; }
    void noteChanges(std::int64_t rows) { lastChanges_ = rows; }
    // A name for a statement kept prepared on the server.
    std::string nextStatementName() { return "t" + std::to_string(++statements_); }
    // The named statement that one-off statements of a text share once the text comes again
    // (parsed once on the server, never given back while the link lives); null the first time
    // and when the link already keeps many.
    struct SharedStatement {
        std::string name;
        bool prepared = false;
    };
    SharedStatement* sharedStatement(const std::string& text);
    // What a column of a stored table says of itself, for the columns of query results: the
    // engine's declared type ("TEXT(25)", "REAL", "DATE"...) and its name as it was given.
    struct ColumnFacts {
        std::string declared;
        std::string name;
    };
    const ColumnFacts& columnFacts(unsigned int tableOid, int column);
    // How a result type reads back: 'i' integer, 'f' float, 'n' numeric, 'b' boolean, 't' text.
    char readKindOf(unsigned int typeOid);

private:
    void ensureSchema();
    bool schemaReady();
    pg_conn* conn_ = nullptr;
    std::string schema_;
    std::int64_t lastChanges_ = 0;
    std::uint64_t statements_ = 0;
    std::map<std::pair<unsigned int, int>, ColumnFacts> columns_;
    std::map<unsigned int, char> readKinds_;
    std::map<std::string, int> seenTexts_;
    std::map<std::string, SharedStatement> sharedStatements_;
};

// A connection to the server of the settings (libpq's, failed or not: the caller looks).
pg_conn* connectToServer(const PostgresServer& server);

// The engine's type words for a server column type ("varchar", modifier 29 -> "TEXT(25)").
std::string declaredTypeFromServer(const std::string& typeName, std::int64_t modifier);

// Raises the EngineError of a failed result (the result is freed).
[[noreturn]] void raisePostgresError(pg_conn* conn, pg_result* result, std::string_view context);

class PgStatement {
public:
    // A kept statement is prepared once on the server (worth it for statements run many
    // times); others are parsed with each run.
    PgStatement(PgLink& link, std::string_view sql, bool kept);
    ~PgStatement();
    PgStatement(const PgStatement&) = delete;
    PgStatement& operator=(const PgStatement&) = delete;

    void bind(int index, const Value& value);
    bool step();
    void reset();  // drops the result and the bound values
    void rewind(); // drops the result only
    int columnCount();
    void readColumn(int index, Value& into);
    std::int64_t columnInteger(int index);
    std::string columnName(int index);
    std::string columnDeclaredType(int index);
    int parameterCount() const { return static_cast<int>(sql_.parameterNames.size()); }
    int parameterIndex(std::string_view name) const; // name with its ":"; -1 when absent
    std::string parameterName(int index) const;

private:
    void execute();
    pg_result* guardedWrite(const std::vector<const char*>& values);
    void clearResult();
    // Column facts are known before the first step, as SQLite gives them: a statement that
    // has not run yet is described by the server.
    pg_result* description();
    // Column i as the caller counts them: a table's row id, which SQLite keeps out of
    // "SELECT *", is left out unless the statement names it.
    int stored(int index);

    bool namesRowId_ = false;
    bool mapped_ = false;
    std::vector<int> shown_; // stored column of each column shown; empty when they match

    bool prepared() const { return shared_ ? shared_->prepared : ran_; }
    void markPrepared();

    PgLink& link_;
    PostgresSql sql_;
    std::string name_;                          // prepared name; empty for one-off statements
    PgLink::SharedStatement* shared_ = nullptr; // the link's, when the name is shared
    std::vector<std::string> texts_;
    std::vector<bool> nulls_;
    pg_result* result_ = nullptr;
    pg_result* described_ = nullptr;
    int row_ = -1;
    int rows_ = 0;
    bool ran_ = false;
};

} // namespace tesela::db
