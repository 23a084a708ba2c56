/*
 * Runs parseDecimalText over a table of texts: a comma or a point marks the decimals, blanks
 * around the number are dropped, and a text that is not wholly a plain number gives no value.
 */
#include "store/parameters/decimal_text.h"

#include <gtest/gtest.h>

namespace tesela::store {
namespace {

struct DecimalCase {
    const char* text;
    std::optional<double> expected;
};

class DecimalTextTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalTextTest, ReadsRatesTypedWithEitherSeparator) {
    const auto& c = GetParam();
    const auto parsed = parseDecimalText(c.text);
    // Asserted, not expected, because the dereference below needs both sides to hold a value.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
    if (c.expected) {
        EXPECT_DOUBLE_EQ(*parsed, *c.expected) << c.text;
    }
}

// "1.234,5" is refused: a thousands separator is never guessed at.
INSTANTIATE_TEST_SUITE_P(
    Rates, DecimalTextTest,
    ::testing::Values(DecimalCase{"19", 19.0}, DecimalCase{"10,75", 10.75},
                      DecimalCase{"10.75", 10.75}, DecimalCase{" 20,5 ", 20.5},
                      DecimalCase{",5", 0.5}, DecimalCase{"0", 0.0}, DecimalCase{"", std::nullopt},
                      DecimalCase{"   ", std::nullopt}, DecimalCase{"abc", std::nullopt},
                      DecimalCase{"19%", std::nullopt}, DecimalCase{"1.234,5", std::nullopt},
                      DecimalCase{"10,7,5", std::nullopt}, DecimalCase{"-19", std::nullopt},
                      DecimalCase{",", std::nullopt}, DecimalCase{"1e2", std::nullopt}));

} // namespace
} // namespace tesela::store
