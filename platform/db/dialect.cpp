/*
 * Picks, per engine, the catalogue query, SQL fragment or lock that SQLite or PostgreSQL needs.
 * The stored* readers query the engine's own catalogue and turn the rows into names, columns and
 * indexes, while the *Sql functions only build text for the caller to place in a larger statement.
 * Functions that receive a Connection ask it which engine it is on, and the last three use the
 * process-wide onPostgres() instead. On the server, original names live in object comments:
 * keepNamesSql writes them and the readers prefer them to the folded names.
 */
#include "platform/db/dialect.h"

#include "platform/db/connection.h"
#include "platform/db/pg_link.h"
#include "platform/db/sql_text.h"
#include "platform/db/storage.h"

#include <algorithm>

namespace tesela::db {

namespace {
// Doubles each single quote so the text cannot end the literal early: L'Or becomes 'L''Or'.
std::string quoteLiteral(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'')
            quoted += c;
    }
    return quoted + "'";
}

// PostgreSQL keeps every name the engine makes in lower case (see pg_sql.h).
std::string serverName(std::string_view name) {
    return lowerName(name);
}

// to_regclass() parses its argument as an identifier, so the folded name must also be quoted, or a
// table name with a space or a bar would not be found.
std::string regclassOf(std::string_view table) {
    return quoteIdentifier(serverName(table));
}
} // namespace

std::vector<std::string> storedTableNames(Connection& connection) {
    std::vector<std::string> names;
    // On the server the comment holds the name as it was given, and relname is the fallback for a
    // table without one. In the SQLite query the underscore is escaped because LIKE would
    // otherwise take it as any character.
    Statement st = connection.onPostgres()
                       ? connection.prepare(
                             "SELECT coalesce(obj_description(c.oid, 'pg_class'), c.relname) FROM"
                             " pg_class c WHERE c.relnamespace = current_schema()::regnamespace"
                             " AND c.relkind = 'r' AND c.relname NOT IN ('tesela_sequences',"
                             " 'tesela_sessions')")
                       : connection.prepare(
                             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE"
                             " 'sqlite\\_%' ESCAPE '\\' AND name <> 'tesela_sequences'");
    while (st.step())
        names.push_back(textOf(st.column(0)));
    // Sorting here rather than in SQL gives both engines the same order, whatever collation the
    // server uses.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return lowerName(a) < lowerName(b);
    });
    return names;
}

bool storedTableExists(Connection& connection, std::string_view table) {
    const Value count =
        connection.onPostgres()
            ? connection.scalar("SELECT count(*) FROM pg_class WHERE relnamespace ="
                                " current_schema()::regnamespace AND relkind = 'r' AND relname = ?",
                                {Value{serverName(table)}})
            : connection.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name "
                                "= ? COLLATE NOCASE",
                                {Value{std::string(table)}});
    // A result that is not an integer counts as "no such table".
    const auto* n = std::get_if<std::int64_t>(&count);
    return n && *n > 0;
}

