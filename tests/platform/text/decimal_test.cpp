/*
 * Checks reading and writing of decimal figures. parseDecimal takes "," or "." as the mark and
 * gives a number only if the whole text is one figure, while decimalText writes up to fifteen
 * significant digits with the mark it is given. What is written must be readable again, and
 * neither direction may depend on the locale of the process.
 */
#include "platform/text/decimal.h"

#include <clocale>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>

namespace tesela::text {
namespace {

// An empty value means that the text must be refused.
struct DecimalCase {
    std::string_view text;
    std::optional<double> value;
};

// One mark at most is accepted, so "1.234,5" is not read as a grouped thousand. Figures too large
// or too small for a double are refused instead of becoming infinity or zero.
const DecimalCase kCases[] = {
    {"19", 19.0},
    {"10,75", 10.75},
    {"10.75", 10.75},
    {"-0,5", -0.5},
    {"+3", 3.0},
    {",5", 0.5},
    {"5,", 5.0},
    {"1,5e3", 1500.0},
    {"2E-2", 0.02},
    {"\n\t 7", 7.0}, // leading white space is passed over
    {"", std::nullopt},
    {" ", std::nullopt},
    {"-", std::nullopt},
    {"+-3", std::nullopt},
    {"++3", std::nullopt},
    {"7 ", std::nullopt}, // trailing blanks are the caller's to trim
    {"1.234,5", std::nullopt},
    {"1,2,3", std::nullopt},
    {"12abc", std::nullopt},
    {"1e999", std::nullopt},
    {"1e-999", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
};

TEST(Decimal, ReadsTheWholeTextAsOneFigure) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        EXPECT_EQ(parseDecimal(c.text), c.value);
    }
}

// Fifteen digits hide binary noise: 0.1 + 0.2 is 0.30000000000000004 and is written "0.3".
TEST(Decimal, WritesFifteenSignificantDigits) {
    const struct {
        double value;
        char mark;
        std::string_view text;
    } cases[] = {
        {19.0, ',', "19"},
        {10.75, ',', "10,75"},
        {0.1 + 0.2, '.', "0.3"},
        {-0.000012, ',', "-1,2e-05"},
        {1e20, '.', "1e+20"},
        {123456789012345.0, ',', "123456789012345"},
        {1234567890123456.0, '.', "1.23456789012346e+15"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decimalText(c.value, c.mark), c.text);
        // Only readability is checked, since rounding may change the value: 1234567890123456 comes
        // back as 1234567890123460.
        EXPECT_EQ(parseDecimal(decimalText(c.value, c.mark)).has_value(), true);
    }
}

// A locale whose decimal mark is "," must not change what is read (Qt takes the system's
// locale at start-up).
TEST(Decimal, SameUnderAnyLocale) {
    // setlocale returns null for a locale that is not installed, so the first one present is used.
    const char* names[] = {"es_CL.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"};
    const char* chosen = nullptr;
    for (const char* name : names)
        if ((chosen = std::setlocale(LC_NUMERIC, name)) != nullptr)
            break;
    if (chosen == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    EXPECT_EQ(parseDecimal("10.75"), 10.75);
    EXPECT_EQ(parseDecimal("10,75"), 10.75);
    EXPECT_EQ(decimalText(10.75), "10.75");
    // The locale belongs to the whole process; left in place it would reach the tests that run
    // afterwards. The checks above are EXPECT, so a failure still gets here.
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace
} // namespace tesela::text
