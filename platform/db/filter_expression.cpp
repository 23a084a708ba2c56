/*
 * Joins the filter parser and compiler behind a movable handle: parse() puts the tree on the heap
 * and toSql() hands it to the compiler with the caller's resolver. A null root_ is the only mark
 * of an empty filter, so a blank text never reaches the compiler.
 */
#include "platform/db/filter_expression.h"

#include "platform/db/filter_compiler.h"
#include "platform/db/filter_parser.h"
#include "platform/db/filter_tree.h"

namespace tesela::db {

// These stay in this file because unique_ptr needs Node to be a complete type wherever it may
// destroy one.
FilterExpression::FilterExpression() = default;
FilterExpression::~FilterExpression() = default;
FilterExpression::FilterExpression(FilterExpression&&) noexcept = default;
FilterExpression& FilterExpression::operator=(FilterExpression&&) noexcept = default;

FilterExpression FilterExpression::parse(std::string_view text) {
    FilterExpression expression;
    if (auto root = filter::parseFilter(text))
        expression.root_ = std::make_unique<Node>(std::move(*root));
    return expression;
}

SqlFragment FilterExpression::toSql(const FilterFieldResolver& resolve,
                                    FilterOptions options) const {
    if (!root_)
        return {};
    return filter::compileFilter(*root_, resolve, options);
}

bool FilterExpression::empty() const {
    return root_ == nullptr;
}

FilterFieldResolver fieldResolverFor(const TableDef& table) {
    return [table](std::string_view name) -> std::optional<FilterField> {
        const FieldDef* field = table.field(name);
        if (!field)
            return std::nullopt;
        return FilterField{field->name, field->type};
    };
}

} // namespace tesela::db
