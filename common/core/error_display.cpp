/*
 * Strips the engine's leading word and trims what remains, counting characters rather than bytes.
 */
#include "common/core/error_display.h"

#include "platform/text/utf8.h"

#include <cstddef>

namespace tesela::common {

namespace {

constexpr std::string_view kEnginePrefix = "ERROR";
constexpr std::size_t kShownCharacters = 251; // characters 6 to 256

// Byte length of the first `count` UTF-8 characters of `text`.
std::size_t bytesOfCharacters(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < count && pos < text.size(); ++n) {
        // Steps over the first byte of a character, then over its continuation bytes, so "ñ"
        // counts once though it takes two bytes.
        ++pos;
        while (pos < text.size() && text::isUtf8Continuation(text[pos]))
            ++pos;
    }
    return pos;
}

} // namespace

std::string errorDisplayText(std::string_view message) {
    // The match is case-sensitive, and what follows the word is kept as it is: "ERROR: x" becomes
    // ": x".
    if (!message.starts_with(kEnginePrefix))
        return std::string(message);
    std::string_view rest = message.substr(kEnginePrefix.size());
    return std::string(rest.substr(0, bytesOfCharacters(rest, kShownCharacters)));
}

} // namespace tesela::common
