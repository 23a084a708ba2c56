#pragma once
// SQL pieces for walking a table by key: NULL-aware comparisons (null sorts first, as the
// storage orders it) and conditions joined with their bound values.

#include "platform/db/value.h"

#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {

struct Condition {
    std::string sql; // empty means "always true"
    std::vector<Value> params;

    void add(std::string_view term, std::vector<Value> values = {});
    void add(const Condition& other);
    std::string whereClause() const; // " WHERE ..." or ""
};

// column = value, null-aware.
Condition sqlEquals(const std::string& column, const Value& value);
// column > value / column < value in the storage order (null first).
Condition sqlGreater(const std::string& column, const Value& value);
Condition sqlLess(const std::string& column, const Value& value);
// Lexicographic (c1..cn) >= (v1..vn) and <= over the given columns, null-aware.
Condition sqlLexAtLeast(const std::vector<std::string>& columns, const std::vector<Value>& values);
Condition sqlLexAtMost(const std::vector<std::string>& columns, const std::vector<Value>& values);

} // namespace tesela::db
