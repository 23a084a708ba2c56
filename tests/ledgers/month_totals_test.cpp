// The nine balance figures from the month columns, and the prefix roll-up of a line.
#include "ledgers/account_rollup.h"
#include "ledgers/month_totals.h"

#include <gtest/gtest.h>

using namespace tesela::ledgers;

namespace {

// Debe = 100 * month, Haber = 10 * month.
MonthColumns risingColumns() {
    // Debits and credits differ by a factor of ten, so a swapped column or a wrong month shows in
    // the sums.
    MonthColumns columns;
    for (int m = 1; m <= 12; ++m)
        columns.add(m, 100.0 * m, 10.0 * m);
    return columns;
}

TEST(MonthBalance, PreviousPeriodAndAccumulatedFigures) {
    struct Case {
        int month;
        BalanceFigures expected;
    };
    // Three groups of debits, credits and balance: before the month, in it, and up to its end. For
    // March the first is 100 + 200 = 300, the second 300 and the third 600. January has nothing
    // before it.
    const Case cases[] = {
        {1, {0, 0, 0, 100, 10, 90, 100, 10, 90}},
        {3, {300, 30, 270, 300, 30, 270, 600, 60, 540}},
        {12, {6600, 660, 5940, 1200, 120, 1080, 7800, 780, 7020}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("month " + std::to_string(c.month));
        EXPECT_EQ(monthBalance(risingColumns(), c.month), c.expected);
    }
    EXPECT_THROW(monthBalance(risingColumns(), 0), std::out_of_range);
    EXPECT_THROW(monthBalance(risingColumns(), 13), std::out_of_range);
}

TEST(MonthRangeBalance, SumsTheRangeAndKeepsTheLastMonthAsPeriod) {
    // March..May: debits 1200, credits 120; May alone 500 / 50.
    EXPECT_EQ(monthRangeBalance(risingColumns(), 3, 5),
              (BalanceFigures{1200, 120, 1080, 500, 50, 450, 1200, 120, 1080}));
    // One month: the same sums as that month's own columns.
    EXPECT_EQ(monthRangeBalance(risingColumns(), 7, 7),
              (BalanceFigures{700, 70, 630, 700, 70, 630, 700, 70, 630}));
    // A reversed range is an error and does not count as an empty sum.
    EXPECT_THROW(monthRangeBalance(risingColumns(), 5, 3), std::out_of_range);
}

TEST(RollUp, ALineCountsForEveryPrefixEndingBeforeADot) {
    struct Case {
        std::string code;
        std::vector<std::string_view> expected;
    };
    // The code is cut only at its dots, so 41 does not count towards 4, and an empty code counts
    // towards nothing.
    const Case cases[] = {
        {"2.01.003", {"2", "2.01", "2.01.003"}},
        {"5", {"5"}},
        {"41", {"41"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rollUpCodes(c.code), c.expected) << c.code;
}

TEST(RollUp, AParentMissingFromTheChartIsSkipped) {
    // The chart lacks 2.01, the level between the posted account and 2. The amounts must still
    // reach 2 past that gap.
    RolledUpTotals totals({"2", "2.01.003", "4"});
    totals.add({"2.01.003", 3, 500, 0});
    totals.add({"2.01.003", 4, 0, 20});
    totals.add({"9.01", 3, 7, 7}); // nothing of it in the chart
    ASSERT_NE(totals.find("2"), nullptr);
    EXPECT_EQ(totals.find("2")->debeOf(3), 500);
    EXPECT_EQ(totals.find("2")->haberOf(4), 20);
    EXPECT_EQ(*totals.find("2.01.003"), *totals.find("2"));
    EXPECT_EQ(totals.find("2.01"), nullptr);
    // An account of the chart without movements is still present, with empty columns.
    EXPECT_EQ(*totals.find("4"), MonthColumns{});
    // Neither 2.01 nor 9.01 was added by posting to it: the set of accounts stays as given.
    EXPECT_EQ(totals.all().size(), 3u);
}

} // namespace
