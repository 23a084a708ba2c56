/*
 * Compares and converts text byte by byte, changing only the letters A to Z or a to z. The tests
 * are plain ranges, so the result does not depend on the locale, and the length in bytes never
 * changes.
 */
#include "platform/text/ascii_case.h"

namespace tesela::text {

namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Folding keeps lengths, so different sizes can't match; the loop relies on this to index both
    // texts.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

std::string toAsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = lowerAscii(c);
    return out;
}

std::string toAsciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = upperAscii(c);
    return out;
}

} // namespace tesela::text
