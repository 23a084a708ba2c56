#pragma once
// Recursive-descent parser of filter texts. NOT binds tighter than AND, AND tighter than OR.
//
// A filter becomes one SQL condition, and the engines bound how deep a condition may be:
// SQLite refuses a tree deeper than 1000 (a chain of AND/OR is as deep as it is long) and its
// parser overflows past about 45 NOTs or 90 parentheses one inside the other. So filters are
// bounded here, before any SQL, with a message that names the bound, leaving room for the
// conditions a dataset adds around the filter.

#include "platform/db/filter_tree.h"

#include <optional>
#include <string_view>

namespace tesela::db::filter {

inline constexpr int kMaxFilterCharacters = 20000;
inline constexpr int kMaxFilterComparisons = 500;
inline constexpr int kMaxFilterNesting = 20; // parentheses and NOTs, one inside the other

// nullopt for a blank text. Throws EngineError(FilterSyntax) naming the position, also for a
// text or a tree over the bounds above.
std::optional<FilterExpression::Node> parseFilter(std::string_view text);

} // namespace tesela::db::filter
