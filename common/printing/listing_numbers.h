#pragma once
// The two conversions every printed line makes, with a short way for the usual case: a page
// position that is already a whole number of units, and an amount in whole pesos. Anything
// else takes the general rules (common/core), so the result is always theirs.

#include <string>

namespace tesela::common {

// A printing position rounded to whole units, as roundToWholeUnits does.
double wholeUnits(double value);

// An amount in the books' format "#,###,###,###,###" (zero blank), as formatNumber gives it.
std::string listingAmountText(double amount);

} // namespace tesela::common
