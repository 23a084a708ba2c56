#pragma once
// A figure with decimals as a cell or a field holds it: "10,75" or "10.75".

#include <optional>
#include <string>
#include <string_view>

namespace tesela::text {

// The whole text as one finite figure: an optional sign, digits with "," or "." before the
// decimals, an optional exponent ("1,5e3"). Leading white space is passed over; anything else
// left over, an empty text, or a figure too large or too small for a double: nullopt. The
// same in every locale (a Chilean one, whose decimal mark is ",", included).
std::optional<double> parseDecimal(std::string_view text);

// A figure written with up to 15 significant digits, as printf's "%.15g" writes it but with
// `decimalMark` before the decimals, whatever the locale: 0.1 + 0.2 is "0.3", 1e20 "1e+20".
std::string decimalText(double value, char decimalMark = '.');

} // namespace tesela::text
