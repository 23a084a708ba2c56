#pragma once
// The engine's SQL, written for both SQLite and PostgreSQL, made ready for PostgreSQL: "?" and
// ":name" parameters become "$n" (a repeated name keeps its number, as SQLite numbers them),
// and the double-quoted identifiers are folded to lower case, as PostgreSQL folds unquoted
// ones, so "Cuenta" and Cuenta name the same column on both engines as they do on SQLite.
// Quoted strings and comments pass unchanged.

#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {

struct PostgresSql {
    std::string text;
    // One entry per parameter number, from $1: the name with its ":" ("" for "?").
    std::vector<std::string> parameterNames;
};

PostgresSql toPostgresSql(std::string_view sql);

} // namespace tesela::db
