/*
 * Moves rows from a raw SQLite connection into a table of the engine, pairing fields by name.
 * copyRowsByName lists the source's fields, matches them with the target definition, and builds
 * one SELECT and one INSERT over the same matches, so column i of a row read is parameter i of the
 * row written. Each value passes through storedValue, which reads it by its stored type, and
 * fitField, which decides whether the target field can hold it. Rows that fail there or repeat a
 * key are counted or end the copy, as the caller chose.
 */
#include "maintenance/row_copy.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/sql_text.h"
#include "platform/db/value.h"

#include <optional>
#include <sqlite3.h>
#include <vector>

namespace tesela::maintenance {

namespace {

constexpr std::int64_t kProgressEvery = 1000;

// A source statement, finalised however the copy ends.
class SourceStatement {
public:
    SourceStatement(sqlite3* db, const std::string& sql) : db_(db) {
        // A statement that cannot be prepared is reported as Corrupt whatever the cause. The
        // message is saved before sqlite3_finalize, and the destructor will not run because the
        // constructor throws.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
            const std::string detail = sqlite3_errmsg(db);
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            throw db::EngineError(db::EngineError::Kind::Corrupt, detail);
        }
    }
    ~SourceStatement() { sqlite3_finalize(stmt_); }
    SourceStatement(const SourceStatement&) = delete;
    SourceStatement& operator=(const SourceStatement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    void bindText(const char* name, const std::string& text) {
        sqlite3_bind_text(stmt_, sqlite3_bind_parameter_index(stmt_, name), text.c_str(),
                          static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // True while there is a row, false at the end. Errors are thrown, so a read that breaks off
    // midway is not taken for the end of the table.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw db::EngineError(rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB
                                  ? db::EngineError::Kind::Corrupt
                                  : db::EngineError::Kind::Io,
                              sqlite3_errmsg(db_));
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace

// Goes by the type of the stored value, not the declared type of the column, since SQLite lets the
// two differ from row to row.
std::optional<db::Value> storedValue(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_NULL:
        return db::Value{};
    case SQLITE_INTEGER:
        return db::Value{static_cast<std::int64_t>(sqlite3_column_int64(row, column))};
    case SQLITE_FLOAT:
        return db::Value{sqlite3_column_double(row, column)};
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        // The length is asked for after the text, as SQLite requires, and is passed on so that a
        // text with a zero byte inside is not cut there.
        return db::Value{
            std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))};
    }
    default:
        return std::nullopt;
    }
}

// Changes the value only where the field needs it: a text too long is cut, a whole number in a
// float field becomes a float. No other conversion is tried, so the text "12" does not fit an
// integer field. A null fits unless the field is required.
bool fitField(const db::FieldDef& field, db::Value& value) {
    if (db::isNull(value))
        return !field.required;
    switch (field.type) {
    case db::FieldType::String:
        if (auto* text = std::get_if<std::string>(&value)) {
            // A size of zero sets no limit, and the text stays whole.
            if (field.size > 0)
                *text = db::cutToCharacters(*text, field.size);
            return true;
        }
        return false;
    case db::FieldType::Float:
        if (auto* whole = std::get_if<std::int64_t>(&value)) {
            value = static_cast<double>(*whole);
            return true;
        }
        return std::holds_alternative<double>(value);
    case db::FieldType::Integer:
    case db::FieldType::AutoInc:
        return std::holds_alternative<std::int64_t>(value);
    case db::FieldType::Boolean:
        // Flags are stored as whole numbers; 0 and 1 fit, a 2 makes the row unfit.
        if (auto* flag = std::get_if<std::int64_t>(&value))
            return *flag == 0 || *flag == 1;
        return false;
    case db::FieldType::Date: {
        auto* text = std::get_if<std::string>(&value);
        // Only tested, not rewritten: the value stays the text it was.
        return text && db::Date::fromIso(*text).has_value();
    }
    case db::FieldType::Time: {
        auto* text = std::get_if<std::string>(&value);
        return text && db::Time::fromText(*text).has_value();
    }
    }
    return false;
}

