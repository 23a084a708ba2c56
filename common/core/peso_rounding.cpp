#include "common/core/peso_rounding.h"

#include <charconv>
#include <cmath>
#include <string>

namespace tesela::common {

namespace {

// Beyond this many decimals a product no longer fits the 128-bit mantissa safely; such
// factors (a price of 1e-30 pesos) are rounded through long double instead.
constexpr int kMaxScale = 24;

__int128 powerOfTen(int exponent) {
    __int128 p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

int digitCount(__int128 value) {
    if (value < 0)
        value = -value;
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

double roundScaled(__int128 mantissa, int scale) {
    const bool negative = mantissa < 0;
    const __int128 magnitude = negative ? -mantissa : mantissa;
    const __int128 unit = powerOfTen(scale);
    __int128 whole = magnitude / unit;
    if (2 * (magnitude % unit) >= unit)
        ++whole;
    const double result = static_cast<double>(whole);
    return negative ? -result : result;
}

} // namespace

std::optional<ExactDecimal> ExactDecimal::fromText(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    ExactDecimal d;
    bool point = false;
    int digits = 0;
    for (char c : text) {
        if (c == ',' || c == '.') {
            if (point)
                return std::nullopt;
            point = true;
            continue;
        }
        if (c < '0' || c > '9' || ++digits > 30)
            return std::nullopt;
        d.mantissa = d.mantissa * 10 + (c - '0');
        if (point)
            ++d.scale;
    }
    if (digits == 0)
        return std::nullopt;
    if (negative)
        d.mantissa = -d.mantissa;
    return d;
}

ExactDecimal ExactDecimal::fromDouble(double value) {
    if (!std::isfinite(value))
        return {};
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    if (written.ec != std::errc{})
        return {};
    // Keep at most kMaxScale decimals and 30 digits in all; what is beyond is far below a
    // centavo for any amount the program handles.
    const auto point = text.find('.');
    if (point != std::string_view::npos &&
        text.size() - point - 1 > static_cast<std::size_t>(kMaxScale))
        text = text.substr(0, point + 1 + kMaxScale);
    if (auto exact = fromText(text))
        return *exact;
    const double clamped = std::fmax(-1e36, std::fmin(1e36, std::round(value)));
    return {static_cast<__int128>(clamped), 0};
}

double roundedProduct(const ExactDecimal& a, const ExactDecimal& b) {
    // 36 digits stay inside the 128-bit mantissa; larger products are far beyond any peso amount
    // and are rounded through long double.
    if (a.scale + b.scale > 2 * kMaxScale || digitCount(a.mantissa) + digitCount(b.mantissa) > 36) {
        const long double product = static_cast<long double>(a.mantissa) *
                                    static_cast<long double>(b.mantissa) /
                                    std::pow(10.0L, a.scale + b.scale);
        return static_cast<double>(std::round(product));
    }
    return roundScaled(a.mantissa * b.mantissa, a.scale + b.scale);
}

double percentOf(double amount, const ExactDecimal& percent) {
    ExactDecimal hundredth = percent;
    hundredth.scale += 2;
    return roundedProduct(ExactDecimal::fromDouble(amount), hundredth);
}

double lineTotal(double quantity, double unitPrice) {
    return roundedProduct(ExactDecimal::fromDouble(quantity), ExactDecimal::fromDouble(unitPrice));
}

double wholePesos(double amount) {
    return roundedProduct(ExactDecimal::fromDouble(amount), ExactDecimal{1, 0});
}

} // namespace tesela::common
