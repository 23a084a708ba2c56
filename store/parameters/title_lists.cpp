/*
 * Turns numbered keys of one section into a vector of titles and back. Reading and writing both
 * count from index 0 and build names with keyOf, so line i stays paired with key firstNumber + i.
 */
#include "store/parameters/title_lists.h"

#include "store/parameters/company_parameters.h"

namespace tesela::store {

namespace {

std::string keyOf(const TitleListKeys& keys, std::size_t line) {
    return std::string(keys.prefix) + std::to_string(keys.firstNumber + static_cast<int>(line));
}

} // namespace

std::vector<std::string> readTitleList(const common::IniFile& ini, const TitleListKeys& keys,
                                       std::vector<std::string> defaults) {
    auto lines = std::move(defaults);
    for (std::size_t i = 0;; ++i) {
        const auto value = ini.value(keys.section, keyOf(keys, i));
        if (!value) {
            if (keys.missingKeepsDefault && i < lines.size())
                continue;
            break;
        }
        if (value->empty())
            break;
        if (i < lines.size())
            lines[i] = *value;
        else
            lines.push_back(*value);
    }
    return lines;
}

void writeTitleList(common::IniFile& ini, const TitleListKeys& keys,
                    const std::vector<std::string>& lines) {
    std::size_t i = 0;
    for (; i < lines.size(); ++i)
        ini.writeString(keys.section, keyOf(keys, i), lines[i]);
    // i goes on from lines.size(): after two titles replace four, the keys at offsets 2 and 3 are
    // erased, and the first gap ends the loop.
    for (; ini.valueExists(keys.section, keyOf(keys, i)); ++i)
        ini.eraseKey(keys.section, keyOf(keys, i));
}

std::vector<std::string> readResultTitles(const common::IniFile& ini) {
    return readTitleList(ini, kResultTitleKeys, IncomeStatementSettings{}.resultTitles);
}

std::vector<std::string> readClassTotalTitles(const common::IniFile& ini) {
    std::vector<std::string> keyNames;
    for (std::size_t line = 0; line < ClassTotalTitles{}.titles.size(); ++line)
        keyNames.push_back(keyOf(kClassTotalKeys, line));
    return readTitleList(ini, kClassTotalKeys, std::move(keyNames));
}

} // namespace tesela::store
