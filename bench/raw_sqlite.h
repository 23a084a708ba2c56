#pragma once
// The baseline side of each comparison: SQLite used directly, a connection set up as the
// engine sets up its own (WAL journal, synchronous=FULL) and statements prepared once.

#include <filesystem>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tesela::bench {

class RawDatabase {
public:
    explicit RawDatabase(const std::filesystem::path& file);
    ~RawDatabase();
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void execute(const char* sql);
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class RawStatement {
public:
    RawStatement(RawDatabase& db, std::string_view sql);
    ~RawStatement();
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    // Positions from 1, as SQLite counts them. Texts must outlive the step.
    void bindText(int position, std::string_view text);
    void bindDouble(int position, double value);
    bool step(); // true while a row is available
    void reset();
    sqlite3_stmt* handle() const { return stmt_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace tesela::bench
