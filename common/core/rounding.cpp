#include "common/core/rounding.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <string>

namespace tesela::common {

namespace {

// Doubles from 2^53 on hold no fraction.
constexpr double kNoFractionFrom = 9007199254740992.0;

// True when the decimals (read from the first) say "move away from zero".
bool fractionMovesUp(std::string_view decimals) {
    for (char d : decimals) {
        if (d <= '3')
            return false;
        if (d >= '5')
            return true;
    }
    return false;
}

std::int64_t saturated(double value) {
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

} // namespace

std::int64_t roundToWholeUnits(double value) {
    if (std::isnan(value))
        return 0;
    double magnitude = std::fabs(value);
    if (magnitude >= kNoFractionFrom)
        return saturated(value);
    // Ten decimals of the written figure, not of the binary value: 2.45 is stored as
    // 2.4500000000000002 and must read "4500000000". The integer part comes from the same
    // text, since writing may carry into it (2.99999999999 -> "3.0000000000").
    std::string written = fmt::format("{:.10f}", magnitude);
    auto point = written.find('.');
    auto whole = static_cast<std::int64_t>(std::stoll(written.substr(0, point)));
    if (fractionMovesUp(std::string_view(written).substr(point + 1)))
        ++whole;
    return value < 0 ? -whole : whole;
}

double roundHalfEven(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= kNoFractionFrom)
        return value;
    double below = std::floor(value);
    double distance = value - below; // exact below 2^53
    double result;
    if (distance < 0.5)
        result = below;
    else if (distance > 0.5)
        result = below + 1.0;
    else
        result = std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
    return result == 0.0 ? 0.0 : result; // no negative zero in amounts
}

} // namespace tesela::common
