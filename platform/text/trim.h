#pragma once
// Blanks around a text. What counts as blank depends on where the text came from, and each
// caller keeps the set it always trimmed: a typed entry loses spaces and tabs, a cell of a sheet
// also line ends, a field list anything std::isspace takes.

#include <string_view>

namespace tesela::text {

inline constexpr std::string_view kSpaces = " ";
inline constexpr std::string_view kSpacesAndTabs = " \t";
inline constexpr std::string_view kSpacesTabsAndLineEnds = " \t\r\n";
// What std::isspace takes in the C locale.
inline constexpr std::string_view kAsciiWhitespace = " \t\n\v\f\r";

// The text without the characters of `blanks` at either end: a view into `text`.
std::string_view trimmed(std::string_view text, std::string_view blanks = kSpacesAndTabs);

// The text without the characters of `blanks` at its end: a view into `text`.
std::string_view trimmedRight(std::string_view text, std::string_view blanks = kSpacesAndTabs);

// The text without control characters and spaces (every byte up to ' ') at either end.
std::string_view trimmedOfControls(std::string_view text);

} // namespace tesela::text
