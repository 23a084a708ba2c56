/*
 * Checks the reading of figures with points for thousands and a comma for decimals, the reverse of
 * formatAmount. Text that does not fit the form gives nullopt, while blank text reads as zero.
 */
#include "common/core/number_format.h"
#include "common/core/number_parse.h"

#include <gtest/gtest.h>

using namespace tesela::common;

TEST(ParseChileanNumber, ReadsWhatTheFormatsWrite) {
    struct Case {
        const char* text;
        double expected;
    };
    // Exact comparison works here because fractions such as 0.25, 0.5 and 0.75 are exact in
    // binary.
    for (auto c : {Case{"1.234.567", 1234567}, Case{"-12", -12}, Case{"", 0}, Case{"   ", 0},
                   Case{"12,5", 12.5}, Case{"1234567", 1234567}, Case{" 1.234 ", 1234},
                   Case{"-1.234,75", -1234.75}, Case{"+7", 7}, Case{",25", 0.25}, Case{"0", 0},
                   Case{"-0", 0}, Case{"123.456.789.012", 123456789012.0}}) {
        auto value = parseChileanNumber(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.expected) << c.text;
    }
    for (double amount : {0.0, 1.0, -999.0, 1000.0, 1234567.0, -98765432101.0})
        EXPECT_EQ(parseChileanNumber(formatAmount(amount)), amount);
}

TEST(ParseChileanNumber, RefusesGarbageAndAmbiguousPoints) {
    // A point must have one to three digits before the first group and three in every later one.
    // "12.34" is therefore refused, not read as 12.34 or 1234.
    for (const char* text : {"abc", "12a", "-", "12.34", "1.2345", ".123", "1..234", "1.234.",
                             "1234.567", "1,2,3", "1,234.5", "--1", "1 234", "$100", "1e5"}) {
        EXPECT_EQ(parseChileanNumber(text), std::nullopt) << text;
    }
}
