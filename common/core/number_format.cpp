/*
 * Writes numbers as text from patterns of "#", "0", "," and ".", with "." between thousands and
 * "," before the decimals whatever the locale. formatNumber parses the pattern, has fixedDigits
 * round the magnitude on its decimal digits, then pads, trims and groups the result and adds the
 * sign. The other public functions call it with a set pattern.
 */
#include "common/core/number_format.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace tesela::common {

namespace {

struct Pattern {
    bool grouping = false;
    int minWholeDigits = 0;
    int requiredDecimals = 0;
    int maxDecimals = 0;
};

bool isPlaceholder(char c) {
    return c == '#' || c == '0';
}

// A comma anywhere in the whole part turns grouping on; its position does not matter. "#,##0.0#"
// gives grouping, one required whole digit, one required decimal and at most two.
Pattern parsePattern(std::string_view text) {
    Pattern p;
    auto point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view decimals =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // Every placeholder from the first "0" on is a required digit.
    bool required = false;
    for (char c : whole) {
        if (c == ',') {
            p.grouping = true;
        } else if (isPlaceholder(c)) {
            required = required || c == '0';
            if (required)
                ++p.minWholeDigits;
        } else {
            throw std::invalid_argument("formato numérico no soportado: " + std::string(text));
        }
    }
    for (char c : decimals) {
        if (c == '.') // later points are ignored
            continue;
        if (!isPlaceholder(c))
            throw std::invalid_argument("formato numérico no soportado: " + std::string(text));
        ++p.maxDecimals;
        // A "0" also makes the placeholders before it required: ".#0" requires two decimals.
        if (c == '0')
            p.requiredDecimals = p.maxDecimals;
    }
    return p;
}

// Whole and decimal digits of a non-negative value rounded half away from zero.
struct FixedDigits {
    std::string whole;    // without leading zeros; empty for less than one
    std::string decimals; // exactly the requested count
};

// The shortest text that reads back as the same double, as digits and a point position:
// value = 0.<digits> x 10^pointAt.
struct DecimalText {
    std::string digits;
    int pointAt = 0;
};

// Rounding works on this text and not on the binary value, which for 1.005 lies slightly below it.
// 0.05 becomes digits "5" with pointAt -1.
DecimalText shortestDecimal(double magnitude) {
    std::string text = fmt::format("{}", magnitude);
    int exponent = 0;
    if (auto e = text.find_first_of("eE"); e != std::string::npos) {
        exponent = std::stoi(text.substr(e + 1));
        text.resize(e);
    }
    DecimalText out;
    auto point = text.find('.');
    out.pointAt = static_cast<int>(point == std::string::npos ? text.size() : point) + exponent;
    for (char c : text)
        if (c != '.')
            out.digits.push_back(c);
    auto firstSignificant = out.digits.find_first_not_of('0');
    // Zero has no significant digit and is returned as empty digits, which fixedDigits tests for.
    if (firstSignificant == std::string::npos)
        return {};
    out.digits.erase(0, firstSignificant);
    out.pointAt -= static_cast<int>(firstSignificant);
    return out;
}

FixedDigits fixedDigits(double magnitude, int decimals) {
    DecimalText d = shortestDecimal(magnitude);
    FixedDigits out{"", std::string(static_cast<std::size_t>(decimals), '0')};
    // Number of significant digits that survive. For 1.005 with two decimals it is 1 + 2 = 3:
    // "100" is kept and the next digit, 5, rounds it up to "101", giving 1 and "01". A negative
    // count means the value is too small to round up to the last place.
    int keep = d.pointAt + decimals;
    if (d.digits.empty() || keep < 0)
        return out;
    auto keepSize = static_cast<std::size_t>(keep);
    bool roundUp = keepSize < d.digits.size() && d.digits[keepSize] >= '5';
    std::string kept = d.digits.substr(0, std::min(keepSize, d.digits.size()));
    kept.resize(keepSize, '0');
    int pointAt = d.pointAt;
    if (roundUp) {
        auto i = kept.size();
        // Carries through trailing nines. When all of them turn over, a new leading 1 moves the
        // point: 9.995 with two decimals keeps "999", which becomes "1000" with pointAt 2, so 10
        // and "00". An empty kept takes the same path, so 0.005 gives "01".
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0) {
            kept.insert(kept.begin(), '1');
            ++pointAt;
        } else {
            ++kept[i - 1];
        }
    }
    if (pointAt <= 0) {
        out.decimals = std::string(static_cast<std::size_t>(-pointAt), '0') + kept;
    } else {
        out.whole = kept.substr(0, static_cast<std::size_t>(pointAt));
        out.decimals = kept.substr(static_cast<std::size_t>(pointAt));
        out.whole.erase(0, std::min(out.whole.find_first_not_of('0'), out.whole.size()));
    }
    return out;
}

// Expects digits without a sign. A point goes in wherever the digits left are a multiple of three:
// "1234567" becomes "1.234.567".
std::string grouped(const std::string& digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out.push_back('.');
        out.push_back(digits[i]);
    }
    return out;
}

bool allZeros(const std::string& digits) {
    return digits.find_first_not_of('0') == std::string::npos;
}

} // namespace

std::string formatNumber(double value, std::string_view patternText) {
    // Parsed before the NaN and infinity tests, so an unsupported pattern throws whatever the
    // value.
    Pattern pattern = parsePattern(patternText);
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";

    FixedDigits digits = fixedDigits(std::fabs(value), pattern.maxDecimals);
    // Tested after rounding, so -0.004 with two decimals is written without a minus sign.
    bool showsZero = allZeros(digits.whole) && allZeros(digits.decimals);

    std::string whole = digits.whole;
    // With no "0" in the whole part nothing is padded, and 0.5 under "#.#" gives ",5".
    if (static_cast<int>(whole.size()) < pattern.minWholeDigits)
        whole.insert(0, static_cast<std::size_t>(pattern.minWholeDigits) - whole.size(), '0');
    std::string decimals = digits.decimals;
    // Drops trailing zeros only down to the required decimals: 1.5 under "0.0##" gives "1,5", and
    // 2 gives "2,0".
    while (static_cast<int>(decimals.size()) > pattern.requiredDecimals && decimals.back() == '0')
        decimals.pop_back();

    std::string out;
    if (value < 0 && !showsZero)
        out.push_back('-');
    out += pattern.grouping ? grouped(whole) : whole;
    if (!decimals.empty()) {
        out.push_back(',');
        out += decimals;
    }
    return out;
}

std::string formatAmount(double amount) {
    return formatNumber(amount, kAmountFormat);
}

// Rounds half away from zero without grouping: 2.5 gives "3", -2.5 gives "-3" and 1234 gives
// "1234".
std::string wholeNumberText(double number) {
    return formatNumber(number, "0");
}

} // namespace tesela::common
