#pragma once
// The filter language of datasets: parsed into a tree, compiled to SQL with bound values.

#include "platform/db/schema.h"
#include "platform/db/value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {

struct FilterOptions {
    bool caseInsensitive = false;  // string comparisons ignore case
    bool noPartialCompare = false; // a trailing "*" is a plain character
};

// What the compiler needs to know of a field named in a filter.
struct FilterField {
    std::string column; // stored column name, unquoted
    FieldType type = FieldType::String;
};

// SQL condition with positional "?" parameters, in order.
struct SqlFragment {
    std::string sql;
    std::vector<Value> params;
};

using FilterFieldResolver = std::function<std::optional<FilterField>(std::string_view name)>;

class FilterExpression {
public:
    // Throws EngineError(FilterSyntax) whose message names the 1-based position.
    static FilterExpression parse(std::string_view text);

    // Throws EngineError(NotFound) for a field the resolver does not know.
    SqlFragment toSql(const FilterFieldResolver& resolve, FilterOptions options) const;

    bool empty() const;

    FilterExpression();
    ~FilterExpression();
    FilterExpression(FilterExpression&&) noexcept;
    FilterExpression& operator=(FilterExpression&&) noexcept;

    struct Node;

private:
    std::unique_ptr<Node> root_;
};

} // namespace tesela::db
