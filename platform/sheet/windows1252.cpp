/*
 * Converts between UTF-8 and Windows-1252 and checks whether bytes are UTF-8. Both directions
 * share one table for bytes 0x80 to 0x9F; outside it a byte equals its code point. One strict
 * decoder serves the check and the conversion to single bytes, so both agree on what is malformed.
 * Reading Windows-1252 cannot fail, while writing it puts "?" for whatever has no byte.
 */
#include "platform/sheet/windows1252.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tesela::sheet {

namespace {

// Code points of bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are enough for the callers here, as the table's largest entry is 0x2122; anything
// above 0xFFFF would need a fourth. For example 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 character at `pos`; nullopt (and one byte consumed) when malformed.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos) {
    // Needs pos below text.size(); both callers loop on that condition.
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length = 0;
    char32_t cp = 0;
    // 0xC0 and 0xC1 are not accepted as leads: they could only begin a two-byte form of an ASCII
    // character. That is why the overlong test below covers just lengths 3 and 4.
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++pos;
        return std::nullopt;
    }
    if (pos + static_cast<std::size_t>(length) > text.size()) {
        ++pos;
        return std::nullopt;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        // Only the lead is consumed, so a good character after it is not lost: E2 41 42 yields one
        // failure and then "A" and "B".
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return std::nullopt;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    // Surrogates are refused too: ED A0 80 has the right shape but gives 0xD800, which is not a
    // character.
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return std::nullopt;
    }
    pos += static_cast<std::size_t>(length);
    return cp;
}

std::optional<char> windows1252Byte(char32_t cp) {
    // Code points 0x80 to 0x9F must go through the table, since most of those bytes mean something
    // else. 0x81 is listed and maps to itself; 0x80 is not listed and gives nullopt.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

} // namespace

bool isValidUtf8(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size())
        if (!decodeUtf8(bytes, pos))
            return false;
    return true;
}

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        // Where char is signed, byte 0x80 would be negative and miss the table range without this
        // cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte <= 0x9F)
            appendUtf8(out, kHighControls[byte - 0x80]);
        else
            appendUtf8(out, byte);
    }
    return out;
}

std::string utf8ToWindows1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto cp = decodeUtf8(text, pos);
        auto byte = cp ? windows1252Byte(*cp) : std::nullopt;
        out += byte.value_or('?');
    }
    return out;
}

} // namespace tesela::sheet
