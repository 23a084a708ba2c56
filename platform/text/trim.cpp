/*
 * Cuts blanks off the ends of a text, either those the caller lists or every byte up to the space.
 * The results are views into the caller's text, which must outlive them.
 */
#include "platform/text/trim.h"

namespace tesela::text {

namespace {

bool isControlOrSpace(char c) {
    // Without the cast, UTF-8 bytes above 127 would be negative where char is signed and would
    // count as controls.
    return static_cast<unsigned char>(c) <= ' ';
}

} // namespace

std::string_view trimmed(std::string_view text, std::string_view blanks) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return text.substr(text.size());
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string_view trimmedRight(std::string_view text, std::string_view blanks) {
    const auto last = text.find_last_not_of(blanks);
    return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

std::string_view trimmedOfControls(std::string_view text) {
    while (!text.empty() && isControlOrSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isControlOrSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace tesela::text