std::vector<StoredColumn> storedColumns(Connection& connection, std::string_view table) {
    std::vector<StoredColumn> columns;
    if (!connection.onPostgres()) {
        // A table that does not exist gives no rows here, so the result is empty, as on the server
        // path. "notnull" is quoted because it is also an SQLite keyword.
        Statement st = connection.prepare(
            "SELECT name, type, \"notnull\" FROM pragma_table_info(?) ORDER BY cid");
        st.bind(0, Value{std::string(table)});
        while (st.step())
            columns.push_back({textOf(st.column(0)), textOf(st.column(1)),
                               std::get<std::int64_t>(st.column(2)) != 0});
        return columns;
    }
    if (!storedTableExists(connection, table))
        return columns;
    // Numbers below 1 are system columns, and dropped columns stay in pg_attribute, so both are
    // filtered out. So is rowid, which rowIdColumnSql added and is not a field. The CASE turns the
    // flag into an integer, which the std::get below requires.
    Statement st = connection.prepare(
        "SELECT coalesce(col_description(a.attrelid, a.attnum), a.attname), t.typname,"
        " a.atttypmod, CASE WHEN a.attnotnull THEN 1 ELSE 0 END"
        " FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid WHERE a.attrelid ="
        " to_regclass(?) AND a.attnum > 0 AND NOT a.attisdropped AND a.attname <> 'rowid'"
        " ORDER BY a.attnum");
    st.bind(0, Value{regclassOf(table)});
    // The raw type modifier goes along with the type name because it carries the length: the
    // server stores 29 for VARCHAR(25), four more than declared.
    while (st.step())
        columns.push_back(
            {textOf(st.column(0)),
             declaredTypeFromServer(textOf(st.column(1)), std::get<std::int64_t>(st.column(2))),
             std::get<std::int64_t>(st.column(3)) != 0});
    return columns;
}

std::vector<StoredIndex> storedIndexes(Connection& connection, std::string_view table) {
    std::vector<StoredIndex> indexes;
    // Both queries give one row per indexed column, ordered by index and then by place in the
    // index. WITH ORDINALITY keeps that place, since the join alone guarantees no order. The
    // primary key is left out because it belongs to the added rowid column.
    Statement st =
        connection.onPostgres()
            ? connection.prepare(
                  "SELECT coalesce(obj_description(i.oid, 'pg_class'), i.relname),"
                  " coalesce(col_description(a.attrelid, a.attnum), a.attname)"
                  " FROM pg_index x JOIN pg_class i ON i.oid"
                  " = x.indexrelid CROSS JOIN LATERAL unnest(x.indkey) WITH ORDINALITY"
                  " AS k(attnum, ord) JOIN pg_attribute a ON a.attrelid = x.indrelid"
                  " AND a.attnum = k.attnum WHERE x.indrelid = to_regclass(?) AND NOT"
                  " x.indisprimary ORDER BY i.relname, k.ord")
            : connection.prepare("SELECT l.name, i.name FROM pragma_index_list(?) AS l,"
                                 " pragma_index_info(l.name) AS i ORDER BY l.name, i.seqno");
    st.bind(0, Value{connection.onPostgres() ? regclassOf(table) : std::string(table)});
    while (st.step()) {
        std::string name = textOf(st.column(0));
        // A new entry starts when the name changes, which relies on the rows of one index being
        // adjacent: (a,x), (a,y), (b,x) become a{x,y} and b{x}.
        if (indexes.empty() || indexes.back().name != name)
            indexes.push_back({std::move(name), {}});
        indexes.back().fields.push_back(textOf(st.column(1)));
    }
    return indexes;
}

// The tesela_ names are not built-in server types, so they must exist there before a CREATE TABLE
// uses them.
std::string columnTypeSql(const Connection& connection, const FieldDef& field) {
    const bool server = connection.onPostgres();
    switch (field.type) {
    case FieldType::String:
        // Texts compare byte by byte, as SQLite compares them, whatever the server's locale.
        return (server ? "VARCHAR(" : "TEXT(") + std::to_string(std::max(field.size, 1)) +
               (server ? ") COLLATE ucs_basic" : ")");
    case FieldType::Float:
        return server ? "DOUBLE PRECISION" : "REAL";
    case FieldType::Integer:
        return server ? "BIGINT" : "INTEGER";
    case FieldType::Boolean:
        return server ? "tesela_boolean" : "BOOLEAN";
    case FieldType::Date:
        return server ? "tesela_date" : "DATE";
    case FieldType::Time:
        return server ? "tesela_time" : "TIME";
    case FieldType::AutoInc:
        return server ? "tesela_autoinc" : "AUTOINC";
    }
    return "TEXT";
}

