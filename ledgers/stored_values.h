#pragma once
// Reading stored values the ledgers sum and print: amounts that may be null, texts that may be
// null, whole numbers kept as reals.

#include "platform/db/value.h"

#include <cmath>
#include <string>

namespace tesela::ledgers {

inline double amountOf(const db::Value& value) {
    return db::numberOf(value);
}

inline std::string textOf(const db::Value& value) {
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value))
        return std::to_string(std::llround(*d));
    return {};
}

// The text of a value read into a reused cell, moved out of it.
inline std::string takeText(db::Value& value) {
    if (auto* s = std::get_if<std::string>(&value))
        return std::move(*s);
    return textOf(value);
}

inline long long wholeOf(const db::Value& value) {
    return std::llround(amountOf(value));
}

inline bool flagOf(const db::Value& value) {
    return amountOf(value) != 0;
}

} // namespace tesela::ledgers
