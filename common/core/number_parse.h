#pragma once
// Reading back a number written the Chilean way.

#include <optional>
#include <string_view>

namespace tesela::common {

// "1.234.567" -> 1234567, "-12" -> -12, "12,5" -> 12.5, "" (or blanks) -> 0. Points must group
// whole thousands ("12.34" is refused rather than read as 1234 or 12.34, since either could be
// a wrong amount); at most one ","; an optional leading "-" or "+". Anything else: nullopt.
std::optional<double> parseChileanNumber(std::string_view text);

} // namespace tesela::common
