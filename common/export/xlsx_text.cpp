/*
 * Filters text down to the UTF-8 characters an XML file can carry, then escapes it or reduces it
 * to a sheet name. Both public functions go through forEachCharacter, which hands over one whole
 * character at a time, so a length limit never cuts a multi-byte character in half. The callback
 * ends the walk by returning false.
 */
#include "common/export/xlsx_text.h"

#include <optional>

namespace tesela::common {

namespace {

// The length of the UTF-8 sequence starting at `at`, or nullopt when the bytes there are no
// well-formed character.
std::optional<std::size_t> sequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    if (lead < 0x80)
        return 1;
    // Bytes 80 to BF only continue a character, C0 and C1 could only start overlong forms, and F5
    // and up lie beyond Unicode, so none of them is a lead.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return std::nullopt;
    if (at + length > text.size())
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return std::nullopt;
    // At least two bytes are known to exist here. The lead alone does not settle these four cases:
    // E0 80 80, for example, would be an overlong NUL.
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
        return std::nullopt; // overlong forms, surrogates, beyond U+10FFFF
    if (lead == 0xEF && second == 0xBF && static_cast<unsigned char>(text[at + 2]) >= 0xBE)
        return std::nullopt; // U+FFFE and U+FFFF are no XML characters
    return length;
}

bool xmlCanHold(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 || c == '\t' || c == '\n' || c == '\r';
}

// Calls `each` with every well-formed character XML can hold, as its bytes.
template <typename Each> void forEachCharacter(std::string_view text, Each each) {
    for (std::size_t at = 0; at < text.size();) {
        const auto length = sequenceLength(text, at);
        if (!length) {
            // Only one byte is skipped, so a good character right after a broken one survives: C3
            // followed by "A" loses the C3 and keeps the "A".
            ++at;
            continue;
        }
        const std::string_view character = text.substr(at, *length);
        at += *length;
        if (*length == 1 && !xmlCanHold(character.front()))
            continue;
        if (!each(character))
            return;
    }
}

} // namespace

std::size_t appendXmlText(std::string& out, std::string_view text, std::size_t maxCharacters) {
    std::size_t kept = 0;
    forEachCharacter(text, [&](std::string_view character) {
        // The limit counts characters of the source, not escaped bytes: "a&b" with a limit of 2
        // appends "a&amp;" and returns 2.
        if (kept == maxCharacters)
            return false;
        ++kept;
        // The first byte is enough to choose: a multi-byte character starts at C2 or above and so
        // reaches the default.
        switch (character.front()) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\r':
            out += "&#13;"; // a bare carriage return would be read back as a line feed
            break;
        default:
            out += character;
        }
        return true;
    });
    return kept;
}

std::string xlsxSheetName(std::string_view name) {
    std::string kept;
    std::size_t characters = 0;
    forEachCharacter(name, [&](std::string_view character) {
        const char c = character.front();
        if (character.size() == 1 &&
            (std::string_view("[]:*?/\\").find(c) != std::string_view::npos ||
             static_cast<unsigned char>(c) < 0x20 || c == 0x7F))
            return true;
        kept += character;
        ++characters;
        return characters < kMaxXlsxSheetNameCharacters;
    });
    // Trimming comes after the cut, so a name cut right behind a blank ends up shorter than 31
    // characters.
    const auto first = kept.find_first_not_of("' ");
    if (first == std::string::npos)
        return std::string(kDefaultXlsxSheetName);
    const auto last = kept.find_last_not_of("' ");
    return kept.substr(first, last - first + 1);
}

} // namespace tesela::common
