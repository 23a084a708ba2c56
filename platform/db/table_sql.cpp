#include "platform/db/table_sql.h"

namespace tesela::db {

void Condition::add(std::string_view term, std::vector<Value> values) {
    if (term.empty())
        return;
    if (!sql.empty())
        sql += " AND ";
    sql += term;
    for (auto& v : values)
        params.push_back(std::move(v));
}

void Condition::add(const Condition& other) {
    if (other.sql.empty())
        return;
    // The parentheses keep an OR inside the other condition from escaping the AND that joins it.
    add("(" + other.sql + ")", other.params);
}

std::string Condition::whereClause() const {
    return sql.empty() ? std::string{} : " WHERE " + sql;
}

Condition sqlEquals(const std::string& column, const Value& value) {
    if (isNull(value))
        return {column + " IS NULL", {}};
    return {column + " = ?", {value}};
}

Condition sqlGreater(const std::string& column, const Value& value) {
    if (isNull(value))
        return {column + " IS NOT NULL", {}};
    return {column + " > ?", {value}};
}

Condition sqlLess(const std::string& column, const Value& value) {
    if (isNull(value))
        return {"1 = 0", {}};
    return {"(" + column + " < ? OR " + column + " IS NULL)", {value}};
}

namespace {
// (c_i..c_n) op (v_i..v_n), built from the last column backwards.
Condition lex(const std::vector<std::string>& columns, const std::vector<Value>& values,
              bool atLeast) {
    // A shorter value list compares only the leading columns.
    std::size_t n = std::min(columns.size(), values.size());
    if (n == 0)
        return {};
    Condition acc; // condition on the columns after i; empty = true
    // For (a, b) >= (1, 2) the first pass gives (b > ? OR b = ?) and the second wraps it as (a > ?
    // OR (a = ? AND ...)), binding 1, 1, 2, 2.
    for (std::size_t k = n; k-- > 0;) {
        Condition strict =
            atLeast ? sqlGreater(columns[k], values[k]) : sqlLess(columns[k], values[k]);
        Condition eq = sqlEquals(columns[k], values[k]);
        Condition next;
        if (acc.sql.empty()) {
            // Last column: >= is "> or =".
            next.sql = "(" + strict.sql + " OR " + eq.sql + ")";
            next.params = strict.params;
            next.params.insert(next.params.end(), eq.params.begin(), eq.params.end());
        } else {
            next.sql = "(" + strict.sql + " OR (" + eq.sql + " AND " + acc.sql + "))";
            next.params = strict.params;
            next.params.insert(next.params.end(), eq.params.begin(), eq.params.end());
            next.params.insert(next.params.end(), acc.params.begin(), acc.params.end());
        }
        acc = std::move(next);
    }
    return acc;
}
} // namespace

Condition sqlLexAtLeast(const std::vector<std::string>& columns, const std::vector<Value>& values) {
    return lex(columns, values, true);
}

Condition sqlLexAtMost(const std::vector<std::string>& columns, const std::vector<Value>& values) {
    return lex(columns, values, false);
}

} // namespace tesela::db
