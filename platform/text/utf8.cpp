/*
 * Turns code points into UTF-8 bytes and back, one character at a time. decodeUtf8 holds the
 * checks for malformed input, and isValidUtf8 is a loop over it that stops at the first failure.
 * Nothing is kept between calls: the caller's `pos` carries the place in the text.
 */
#include "platform/text/utf8.h"

namespace tesela::text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isSurrogate(char32_t codePoint) {
    return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

void appendByte(std::string& out, char32_t bits) {
    out += static_cast<char>(bits);
}

} // namespace

void appendUtf8(std::string& out, char32_t codePoint) {
    if (isSurrogate(codePoint) || codePoint > 0x10FFFF)
        codePoint = kReplacement;
    if (codePoint < 0x80) {
        appendByte(out, codePoint);
    } else if (codePoint < 0x800) {
        appendByte(out, 0xC0 | (codePoint >> 6));
        appendByte(out, 0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // U+20AC takes this branch: 0x20AC >> 12 is 2, giving 0xE2, then the two groups of six
        // bits give 0x82 and 0xAC.
        appendByte(out, 0xE0 | (codePoint >> 12));
        appendByte(out, 0x80 | ((codePoint >> 6) & 0x3F));
        appendByte(out, 0x80 | (codePoint & 0x3F));
    } else {
        appendByte(out, 0xF0 | (codePoint >> 18));
        appendByte(out, 0x80 | ((codePoint >> 12) & 0x3F));
        appendByte(out, 0x80 | ((codePoint >> 6) & 0x3F));
        appendByte(out, 0x80 | (codePoint & 0x3F));
    }
}

// `pos` must be below text.size(): the lead byte is read unchecked.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        ++pos;
        return std::nullopt;
    }
    if (pos + length > text.size()) {
        ++pos;
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return std::nullopt;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Two-byte forms need no check, as leads 0xC0 and 0xC1 were refused above. The bytes E0 80 80
    // decode to 0, under 0x800, and are refused here.
    const bool overlong =
        (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    if (overlong || codePoint > 0x10FFFF || isSurrogate(codePoint)) {
        ++pos;
        return std::nullopt;
    }
    pos += length;
    return codePoint;
}

// A malformed text is counted too, by its bytes that are not continuations, without an error.
std::size_t characterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char byte : utf8)
        if (!isUtf8Continuation(byte))
            ++count;
    return count;
}

bool isValidUtf8(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size())
        if (!decodeUtf8(bytes, pos))
            return false;
    return true;
}

} // namespace tesela::text
