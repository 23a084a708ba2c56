#include "platform/db/table_utilities.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "platform/db/table.h"

#include <sqlite3.h>

namespace tesela::db {

namespace {
void report(const UtilityProgress& progress, UtilityPhase phase, int percent) {
    if (progress)
        progress(phase, percent);
}

// An empty table counts as finished, which also avoids dividing by zero; 1000 rows of 4000 give
// 25.
int percentOf(std::int64_t done, std::int64_t total) {
    return total <= 0 ? 100 : static_cast<int>(done * 100 / total);
}

// Does a stored value fit its field? Values of the wrong kind cannot be given back typed.
bool fits(const FieldDef& f, const Value& v) {
    if (isNull(v))
        return true;
    switch (f.type) {
    case FieldType::String:
        return std::holds_alternative<std::string>(v);
    case FieldType::Float:
        // Anything but text is accepted, so a whole number stored as an integer still fits a float
        // field.
        return !std::holds_alternative<std::string>(v);
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Boolean:
        return std::holds_alternative<std::int64_t>(v);
    case FieldType::Date: {
        auto* s = std::get_if<std::string>(&v);
        return s && Date::fromIso(*s).has_value();
    }
    case FieldType::Time: {
        auto* s = std::get_if<std::string>(&v);
        return s && Time::fromText(*s).has_value();
    }
    }
    return false;
}

std::string placeholders(std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += i ? ", ?" : "?";
    return out;
}

std::string columnList(const TableDef& def) {
    std::string out;
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        if (i)
            out += ", ";
        out += quoteIdentifier(def.fields[i].name);
    }
    return out;
}
} // namespace

TableUtilities::TableUtilities(Session& session, std::string databaseName, std::string tableName)
    : session_(session), databaseName_(std::move(databaseName)), tableName_(std::move(tableName)) {}

RebuildNames TableUtilities::defaultNames() const {
    return {tableName_ + "_Backup", tableName_ + "_KeyViol", tableName_ + "_Problem"};
}

TableProperties TableUtilities::properties() {
    Table table(session_, databaseName_, tableName_);
    TableDef def = table.definition();
    auto& c = table.connection();
    TableProperties p;
    p.fieldCount = static_cast<int>(def.fields.size());
    for (const auto& f : def.fields) {
        p.recordSize += f.type == FieldType::String ? f.size : 8;
        if (f.required)
            ++p.validityChecks;
    }
    p.indexCount = static_cast<int>(def.indexes.size());
    if (c.onPostgres()) {
        p.restructureVersion = 0;
        p.blockSize = static_cast<int>(
            std::stol(std::get<std::string>(c.scalar("SELECT current_setting('block_size')"))));
        p.tableLevel = static_cast<int>(std::stol(std::get<std::string>(
                           c.scalar("SELECT current_setting('server_version_num')")))) /
                       10000;
    } else {
        p.restructureVersion =
            static_cast<int>(std::get<std::int64_t>(c.scalar("PRAGMA schema_version")));
        p.blockSize = static_cast<int>(std::get<std::int64_t>(c.scalar("PRAGMA page_size")));
        p.tableLevel = sqlite3_libversion_number() / 1000000;
    }
    p.recordCount =
        std::get<std::int64_t>(c.scalar("SELECT count(*) FROM " + quoteIdentifier(tableName_)));
    return p;
}

VerifyResult TableUtilities::verify(const UtilityProgress& progress) {
    VerifyResult result;
    auto raise = [&result](int level, std::string problem) {
        result.level = std::max(result.level, level);
        result.problems.push_back(std::move(problem));
    };
    Table table(session_, databaseName_, tableName_);
    TableDef def;
    report(progress, UtilityPhase::Header, 0);
    try {
        def = table.definition();
    } catch (const EngineError& e) {
        raise(4, e.what());
        return result;
    }
    report(progress, UtilityPhase::Header, 100);
    auto& c = table.connection();
    try {
        report(progress, UtilityPhase::Indexes, 0);
        // The server checks its own pages and indexes; what is left to look at is the data.
        if (!c.onPostgres()) {
            Statement check =
                c.prepare("PRAGMA integrity_check(" + quoteIdentifier(tableName_) + ")");
            while (check.step()) {
                auto line = std::get<std::string>(check.column(0));
                if (line != "ok")
                    raise(1, "Índice dañado: " + line);
            }
        }
        report(progress, UtilityPhase::Indexes, 100);

        report(progress, UtilityPhase::Data, 0);
        std::int64_t total =
            std::get<std::int64_t>(c.scalar("SELECT count(*) FROM " + quoteIdentifier(tableName_)));
        Statement rows =
            c.prepare("SELECT rowid, " + columnList(def) + " FROM " + quoteIdentifier(tableName_));
        std::int64_t done = 0, badRows = 0, longTexts = 0;
        while (rows.step()) {
            for (std::size_t i = 0; i < def.fields.size(); ++i) {
                Value v = rows.column(static_cast<int>(i) + 1);
                if (!fits(def.fields[i], v)) {
                    ++badRows;
                    break;
                }
                if (def.fields[i].type == FieldType::String && def.fields[i].size > 0)
                    if (auto* s = std::get_if<std::string>(&v))
                        if (cutToCharacters(*s, def.fields[i].size).size() != s->size())
                            ++longTexts;
            }
            if (++done % 1000 == 0)
                report(progress, UtilityPhase::Data, percentOf(done, total));
        }
        if (longTexts)
            raise(1, std::to_string(longTexts) + " textos más largos que su campo");
        if (badRows)
            raise(3, std::to_string(badRows) + " registros con valores ilegibles");
        if (const IndexDef* primary = def.primaryIndex()) {
            std::string fields;
            for (const auto& f : splitFieldList(primary->fields))
                fields += (fields.empty() ? "" : ", ") + quoteIdentifier(f);
            // Counted without the index, in case the index itself lost entries.
            auto dup = std::get<std::int64_t>(c.scalar(
                "SELECT count(*) FROM (SELECT 1 FROM " + quoteIdentifier(tableName_) +
                notIndexedSql(c) + " GROUP BY " + fields + " HAVING count(*) > 1) AS repeated"));
            if (dup)
                raise(3, std::to_string(dup) + " llaves primarias repetidas");
        }
        report(progress, UtilityPhase::Data, 100);
    } catch (const EngineError& e) {
        raise(e.kind() == EngineError::Kind::Corrupt ? 3 : 2, e.what());
    }
    return result;
}

