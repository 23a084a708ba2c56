/*
 * Checks two ways of rounding to whole units that differ on purpose. roundToWholeUnits reads the
 * decimals one by one from the first, while roundHalfEven sends exact halves to the even
 * neighbour.
 */
#include "common/core/rounding.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace tesela::common;

TEST(RoundToWholeUnits, ReadsTheDecimalsFromTheFirst) {
    struct Case {
        double value;
        std::int64_t expected;
    };
    // A first decimal of 5 or more moves away from zero, 3 or less keeps the whole part, and 4
    // leaves the decision to the next decimal. So 2.45 gives 3, where rounding to the nearest
    // gives 2, and 1234567.4449999 passes three fours and moves at the 9.
    for (auto c : {
             Case{2.45, 3}, // stored as 2.4500000000000002: read as written
             Case{2.44, 2},
             Case{2.4449, 3}, // 4, 4, 4 defer; 9 moves
             Case{2.4444, 2}, // fours to the end keep
             Case{2.35, 2},   // stored as 2.35000000000000009: 3 keeps
             Case{0.49, 1},
             Case{0.44, 0},
             Case{0.5, 1},
             Case{-0.5, -1},
             Case{-2.5, -3},
             Case{-2.44, -2},
             Case{7.0, 7},
             Case{0.0, 0},
             Case{2.00000000004, 2}, // beyond the tenth decimal nothing counts
             Case{2.99999999999, 3}, // written "3.0000000000": the carry is kept
             Case{1234567.4449999, 1234568},
             Case{0.4444444444, 0},
         }) {
        EXPECT_EQ(roundToWholeUnits(c.value), c.expected) << c.value;
    }
}

TEST(RoundToWholeUnits, HugeAndNonNumbersDoNotOverflow) {
    EXPECT_EQ(roundToWholeUnits(1e15 + 0.5), 1000000000000001);
    // Values beyond the 64-bit range stop at its ends, since converting them directly is undefined
    // behaviour.
    EXPECT_EQ(roundToWholeUnits(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(roundToWholeUnits(-1e300), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(roundToWholeUnits(std::nan("")), 0);
}

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        double expected;
    };
    // 100.5 goes down and 101.5 up, both to an even number. 19 * 1.19 is 22.61, no tie, and goes
    // to 23.
    for (auto c : {Case{100.5, 100}, Case{101.5, 102}, Case{-2.5, -2}, Case{-3.5, -4}, Case{0.5, 0},
                   Case{1.5, 2}, Case{2.4999, 2}, Case{2.5001, 3}, Case{-0.4, 0},
                   Case{19.0 * 1.19, 23}, Case{1234567.0, 1234567}}) {
        EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
    }
    // Negative zero compares equal to 0, so the table cannot see it; just the sign bit shows it.
    EXPECT_FALSE(std::signbit(roundHalfEven(-0.4)));
}
