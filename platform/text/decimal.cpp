/*
 * Converts between doubles and text with from_chars and to_chars, which ignore the locale; the
 * decimal mark is exchanged by hand before parsing and after writing.
 */
#include "platform/text/decimal.h"

#include "platform/text/trim.h"

#include <charconv>
#include <cmath>
#include <string>

namespace tesela::text {

std::optional<double> parseDecimal(std::string_view text) {
    const auto start = text.find_first_not_of(kAsciiWhitespace);
    std::string plain(text.substr(start == std::string_view::npos ? text.size() : start));
    // std::from_chars reads "-" but not "+"; a "+" may stand only before a digit or a point.
    if (plain.starts_with('+')) {
        plain.erase(0, 1);
        if (plain.starts_with('-') || plain.starts_with('+'))
            return std::nullopt;
    }
    // Both marks become a point, with no notion of thousands: "1.234,5" turns into "1.234.5",
    // where parsing stops at the second point and the text is refused.
    for (char& c : plain)
        if (c == ',')
            c = '.';
    if (plain.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // from_chars also accepts "inf" and "nan", so finiteness is checked separately.
    if (error != std::errc{} || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string decimalText(double value, char decimalMark) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char buffer[64];
    // Fifteen digits with sign, point and exponent fit easily in the buffer.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, error == std::errc{} ? end : buffer);
    for (char& c : text)
        if (c == '.')
            c = decimalMark;
    return text;
}

} // namespace tesela::text
