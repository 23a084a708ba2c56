/*
 * Converts between windows-1252 and UTF-8 by way of code points: one table covers bytes 0x80 to
 * 0x9F, read by index in one direction and searched in the other, and the other bytes keep their
 * number.
 */
#include "platform/text/windows1252.h"

#include "platform/text/utf8.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tesela::text {

namespace {

// Code points of bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// U+20AC is found at index 0 and gives byte 0x80. U+0080 itself is in neither the ranges nor the
// table, so it has no byte.
std::optional<char> windows1252Byte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

} // namespace

void appendWindows1252(std::string& out, unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        appendUtf8(out, kHighControls[byte - 0x80]);
    else
        appendUtf8(out, byte);
}

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes)
        appendWindows1252(out, static_cast<unsigned char>(c));
    return out;
}

std::string utf8ToWindows1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        // decodeUtf8 moves on by one byte after a failure, so a cut-off E2 82 comes out as two
        // question marks.
        auto cp = decodeUtf8(text, pos);
        auto byte = cp ? windows1252Byte(*cp) : std::nullopt;
        out += byte.value_or('?');
    }
    return out;
}

} // namespace tesela::text
