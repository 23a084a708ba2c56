#include "common/core/amount_padding.h"

#include <gtest/gtest.h>

using namespace tesela::common;

TEST(AmountPaddedToWidth, AddsBlanksInFrontUntilTheWidthIsReached) {
    // One character, five pixels.
    auto fixedPitch = [](std::string_view text) {
        return static_cast<int>(text.size()) * 5;
    };
    EXPECT_EQ(amountPaddedToWidth(1234567, 75, fixedPitch), "  1.234.567    ");
    EXPECT_EQ(amountPaddedToWidth(0, 30, fixedPitch), " 0    ");
    // Already wider than asked: nothing is added.
    EXPECT_EQ(amountPaddedToWidth(1234567, 10, fixedPitch), "1.234.567    ");
    // A width that is not a multiple of a blank ends at or just past it.
    EXPECT_EQ(fixedPitch(amountPaddedToWidth(5, 42, fixedPitch)), 45);
}

TEST(AmountPaddedToWidth, StopsWhenBlanksDoNotWiden) {
    auto blanksHaveNoWidth = [](std::string_view text) {
        return static_cast<int>(text.size() - text.find_first_not_of(' ')) * 5;
    };
    std::string text = amountPaddedToWidth(12, 200, blanksHaveNoWidth);
    EXPECT_EQ(text, std::string(200, ' ') + "12    ");
}
