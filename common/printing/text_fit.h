#pragma once
// Cutting text to a printed width, by whole characters of UTF-8 text.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tesela::common {

using MeasureText = std::function<double(std::string_view)>;

// The text shortened from the right until its width + 0.2 is less than `width`.
std::string fitToWidth(std::string_view text, double width, const MeasureText& measure);
// The same as a length in bytes, for drawing the text's start without a copy.
std::size_t fittedLength(std::string_view text, double width, const MeasureText& measure);

// Where to break a text that must fit in `width`: text.size() when all of it fits;
// otherwise the position of the last blank before the first character that no longer fits,
// or, with no blank there, that character's position (at least one character, so a caller
// that prints piece by piece always moves on).
std::size_t breakPosition(std::string_view text, double width, const MeasureText& measure);

} // namespace tesela::common
