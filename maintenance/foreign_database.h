#pragma once
// A database of another folder (a backup, another company) read and never written: opened read
// only with its schema untrusted, so that no function of its views or triggers ever runs, and
// checked before it is read. Only real tables are looked up, by name without case.

#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

struct sqlite3;

namespace tesela::maintenance {

class ForeignDatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ForeignDatabase {
public:
    // Throws ForeignDatabaseError with a Spanish reason when it does not open or is damaged.
    explicit ForeignDatabase(const std::filesystem::path& file);
    ~ForeignDatabase();
    ForeignDatabase(const ForeignDatabase&) = delete;
    ForeignDatabase& operator=(const ForeignDatabase&) = delete;

    sqlite3* handle() const { return db_; }
    std::optional<std::string> table(const std::string& name) const { return tableIn(db_, name); }

    // The stored name of a real table (never a view) of any open database.
    static std::optional<std::string> tableIn(sqlite3* db, const std::string& name);
    // The years whose chart of accounts ("ctas" + year) a database holds.
    static std::set<int> chartYearsIn(sqlite3* db);

private:
    sqlite3* db_ = nullptr;
};

} // namespace tesela::maintenance
