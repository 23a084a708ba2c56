#pragma once
// The dd/MM/yyyy texts of the dates a long listing or file writes, each made once: a year of
// lines or documents holds a few hundred dates, written again on row after row.

#include "common/core/date_text.h"
#include "platform/db/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace tesela::ledgers {

class DateTexts {
public:
    // Empty for no date.
    const std::string& of(const std::optional<db::Date>& date) {
        if (!date)
            return none_;
        auto it = texts_.find(keyOf(*date));
        if (it == texts_.end())
            it = texts_.emplace(keyOf(*date), common::dateToText(*date)).first;
        return it->second;
    }

private:
    static std::uint64_t keyOf(const db::Date& date) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(date.year)) << 32 |
               static_cast<std::uint64_t>(static_cast<std::uint16_t>(date.month)) << 16 |
               static_cast<std::uint16_t>(date.day);
    }

    std::unordered_map<std::uint64_t, std::string> texts_;
    std::string none_;
};

} // namespace tesela::ledgers
