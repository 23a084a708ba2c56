#pragma once
// Paradox tables written with pxlib for the tests: small tables of every field type, laid out
// as the old program stored them. Texts are given in windows-1252 bytes, dates as "YYYY-MM-DD"
// and times as "HH:MM:SS"; a null cell stays blank.

#include "platform/db/value.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tesela::legacy::testing {

struct PxColumn {
    std::string name;
    char type = 0x01; // pxfAlpha, pxfDate, pxfShort, pxfLong, pxfNumber, pxfLogical, ...
    int size = 0;     // texts only; the others take their type's size
};

void writeParadoxTable(const std::filesystem::path& file, const std::vector<PxColumn>& columns,
                       const std::vector<std::vector<db::Value>>& rows);

} // namespace tesela::legacy::testing
