/*
 * Checks amounts fenced with asterisks, so that no digit can be added at either end.
 */
#include "common/core/protected_amount.h"

#include <gtest/gtest.h>

using namespace tesela::common;

TEST(ProtectedAmount, FencesEveryGroupOfTheFigure) {
    struct Case {
        double amount;
        const char* text;
    };
    // The first group is padded with blanks to three places, then asterisks fill the left up to 25
    // characters: 1.000 takes 13 asterisks, two blanks, the figure and five more asterisks.
    for (auto c : {
             Case{1234567, "*********  1.234.567*****"}, Case{5, "*****************  5*****"},
             Case{1000, "*************  1.000*****"}, Case{250000, "*************250.000*****"},
             Case{123456789012.0, "*****123.456.789.012*****"},
             Case{0, "*****************  0*****"}, Case{1234.6, "*************  1.235*****"},
             Case{1234567890123.0, "*****  1.234.567.890.123*****"}, // wider: no digit lost
         }) {
        EXPECT_EQ(protectedAmount(c.amount), c.text) << c.amount;
        // The thirteen-digit amount outgrows 25 and takes 29.
        EXPECT_LE(protectedAmount(c.amount).size(), 30u);
    }
}
