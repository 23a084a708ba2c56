/*
 * Maps comparison operators to their mirror image and to their SQL spelling. The spellings are
 * fixed strings, so no piece of the filter text enters SQL through them.
 */
#include "platform/db/filter_tree.h"

namespace tesela::db::filter {

CompareOp mirrored(CompareOp op) {
    switch (op) {
    case CompareOp::Less:
        return CompareOp::Greater;
    case CompareOp::Greater:
        return CompareOp::Less;
    case CompareOp::LessOrEqual:
        return CompareOp::GreaterOrEqual;
    case CompareOp::GreaterOrEqual:
        return CompareOp::LessOrEqual;
    default:
        // Equal and NotEqual read the same from both sides.
        return op;
    }
}

const char* sqlOperator(CompareOp op) {
    switch (op) {
    case CompareOp::Equal:
        return "=";
    case CompareOp::NotEqual:
        return "<>";
    case CompareOp::Less:
        return "<";
    case CompareOp::Greater:
        return ">";
    case CompareOp::LessOrEqual:
        return "<=";
    case CompareOp::GreaterOrEqual:
        return ">=";
    }
    // Reached only by a value outside the six enumerators.
    return "=";
}

} // namespace tesela::db::filter
