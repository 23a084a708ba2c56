#pragma once
// The parsed form of a dataset filter: comparisons joined by AND, OR and NOT.

#include "platform/db/filter_expression.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tesela::db::filter {

enum class CompareOp { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

// The operator that keeps the meaning when both sides swap places ("5 < x" is "x > 5").
CompareOp mirrored(CompareOp op);
const char* sqlOperator(CompareOp op);

struct FieldRef {
    std::string name; // as written, without brackets
    int position = 0; // 1-based character position in the filter text
};

struct Literal {
    enum class Kind { Text, Number, Boolean, Null };
    Kind kind = Kind::Text;
    std::string text; // text contents, or the number as written
    Value number;     // Number: int64 or double; Boolean: 0 or 1
    int position = 0;
};

// Always written field first: the parser turns "literal op field" around.
struct Comparison {
    FieldRef field;
    CompareOp op = CompareOp::Equal;
    std::variant<FieldRef, Literal> other;
};

} // namespace tesela::db::filter

namespace tesela::db {

struct FilterExpression::Node {
    enum class Kind { And, Or, Not, Compare };
    Kind kind = Kind::Compare;
    std::vector<Node> children;    // And, Or: two or more; Not: exactly one
    filter::Comparison comparison; // Compare only
};

} // namespace tesela::db
