#pragma once
// Compiles a parsed filter into an SQL condition whose values are all bound parameters.

#include "platform/db/filter_tree.h"

namespace tesela::db::filter {

// Throws EngineError(NotFound) for an unknown field and EngineError(FilterSyntax) for a
// value that does not suit its field (a bad date, a text where a number is due...).
SqlFragment compileFilter(const FilterExpression::Node& root, const FilterFieldResolver& resolve,
                          FilterOptions options);

} // namespace tesela::db::filter
