#include "platform/sheet/date_format.h"

#include <string>

namespace tesela::sheet {

namespace {

bool isBuiltInDate(int id) {
    return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

// The letters of the code that are format tokens: quoted text, escaped characters, bracketed
// parts (colours, locales, elapsed times) and the character after "_" or "*" say nothing.
std::string tokenLetters(std::string_view code) {
    std::string letters;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            const auto close = code.find('"', i + 1);
            i = close == std::string_view::npos ? code.size() : close;
        } else if (c == '[') {
            const auto close = code.find(']', i + 1);
            i = close == std::string_view::npos ? code.size() : close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            letters += static_cast<char>(c | 0x20);
        }
    }
    return letters;
}

} // namespace

bool isDateFormat(int numFmtId, std::string_view formatCode) {
    if (formatCode.empty())
        return isBuiltInDate(numFmtId);
    const std::string letters = tokenLetters(formatCode);
    if (letters.find_first_of("dy") != std::string::npos)
        return true;
    // "mmm yyyy" has a year; "mmmm" alone is a month name, "mm:ss" minutes.
    return letters.find('m') != std::string::npos &&
           letters.find_first_of("hs") == std::string::npos;
}

} // namespace tesela::sheet
