#pragma once
// A figure with decimals as a cell or a field holds it: "10,75" or "10.75".

#include <optional>
#include <string_view>

namespace tesela::text {

// The whole text as one finite figure: an optional sign, digits with "," or "." before the
// decimals, an optional exponent ("1,5e3"). Leading white space is passed over; anything else
// left over, an empty text, or a figure too large or too small for a double: nullopt. The
// same in every locale (a Chilean one, whose decimal mark is ",", included).
std::optional<double> parseDecimal(std::string_view text);

} // namespace tesela::text