RebuildResult TableUtilities::rebuild(const RebuildNames& names, const UtilityProgress& progress) {
    Table table(session_, databaseName_, tableName_);
    TableDef def = table.definition(); // a table whose definition is unreadable cannot be rebuilt
    auto& c = table.connection();
    for (const auto& n : {names.backup, names.keyViol, names.problem})
        if (n.empty() || sameName(n, tableName_))
            throw EngineError(EngineError::Kind::General,
                              "Nombre de tabla auxiliar inválido: " + n);
    RebuildResult result;
    TransactionGuard guard(c);
    report(progress, UtilityPhase::Rebuild, 0);

    // The original becomes the backup, without its indexes so their names are free.
    c.execute("DROP TABLE IF EXISTS " + quoteIdentifier(names.backup));
    c.execute("ALTER TABLE " + quoteIdentifier(tableName_) + " RENAME TO " +
              quoteIdentifier(names.backup));
    {
        for (const auto& index : storedIndexes(c, names.backup))
            c.execute("DROP INDEX " + quoteIdentifier(index.name));
    }
    // The keys that refuse a row are there from the start; the other indexes are built once
    // the rows are in, many times faster than kept up to date row by row.
    TableDef keyed{def.fields, {}};
    std::vector<IndexDef> afterCopy;
    for (const auto& index : def.indexes)
        (index.primary || index.unique ? keyed.indexes : afterCopy).push_back(index);
    Table fresh(session_, databaseName_, tableName_);
    fresh.createTable(keyed);
    TableDef plain{def.fields, {}};
    for (const auto& n : {names.keyViol, names.problem}) {
        Table side(session_, databaseName_, n);
        side.createTable(plain);
    }

    std::string cols = columnList(def);
    Statement insert = c.prepare("INSERT INTO " + quoteIdentifier(tableName_) + " (" + cols +
                                 ") VALUES (" + placeholders(def.fields.size()) + ")");
    Statement toKeyViol = c.prepare("INSERT INTO " + quoteIdentifier(names.keyViol) + " (" + cols +
                                    ") VALUES (" + placeholders(def.fields.size()) + ")");
    Statement toProblem = c.prepare("INSERT INTO " + quoteIdentifier(names.problem) + " (" + cols +
                                    ") VALUES (" + placeholders(def.fields.size()) + ")");
    std::int64_t total =
        std::get<std::int64_t>(c.scalar("SELECT count(*) FROM " + quoteIdentifier(names.backup)));
    Statement rows =
        c.prepare("SELECT " + cols + " FROM " + quoteIdentifier(names.backup) + " ORDER BY rowid");
    std::int64_t done = 0;
    while (true) {
        bool more = false;
        try {
            more = rows.step();
        } catch (const EngineError& e) {
            if (e.kind() != EngineError::Kind::Corrupt)
                throw;
            ++result.problems; // the rest of the file cannot be read
            break;
        }
        if (!more)
            break;
        std::vector<Value> values;
        bool readable = true;
        for (std::size_t i = 0; i < def.fields.size(); ++i) {
            values.push_back(rows.column(static_cast<int>(i)));
            if (def.fields[i].type == FieldType::String && def.fields[i].size > 0)
                if (auto* s = std::get_if<std::string>(&values.back()))
                    *s = cutToCharacters(*s, def.fields[i].size);
            readable = readable && fits(def.fields[i], values.back());
        }
        if (!readable) {
            toProblem.bindAll(values);
            toProblem.step();
            toProblem.reset();
            ++result.problems;
        } else {
            insert.bindAll(values);
            try {
                insert.step();
                ++result.copied;
            } catch (const EngineError& e) {
                if (e.kind() != EngineError::Kind::KeyViolation)
                    throw;
                toKeyViol.bindAll(values);
                toKeyViol.step();
                toKeyViol.reset();
                ++result.keyViolations;
            }
            insert.reset();
        }
        if (++done % 1000 == 0)
            report(progress, UtilityPhase::Rebuild, percentOf(done, total));
    }
    rows.reset();
    for (const auto& index : afterCopy)
        fresh.createIndex(def, index);
    guard.commit();
    c.noteChange();
    report(progress, UtilityPhase::Rebuild, 100);
    return result;
}

} // namespace tesela::db
