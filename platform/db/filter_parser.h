#pragma once
// Recursive-descent parser of filter texts. NOT binds tighter than AND, AND tighter than OR.

#include "platform/db/filter_tree.h"

#include <optional>
#include <string_view>

namespace tesela::db::filter {

// nullopt for a blank text. Throws EngineError(FilterSyntax) naming the position.
std::optional<FilterExpression::Node> parseFilter(std::string_view text);

} // namespace tesela::db::filter
