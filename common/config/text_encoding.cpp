#include "common/config/text_encoding.h"

#include "platform/text/utf8.h"
#include "platform/text/windows1252.h"

namespace tesela::common {

namespace {

std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    auto unit = [&](std::size_t i) -> char16_t {
        auto a = static_cast<unsigned char>(bytes[i]);
        auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t cp = unit(i);
        if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < bytes.size()) {
            char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                cp = 0xFFFD;
            }
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;
        }
        text::appendUtf8(out, cp);
    }
    return out;
}

// A file that says it is UTF-8 may still carry bytes an older editor added in the code page
// (an "ñ" typed into a file saved with its byte-order mark). Each byte that starts no UTF-8
// character is read as the windows-1252 character it would be, so the text handed on is
// UTF-8 and the letter is kept.
std::string utf8KeepingStrayBytes(std::string_view bytes) {
    if (text::isValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t start = pos;
        if (text::decodeUtf8(bytes, pos))
            out.append(bytes.substr(start, pos - start));
        else
            text::appendWindows1252(out, static_cast<unsigned char>(bytes[start]));
    }
    return out;
}

} // namespace

std::string decodeTextFile(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return utf8KeepingStrayBytes(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE"))
        return utf16ToUtf8(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF"))
        return utf16ToUtf8(bytes.substr(2), true);
    if (text::isValidUtf8(bytes))
        return std::string(bytes);
    return text::windows1252ToUtf8(bytes);
}

} // namespace tesela::common
