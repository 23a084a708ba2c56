#pragma once
// UTF-8, the encoding of every text the program keeps.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tesela::text {

// Appends the UTF-8 bytes of `codePoint`. A surrogate or a value past U+10FFFF, which UTF-8
// cannot hold, is written as U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

// Reads the character starting at `pos` and moves `pos` past it. A malformed sequence (a stray
// or missing continuation byte, an overlong form, a surrogate, a value past U+10FFFF, a cut
// end) gives nullopt and moves `pos` one byte on, so a caller can go on after it.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos);

// Whether every byte belongs to a well-formed UTF-8 character.
bool isValidUtf8(std::string_view bytes);

// Whether the byte continues the character before it (10xxxxxx).
constexpr bool isUtf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The characters of a UTF-8 text: its bytes that start one.
std::size_t characterCount(std::string_view utf8);

} // namespace tesela::text
