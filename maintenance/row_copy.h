#pragma once
// Copying the rows of one table into a table of the catalogue's definition, the fields matched
// by name (without case). The rebuild by copy, the recovery and the restore all move rows
// this way: a field the source lacks stays empty, a field the target lacks is left behind,
// texts are cut to their field's size as the engine cuts them when they are typed.

#include "platform/db/schema.h"
#include "platform/db/value.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace tesela::db {
class Connection;
}

namespace tesela::maintenance {

// What happens to a row that cannot go into the target (a value of the wrong kind, a key
// already there): counted and left in the source, or the whole copy refused.
enum class UnfitRows { SetAside, Refuse };

class RowCopyRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RowCopyCount {
    std::int64_t copied = 0;
    std::int64_t setAside = 0;
};

// Rows copied so far.
using RowCopyProgress = std::function<void(std::int64_t copied)>;

// Reads `sourceTable` of the database `source` (read only; it may be another file) and appends
// its rows to `targetTable` of `target`, whose definition is `targetDef`. Runs inside the
// caller's transaction on `target`. With UnfitRows::Refuse the first unfit row raises
// RowCopyRefused naming the table.
RowCopyCount copyRowsByName(sqlite3* source, const std::string& sourceTable, db::Connection& target,
                            const std::string& targetTable, const db::TableDef& targetDef,
                            UnfitRows unfit, const RowCopyProgress& progress = {});

// A stored value as the engine holds it; nullopt for a blob, which is no value of any field.
std::optional<db::Value> storedValue(sqlite3_stmt* row, int column);
// Can the value be given back typed by its field? Texts are cut to size, whole numbers of a
// float field made floats.
bool fitField(const db::FieldDef& field, db::Value& value);

// The stored fields of a table of a database file, in order; empty when the table is absent.
std::vector<std::string> storedFieldNames(sqlite3* database, const std::string& table);

} // namespace tesela::maintenance
