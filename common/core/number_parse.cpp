/*
 * Checks the text by its own rules, rebuilds it as bare digits with "." for the decimals, and only
 * then converts it, so the locale plays no part. Points are accepted only in the whole part, and
 * the conversion must use up the rebuilt text.
 */
#include "common/core/number_parse.h"

#include "platform/text/trim.h"

#include <charconv>
#include <string>

namespace tesela::common {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whole part with optional thousands points: "1234" or "1.234.567". Appends its digits.
bool readWholePart(std::string_view whole, std::string& digits) {
    bool grouped = whole.find('.') != std::string_view::npos;
    std::size_t groupLength = 0;
    bool firstGroup = true;
    for (char c : whole) {
        if (isDigit(c)) {
            digits.push_back(c);
            ++groupLength;
            // The first group may be one to three digits long, so "1234.567" is refused at the
            // "4".
            if (grouped && firstGroup && groupLength > 3)
                return false;
        } else if (c == '.') {
            // A point must close a group: ".5" and "1.23.456" stop here.
            if (groupLength == 0 || (!firstGroup && groupLength != 3))
                return false;
            firstGroup = false;
            groupLength = 0;
        } else {
            return false;
        }
    }
    // No point follows the last group, so its length is checked here; "1.23" fails.
    return !grouped || groupLength == 3;
}

bool allDigits(std::string_view text) {
    for (char c : text)
        if (!isDigit(c))
            return false;
    return true;
}

} // namespace

std::optional<double> parseChileanNumber(std::string_view text) {
    text = text::trimmed(text);
    if (text.empty())
        return 0.0;
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    auto comma = text.find(',');
    std::string_view whole = text.substr(0, comma);
    std::string_view decimals =
        comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);

    std::string plain;
    if (!readWholePart(whole, plain) || !allDigits(decimals))
        return std::nullopt;
    // A lone sign or "," is refused, unlike blank text, which counts as 0. Digits on one side are
    // enough: ",5" and "5," both pass.
    if (plain.empty() && decimals.empty())
        return std::nullopt;
    if (!decimals.empty())
        plain.append(".").append(decimals);

    double value = 0.0;
    auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    // Keeps "-0" from returning a negative zero.
    if (value == 0.0)
        return 0.0;
    return negative ? -value : value;
}

} // namespace tesela::common
