#pragma once
// The two ways amounts are rounded to whole units.

#include <cstdint>

namespace tesela::common {

// Digit-wise rounding used for printing positions, spreadsheet imports and exports and a few
// summaries. The fraction is written with ten decimals and read from the first: 0-3 keeps the
// integer part, 5-9 moves it one away from zero, 4 defers to the next decimal (all fours
// keep). So 2.45 -> 3, 2.44 -> 2, 2.4449 -> 3, 2.4444 -> 2, -2.5 -> -3, 0.49 -> 1.
// Values beyond the 64-bit range saturate; NaN gives 0.
std::int64_t roundToWholeUnits(double value);

// Nearest whole number with halves to the even neighbour, the rule for amounts typed into
// documents and derived from percentages: 100.5 -> 100, 101.5 -> 102, -2.5 -> -2.
double roundHalfEven(double value);

} // namespace tesela::common
