#pragma once
// An amount right-aligned by blanks to a printed width, for columns drawn as plain text.

#include <functional>
#include <string>
#include <string_view>

namespace tesela::common {

using TextWidth = std::function<int(std::string_view)>;

// The amount in the screens' format followed by four blanks, with blanks added in front until
// `textWidth` of the text reaches `width`. At most `width` blanks are added, so a width
// function that does not grow with blanks cannot hold the caller in a loop.
std::string amountPaddedToWidth(double amount, int width, const TextWidth& textWidth);

} // namespace tesela::common
