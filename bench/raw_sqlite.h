#pragma once
// The baseline side of each comparison: SQLite used directly, a connection set up as the
// engine sets up its own (WAL journal, synchronous=FULL) or a reader of a file the engine wrote,
// and statements prepared once.

#include <filesystem>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tesela::bench {

class RawDatabase {
public:
    enum class Access {
        ReadWrite, // created when missing, with the engine's journal and sync settings
        ReadOnly,  // the engine's file as it stands, nothing written
    };

    explicit RawDatabase(const std::filesystem::path& file, Access access = Access::ReadWrite);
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

    // The current row's columns, from 0 as SQLite counts them. A NULL text is empty.
    int columnCount() const;
    double columnDouble(int column) const;
    int columnBytes(int column) const; // the column's length as text
    std::string_view columnText(int column) const;
    // Every column of every row read (a text by its length, the rest as numbers), then the
    // statement reset: what reading the whole result costs. Their sum, to keep the reads.
    double drain();
    sqlite3_stmt* handle() const { return stmt_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace tesela::bench
