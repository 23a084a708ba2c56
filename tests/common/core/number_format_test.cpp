/*
 * Runs tables of value, pattern and expected text through formatNumber, then checks the shortcuts
 * for amounts and plain digits. Patterns use "," to group and "." for decimals, while the result
 * has them the other way round, as in "1.234,50". Rounding comes first, and both the sign and the
 * blank for zero depend on the rounded figure.
 */
#include "common/core/number_format.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tesela::common;

namespace {
// Shared by the two table tests; the pattern is only a view, so it must point at text that
// outlives the case, such as a constant or a literal.
struct Case {
    double value;
    std::string_view pattern;
    const char* expected;
};
} // namespace

TEST(FormatNumber, AmountsOnScreensAndInBooks) {
    for (auto c : {
             // For example, 1234.5 under "###,###" rounds to 1235 and is grouped as "1.235". With
             // -0.4 the rounded figure is 0, so the amount pattern shows "0" without a sign and
             // the listing pattern shows nothing.
             Case{1234567, kAmountFormat, "1.234.567"},
             Case{0, kAmountFormat, "0"},
             Case{0, kListingFormat, ""},
             Case{1234567, kListingFormat, "1.234.567"},
             Case{-1234567, kAmountFormat, "-1.234.567"},
             Case{-5, kListingFormat, "-5"},
             Case{999, kAmountFormat, "999"},
             Case{1000, kAmountFormat, "1.000"},
             Case{123456789012.0, kAmountFormat, "123.456.789.012"},
             Case{1e15, kAmountFormat, "1.000.000.000.000.000"},
             Case{1234567890123456.0, kAmountFormat, "1.234.567.890.123.456"},
             Case{0.5, kAmountFormat, "1"}, // halves away from zero
             Case{-0.5, kAmountFormat, "-1"},
             Case{2.5, kAmountFormat, "3"},
             Case{0.4, kAmountFormat, "0"},
             Case{-0.4, kAmountFormat, "0"}, // no sign on a figure shown as zero
             Case{-0.4, kListingFormat, ""},
             Case{0.4, kListingFormat, ""},
             Case{1234.5, "###,###", "1.235"},
             Case{1234, "####,###,###,###", "1.234"},
             Case{1234, "#0", "1234"}, // no "," no grouping
         }) {
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
    }
}

TEST(FormatNumber, DecimalsRequiredAndOptional) {
    for (auto c : {
             // 2.675 is stored slightly below that value, so rounding the stored binary figure
             // would give "2,67"; the expected "2,68" needs rounding on the decimal digits as
             // written. The optional pattern drops what is not needed: 0.25 loses its leading
             // zero, and 0.001 rounds to zero and leaves nothing, not even the comma. 1e20 is
             // beyond a 64-bit integer, so the whole part cannot pass through one.
             Case{1234.5, kOneDecimalFormat, "1.234,5"},
             Case{0, kOneDecimalFormat, "0,0"},
             Case{0.05, kOneDecimalFormat, "0,1"},
             Case{1234.5, kTwoDecimalsFormat, "1.234,50"},
             Case{2.675, kTwoDecimalsFormat, "2,68"}, // as written, though stored below
             Case{1.005, kTwoDecimalsFormat, "1,01"},
             Case{-1.005, kTwoDecimalsFormat, "-1,01"},
             Case{9.995, kTwoDecimalsFormat, "10,00"}, // carry into the whole part
             Case{999999.995, kTwoDecimalsFormat, "1.000.000,00"},
             Case{0.1 + 0.2, kTwoDecimalsFormat, "0,30"},
             Case{19.0, kThreeDecimalsFormat, "19,000"},
             Case{0.0004, kThreeDecimalsFormat, "0,000"},
             Case{0.0005, kThreeDecimalsFormat, "0,001"},
             Case{-0.0004, kThreeDecimalsFormat, "0,000"},
             Case{3.14159, kFourDecimalsFormat, "3,1416"},
             Case{1234.5, kUpToTwoDecimalsFormat, "1.234,5"},
             Case{1234, kUpToTwoDecimalsFormat, "1.234"},
             Case{0.25, kUpToTwoDecimalsFormat, ",25"},
             Case{0, kUpToTwoDecimalsFormat, ""},
             Case{0.001, kUpToTwoDecimalsFormat, ""},
             Case{1e-300, kTwoDecimalsFormat, "0,00"},
             Case{1e20, kAmountFormat, "100.000.000.000.000.000.000"},
         }) {
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
    }
}

TEST(FormatNumber, NonNumbersAndUnknownPatterns) {
    EXPECT_EQ(formatNumber(std::nan(""), kAmountFormat), "NAN");
    EXPECT_EQ(formatNumber(-INFINITY, kAmountFormat), "-INF");
    // An unknown pattern raises an exception and does not fall back to some default format.
    EXPECT_THROW(formatNumber(1, "#,##0 $"), std::invalid_argument);
    EXPECT_EQ(formatAmount(1234567), "1.234.567");
}

TEST(NumberFormat, WholeNumbersAsPlainDigits) {
    // 12.5 becomes "13", where rounding halves to even would give 12, and 99999999 stays without
    // grouping dots.
    const std::pair<double, const char*> cases[] = {
        {1234, "1234"}, {0, "0"}, {-5, "-5"}, {12.5, "13"}, {99999999, "99999999"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(wholeNumberText(number), text) << number;
}
