/*
 * Checks the state the program starts with and how it changes: the process month, the period code
 * and the user's transaction folder. The state is built from a fixed date instead of the clock, so
 * the expected values hold on any day. Refused changes must leave the earlier values in place.
 */
#include "common/config/program_state.h"
#include "common/core/user_error.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace tesela::common {
namespace {

TEST(ProgramState, StartsInTodaysMonthAsSupervisor) {
    ProgramState state(db::Date{2024, 2, 17});
    EXPECT_EQ(state.process.year(), 2024);
    EXPECT_EQ(state.process.month(), 2);
    EXPECT_EQ(state.process.firstDay(), (db::Date{2024, 2, 1}));
    // 2024 is a leap year, so February ends on the 29th.
    EXPECT_EQ(state.process.lastDay(), (db::Date{2024, 2, 29}));
    EXPECT_EQ(state.periodCode, "202402");
    EXPECT_EQ(state.userName, "SUPERVISOR");
    EXPECT_EQ(state.userType, "SUPERVISOR");
    EXPECT_EQ(state.paperMode, PaperMode::Blank);
    EXPECT_EQ(state.company, SelectedCompany{});
    EXPECT_FALSE(state.startupSucceeded);
}

TEST(ProgramState, ChangingTheProcessMonthMovesItsBoundsButNotThePeriodCode) {
    ProgramState state(db::Date{2024, 3, 5});
    state.setProcessPeriod(2023, 12);
    EXPECT_EQ(state.process.firstDay(), (db::Date{2023, 12, 1}));
    EXPECT_EQ(state.process.lastDay(), (db::Date{2023, 12, 31}));
    // The code still comes from the starting date, March 2024, not from the new process month.
    EXPECT_EQ(state.periodCode, "202403");
    EXPECT_THROW(state.setProcessPeriod(2024, 13), std::invalid_argument);
    EXPECT_THROW(state.setProcessPeriod(2024, 0), std::invalid_argument);
    EXPECT_EQ(state.process.month(), 12); // a refused change leaves the month as it was
}

TEST(ProgramState, PeriodCodeIsYearInFourAndMonthInTwo) {
    EXPECT_EQ(periodCodeOf(2024, 1), "202401");
    EXPECT_EQ(periodCodeOf(2024, 11), "202411");
    // A short year is filled with a blank, a short month with a zero: " 999" and "07".
    EXPECT_EQ(periodCodeOf(999, 7), " 99907");
}

TEST(ProgramState, ALoginMovesTheTransactionFolderToTheUsersOwn) {
    test_support::TempFolder root;
    std::filesystem::create_directory(root / "transacciones");
    ProgramState state(db::Date{2024, 1, 1});
    // The user's folder is built from dataRoot, so this must be set before the call.
    state.dataRoot = root.path();
    state.useTransactionFolderOf("CONTADOR1");
    EXPECT_EQ(state.transactionFolder, root / "transacciones" / "CONTADOR1");
    EXPECT_TRUE(std::filesystem::is_directory(state.transactionFolder));
    EXPECT_THROW(state.useTransactionFolderOf(".."), UserError);
    // The refused name threw before the folder was replaced.
    EXPECT_EQ(state.transactionFolder, root / "transacciones" / "CONTADOR1");
}

} // namespace
} // namespace tesela::common