// The text ends in a comma, so at least one field definition must follow it.
std::string rowIdColumnSql(const Connection& connection) {
    return connection.onPostgres() ? "rowid BIGSERIAL PRIMARY KEY, " : "";
}

// Statements are joined with "; " and none trails. Table T with field A gives COMMENT ON TABLE "T"
// IS 'T'; COMMENT ON COLUMN "T"."A" IS 'A'.
std::string keepNamesSql(const Connection& connection, std::string_view table,
                         const std::vector<std::string>& fields,
                         const std::vector<std::string>& storedIndexNames) {
    if (!connection.onPostgres())
        return "";
    const std::string quotedTable = quoteIdentifier(table);
    // Without fields the table comment is left out too, so a call can name indexes alone. With
    // fields it comes first, which is why the field loop can start with a separator
    // unconditionally.
    std::string sql = fields.empty()
                          ? std::string()
                          : "COMMENT ON TABLE " + quotedTable + " IS " + quoteLiteral(table);
    for (const auto& field : fields)
        sql += "; COMMENT ON COLUMN " + quotedTable + "." + quoteIdentifier(field) + " IS " +
               quoteLiteral(field);
    for (const auto& index : storedIndexNames)
        sql += std::string(sql.empty() ? "" : "; ") + "COMMENT ON INDEX " + quoteIdentifier(index) +
               " IS " + quoteLiteral(index);
    return sql;
}

std::string returningRowIdSql(const Connection& connection) {
    return connection.onPostgres() ? " RETURNING rowid" : "";
}

std::string reindexSql(const Connection& connection, std::string_view storedIndexName) {
    return std::string(connection.onPostgres() ? "REINDEX INDEX " : "REINDEX ") +
           quoteIdentifier(storedIndexName);
}

// Left alone, the server treats nulls as larger than any value and SQLite as smaller, so only the
// server needs the placement spelled out.
std::string orderDirectionSql(bool onServer, bool ascending) {
    if (onServer)
        return ascending ? " NULLS FIRST" : " DESC NULLS LAST";
    return ascending ? "" : " DESC";
}

std::string indexColumnsSql(const Connection& connection, const std::vector<std::string>& columns) {
    std::string sql;
    for (const auto& column : columns) {
        if (!sql.empty())
            sql += ", ";
        // The index has to place nulls as orderDirectionSql does, or the server could not use it
        // to walk in that order. Read backwards, the same index serves DESC NULLS LAST.
        sql += quoteIdentifier(column) + (connection.onPostgres() ? " NULLS FIRST" : "");
    }
    return sql;
}

void lockForNumbering(Connection& connection, std::string_view table) {
    if (!connection.onPostgres())
        return;
    // The lock is held until the transaction ends and has no explicit release. Its key is a hash
    // of the folded name, so different spellings of a table share one lock, and two tables whose
    // hashes collide merely wait for each other.
    connection.scalar("SELECT pg_advisory_xact_lock(hashtext(?))",
                      {Value{"numera " + serverName(table)}});
}

std::string notIndexedSql(const Connection& connection) {
    return connection.onPostgres() ? "" : " NOT INDEXED";
}

// Both engines' functions take the haystack first and count from 1, so only the name changes.
std::string positionSql(std::string_view haystack, std::string_view needle) {
    return std::string(onPostgres() ? "strpos(" : "instr(") + std::string(haystack) + ", " +
           std::string(needle) + ")";
}

std::string groupConcatSql(std::string_view expression, std::string_view separatorLiteral) {
    return std::string(onPostgres() ? "string_agg(" : "group_concat(") + std::string(expression) +
           ", " + std::string(separatorLiteral) + ")";
}

std::string totalSql(std::string_view expression) {
    // sum() over no rows is NULL, which coalesce turns into 0.0.
    if (onPostgres())
        return "coalesce(sum(" + std::string(expression) + "), 0.0)";
    return "total(" + std::string(expression) + ")";
}

} // namespace tesela::db
