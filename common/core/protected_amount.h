#pragma once
// The figure printed on a cheque, fenced with asterisks so nothing can be written in front of
// or between its groups.

#include <string>

namespace tesela::common {

// The whole pesos (rounded half away from zero) written in twelve places and cut into groups of
// three: "*****", then "****" for each blank group or the group and "." for the others, the last
// group closed by "*****"; at most 30 characters. 1234567 -> "*********  1.234.567*****".
// A figure wider than twelve places (up to fifteen) gets more groups, so no digit is lost.
std::string protectedAmount(double amount);

} // namespace tesela::common
