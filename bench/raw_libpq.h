#pragma once
// The baseline on the server: libpq used directly, as a hand-written program would use it.
// One connection with its search path on a folder's schema, statements prepared once on the
// server, values bound as text (as the engine sends them), every row of a result read.

#include "platform/db/storage.h"

#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace tesela::bench {

class RawPgDatabase {
public:
    // `schema` empty: the server's default search path.
    RawPgDatabase(const db::PostgresServer& server, const std::string& schema);
    ~RawPgDatabase();
    RawPgDatabase(const RawPgDatabase&) = delete;
    RawPgDatabase& operator=(const RawPgDatabase&) = delete;

    void execute(const std::string& sql);
    pg_conn* handle() const { return conn_; }
    std::string nextStatementName() { return "raw" + std::to_string(++statements_); }

    // COPY ... FROM STDIN of tab-separated rows, each ending with "\n".
    void copyIn(const std::string& copySql, const std::vector<std::string>& rows);

private:
    pg_conn* conn_ = nullptr;
    int statements_ = 0;
};

class RawPgStatement {
public:
    RawPgStatement(RawPgDatabase& db, std::string_view sql, int parameters);
    ~RawPgStatement();
    RawPgStatement(const RawPgStatement&) = delete;
    RawPgStatement& operator=(const RawPgStatement&) = delete;

    // Positions from 1, as in the SQL ($1...). Texts must outlive the step.
    void bindText(int position, const std::string& text);
    void bindDouble(int position, double value);
    bool step(); // runs on the first call; true while a row is available
    void reset();

    pg_result* result() const { return result_; }
    int row() const { return row_; }

private:
    pg_conn* conn_;
    std::string name_;
    std::vector<const char*> values_;
    std::vector<std::string> numbers_; // the texts of bound doubles
    pg_result* result_ = nullptr;
    int row_ = -1;
    int rows_ = 0;
};

// A schema name safe to put between double quotes.
std::string quotedSchema(const std::string& schema);

} // namespace tesela::bench
