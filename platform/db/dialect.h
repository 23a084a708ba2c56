#pragma once
// Where SQLite and PostgreSQL speak differently: one function each, for the engine and the
// books. Everything else the program sends is SQL that both accept.

#include "platform/db/schema.h"

#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {

class Connection;

struct StoredColumn {
    std::string name;
    std::string declared; // the engine's type words: "TEXT(25)", "REAL", "DATE"...
    bool notNull = false;
};

struct StoredIndex {
    std::string name; // as stored: "table|K|index"
    std::vector<std::string> fields;
};

// The folder's tables, without the engine's own, sorted without case.
std::vector<std::string> storedTableNames(Connection& connection);
bool storedTableExists(Connection& connection, std::string_view table); // without case
std::vector<StoredColumn> storedColumns(Connection& connection, std::string_view table);
std::vector<StoredIndex> storedIndexes(Connection& connection, std::string_view table);

// The column type of a field in CREATE TABLE.
std::string columnTypeSql(const Connection& connection, const FieldDef& field);
// What CREATE TABLE puts before the fields: the row id that SQLite gives every table itself.
std::string rowIdColumnSql(const Connection& connection);
// What keeps the names of a new table, its fields and indexes as they were given: the server
// folds them to lower case (see pg_sql.h), so it keeps them in its comments. Empty on SQLite.
std::string keepNamesSql(const Connection& connection, std::string_view table,
                         const std::vector<std::string>& fields,
                         const std::vector<std::string>& storedIndexNames);
// What an INSERT ends with so it gives back the new row's id (the server's RETURNING; SQLite
// keeps the id on the connection).
std::string returningRowIdSql(const Connection& connection);
std::string reindexSql(const Connection& connection, std::string_view storedIndexName);

// The storage order of a walk: nulls first going up, last going down, on both engines.
std::string orderDirectionSql(bool onServer, bool ascending);
// The columns of CREATE INDEX, kept in that order.
std::string indexColumnsSql(const Connection& connection, const std::vector<std::string>& columns);

// Inside a write transaction, before a number is taken from a table (a voucher's folio): the
// other programs that number the same table wait until this transaction ends, so no two take
// the same number. SQLite's write transaction already excludes them.
void lockForNumbering(Connection& connection, std::string_view table);

// Makes a query read the table itself, not an index that may have lost entries (SQLite); the
// server decides for itself.
std::string notIndexedSql(const Connection& connection);

// The 1-based place of a text inside another, 0 when absent (SQL expressions, not values).
// For SQL built before a connection is at hand, the engine chosen at start-up decides.
std::string positionSql(std::string_view haystack, std::string_view needle);
// The texts of a group joined with a separator (a quoted SQL literal), in the rows' order.
std::string groupConcatSql(std::string_view expression, std::string_view separatorLiteral);
// The sum of a column as a float, 0.0 over no rows (SQLite's total()).
std::string totalSql(std::string_view expression);

} // namespace tesela::db
