#pragma once
// Lists of titles kept one key per line in empresa.Ini: a prefix followed by a number that
// starts at a given value and rises by one per line ("TOTAL ER100", "TOTAL ER101", ...).

#include "common/config/ini_file.h"
#include "store/parameters/empresa_ini.h"

#include <string>
#include <string_view>
#include <vector>

namespace tesela::store {

struct TitleListKeys {
    std::string_view section;
    std::string_view prefix;
    int firstNumber = 0;
    // A missing key leaves its line at the default while the defaults have a line there
    // (instead of ending the list).
    bool missingKeepsDefault = false;
};

// Each line takes its key's value, starting from the defaults, until the first empty value or
// the first missing key (see missingKeepsDefault); lines beyond the defaults are added.
std::vector<std::string> readTitleList(const common::IniFile& ini, const TitleListKeys& keys,
                                       std::vector<std::string> defaults);

// One key per line; the keys that follow the last line are removed (they would otherwise come
// back as lines on the next load).
void writeTitleList(common::IniFile& ini, const TitleListKeys& keys,
                    const std::vector<std::string>& lines);

// Titles of the income statement's total lines (`BALANCES`, "TOTAL ER100", ...).
inline constexpr TitleListKeys kResultTitleKeys{empresa_keys::kBalancesSection,
                                                empresa_keys::kResultTitlePrefix,
                                                empresa_keys::kFirstResultTitle, false};
// Titles of the cumulative totals per account class ("TOTAL 3", ...); a missing one is shown
// as its key name.
inline constexpr TitleListKeys kClassTotalKeys{empresa_keys::kClassTotalsSection,
                                               empresa_keys::kClassTotalPrefix,
                                               empresa_keys::kFirstTotalledClass, true};

// The lists as a company's file gives them, from their defaults after a load.
std::vector<std::string> readResultTitles(const common::IniFile& ini);
std::vector<std::string> readClassTotalTitles(const common::IniFile& ini);

} // namespace tesela::store