namespace {

struct FieldMatch {
    std::size_t target; // index in the target definition
    std::string sourceName;
};

// The result follows the target's field order. With source fields Codigo and Viejo and target
// fields CODIGO and NOMBRE there is one match, {0, "Codigo"}: Viejo is left behind and NOMBRE does
// not appear in the INSERT.
std::vector<FieldMatch> matchFields(const std::vector<std::string>& source,
                                    const db::TableDef& target) {
    std::vector<FieldMatch> matches;
    for (std::size_t i = 0; i < target.fields.size(); ++i)
        for (const auto& name : source)
            if (db::sameName(name, target.fields[i].name)) {
                matches.push_back({i, name});
                break;
            }
    return matches;
}

[[noreturn]] void refuse(const std::string& table, const std::string& why) {
    throw RowCopyRefused("La tabla " + table + " del respaldo no se puede recuperar: " + why);
}

} // namespace

std::vector<std::string> storedFieldNames(sqlite3* database, const std::string& table) {
    SourceStatement columns(database, "SELECT name FROM pragma_table_info(:tabla) ORDER BY cid");
    columns.bindText(":tabla", table);
    std::vector<std::string> names;
    while (columns.step())
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0)));
    return names;
}

RowCopyCount copyRowsByName(sqlite3* source, const std::string& sourceTable, db::Connection& target,
                            const std::string& targetTable, const db::TableDef& targetDef,
                            UnfitRows unfit, const RowCopyProgress& progress) {
    RowCopyCount count;
    const auto matches = matchFields(storedFieldNames(source, sourceTable), targetDef);
    // Also the way out for a source table that does not exist: it has no fields, so the counts
    // come back as zero.
    if (matches.empty())
        return count;

    std::string select = "SELECT ";
    std::string insert = "INSERT INTO " + db::quoteIdentifier(targetTable) + " (";
    std::string values;
    // With two matches, a and b, the INSERT ends in (a, b) VALUES (:v0, :v1), the names quoted.
    // The SELECT uses the source's spelling, the INSERT the target's.
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const std::string separator = i ? ", " : "";
        select += separator + db::quoteIdentifier(matches[i].sourceName);
        insert += separator + db::quoteIdentifier(targetDef.fields[matches[i].target].name);
        values += separator + ":v" + std::to_string(i);
    }
    select += " FROM " + db::quoteIdentifier(sourceTable) + " ORDER BY rowid";
    insert += ") VALUES (" + values + ")";

    SourceStatement rows(source, select);
    db::Statement append = target.prepare(insert);
    // One buffer serves all rows. An unfit row may leave it half overwritten, which does no harm:
    // that row is not bound, and the next one fills every place before it is.
    std::vector<db::Value> row(matches.size());
    while (rows.step()) {
        bool readable = true;
        for (std::size_t i = 0; i < matches.size() && readable; ++i) {
            auto value = storedValue(rows.get(), static_cast<int>(i));
            readable = value && fitField(targetDef.fields[matches[i].target], *value);
            if (readable)
                row[i] = std::move(*value);
        }
        if (!readable) {
            if (unfit == UnfitRows::Refuse)
                refuse(sourceTable, "tiene valores ilegibles");
            ++count.setAside;
            continue;
        }
        append.bindAll(row);
        try {
            append.step();
            ++count.copied;
        } catch (const db::EngineError& error) {
            // Only a repeated key belongs to the row. Other engine errors, such as a failed write,
            // end the copy under either policy.
            if (error.kind() != db::EngineError::Kind::KeyViolation)
                throw;
            if (unfit == UnfitRows::Refuse)
                refuse(sourceTable, "repite llaves");
            ++count.setAside;
        }
        // Reached after a set-aside key too, so the statement is ready for the next row.
        append.reset();
        // Called at whole thousands of copied rows: 2500 rows report 1000 and 2000, and the final
        // total comes only in the returned count.
        if (progress && count.copied % kProgressEvery == 0)
            progress(count.copied);
    }
    target.noteChange();
    return count;
}

} // namespace tesela::maintenance
