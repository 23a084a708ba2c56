#pragma once
// What a grid's filter bar adds to a dataset's filter: one condition per column written in
// the engine's filter language. Typed text only ever becomes a quoted literal (quotes
// doubled) or a checked number, so the engine binds it as a value.

#include "platform/db/schema.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::ui {

struct ColumnCondition {
    std::optional<std::string> condition; // none when the text is blank or unreadable
    std::string error;                    // why the text was not taken, in Spanish
};

// Texts match from their start ("Nombre = 'ABC*'"); numbers, dates, times and logical
// values by equality. Numbers are typed the Chilean way ("1.234.567", "12,5").
ColumnCondition columnCondition(std::string_view fieldName, db::FieldType type,
                                std::string_view typed);

// 'text' with every quote doubled.
std::string quoteFilterLiteral(std::string_view text);

// The field name as the filter language reads it: bracketed when it is not a plain word.
std::string filterFieldName(std::string_view fieldName);

// "(base) and c1 and c2"; the base alone, or the conditions alone, when the other is empty.
std::string combineFilters(std::string_view base, const std::vector<std::string>& conditions);

} // namespace tesela::ui
