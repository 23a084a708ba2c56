#pragma once
// The filter language of datasets: parsed into a tree, compiled to SQL with bound values.
//
// A filter is comparisons joined by AND, OR, NOT and parentheses (NOT binds tighter than AND,
// AND tighter than OR). Each comparison has a field on at least one side:
//   Nivel = 3    'PERDIDA' = Equivalencia    Debe <> Haber    [Codigo Actividad] = 'X'
// Values are quoted texts ('' or "" inside for the quote), numbers ("." decimals, a leading
// minus), True/False and NULL. A text compared with a date field is a date (dd/mm/yyyy,
// d/m/yyyy or yyyy-mm-dd), with a time field a time (HH:MM:SS). "= ''" and "= NULL" match
// blank fields (no value or an empty text); "Nombre = 'AB*'" matches names starting with AB.
// Every value reaches SQL as a bound parameter; field names only through the resolver.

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

// Resolves names case-insensitively among the table's fields; the column is the field's
// catalogued name. The resolver keeps its own copy of the table's definition.
FilterFieldResolver fieldResolverFor(const TableDef& table);

class FilterExpression {
public:
    // A blank text gives an empty expression. Throws EngineError(FilterSyntax) whose message
    // names the 1-based character position: "Filtro inválido en la posición 7: ...".
    static FilterExpression parse(std::string_view text);

    // A parenthesized condition with "?" for each value, or an empty fragment when empty().
    // Throws EngineError(NotFound) for a field the resolver does not know, and
    // EngineError(FilterSyntax) for a value that does not suit its field (a bad date...).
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
