/*
 * Opens a database that belongs to another folder and answers which tables and chart years it
 * holds. The constructor opens it read only, hardens the connection and runs a quick check, so an
 * object that exists has passed the check. The two lookups are static and take a bare connection,
 * so they also serve databases opened elsewhere.
 */
#include "maintenance/foreign_database.h"

#include <algorithm>
#include <sqlite3.h>

namespace tesela::maintenance {

namespace {

// Gives the first column of the first row, or SQLite's error text when there is none. The caller
// compares with "ok", so a check that cannot run counts as damage and its reason reaches the
// message.
std::string firstText(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    std::string text;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        else
            text = sqlite3_errmsg(db);
    } else {
        text = sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
    return text;
}

} // namespace

ForeignDatabase::ForeignDatabase(const std::filesystem::path& file) {
    const int rc = sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so each failing path closes the
        // connection itself.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw ForeignDatabaseError("su base de datos no se puede abrir (" +
                                   std::string(sqlite3_errstr(rc)) + ")");
    }
    // Set before the first statement, so the schema is already distrusted when the check reads it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    const std::string verdict = firstText(db_, "PRAGMA quick_check");
    if (verdict != "ok") {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw ForeignDatabaseError("su base de datos está dañada (" + verdict + ")");
    }
}

ForeignDatabase::~ForeignDatabase() {
    sqlite3_close_v2(db_);
}

std::optional<std::string> ForeignDatabase::tableIn(sqlite3* db, const std::string& name) {
    sqlite3_stmt* st = nullptr;
    std::optional<std::string> found;
    if (sqlite3_prepare_v2(db,
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND "
                           "lower(name) = lower(?1)",
                           -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            found = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
    return found;
}

std::set<int> ForeignDatabase::chartYearsIn(sqlite3* db) {
    std::set<int> years;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND "
                           "lower(name) LIKE 'ctas____'",
                           -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Each underscore of the pattern stands for exactly one character, so skipping the
            // four of "ctas" leaves the rest: "ctas2024" gives 2024, while "ctascopy" matches the
            // pattern but fails the digit test. That test also keeps std::stoi from throwing.
            const std::string digits =
                reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) + 4;
            if (std::all_of(digits.begin(), digits.end(),
                            [](char c) { return c >= '0' && c <= '9'; }))
                years.insert(std::stoi(digits));
        }
    sqlite3_finalize(st);
    return years;
}

} // namespace tesela::maintenance
