#pragma once
// Rates and factors are kept as the text the user typed, with "," or "." before the decimals
// (whichever the user's regional settings used when the value was typed).

#include <optional>
#include <string_view>

namespace tesela::store {

// "19" -> 19, "10,75" and "10.75" -> 10.75, " 20,5 " -> 20.5. Digits with at most one decimal
// separator and at least one digit; no sign and no thousands grouping (a percentage or a
// factor never needs them, and "1.234" would be ambiguous). Anything else: nullopt.
std::optional<double> parseDecimalText(std::string_view text);

} // namespace tesela::store
