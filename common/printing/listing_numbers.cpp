#include "common/printing/listing_numbers.h"

#include "common/core/number_format.h"
#include "common/core/rounding.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace tesela::common {

namespace {

// Whole numbers below this are written by the general rules as their plain digits (no
// exponent, no rounding), and are held exactly by a double.
constexpr double kPlainDigitsBelow = 1e15;

bool isPlainWhole(double value) {
    return std::fabs(value) < kPlainDigitsBelow && value == std::trunc(value);
}

} // namespace

double wholeUnits(double value) {
    if (isPlainWhole(value))
        return static_cast<double>(static_cast<std::int64_t>(value)); // -0 becomes 0 too
    return static_cast<double>(roundToWholeUnits(value));
}

std::string listingAmountText(double amount) {
    if (!isPlainWhole(amount))
        return formatNumber(amount, kListingFormat);
    const std::int64_t whole = static_cast<std::int64_t>(amount);
    if (whole == 0)
        return {};
    std::array<char, 20> digits{};
    const auto end =
        std::to_chars(digits.data(), digits.data() + digits.size(), whole < 0 ? -whole : whole).ptr;
    const auto count = static_cast<std::size_t>(end - digits.data());
    std::string text;
    text.reserve(count + count / 3 + 1);
    if (whole < 0)
        text.push_back('-');
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0)
            text.push_back('.');
        text.push_back(digits[i]);
    }
    return text;
}

} // namespace tesela::common
