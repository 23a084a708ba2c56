// The legal rate of fee-receipt withholding by year, and whether a company's rate differs.
#include "store/parameters/withholding_rates.h"

#include <gtest/gtest.h>
#include <string>

namespace tesela::store {
namespace {

TEST(LegalWithholdingRate, RisesEachYearFrom2019To2028) {
    // The rate is flat at both ends: 2015 gives the same "10" as 2019, and 2040 keeps the "17" of
    // 2028. Rates are compared as text, so the decimal comma is part of the expected result.
    const std::pair<int, std::string> cases[] = {
        {2015, "10"},    {2019, "10"}, {2020, "10,75"}, {2021, "11,5"},
        {2022, "12,25"}, {2023, "13"}, {2024, "13,75"}, {2025, "14,5"},
        {2026, "15,25"}, {2027, "16"}, {2028, "17"},    {2040, "17"},
    };
    for (const auto& [year, rate] : cases)
        EXPECT_EQ(legalWithholdingRate(year), rate) << year;
}

TEST(LegalWithholdingRate, ACompanyRateDiffersOnlyWhenItSaysAnotherNumber) {
    // Numbers are compared, not text: "14,5", "14.5" and " 14,50 " equal the 2025 rate. Text
    // without a number, such as "catorce", counts as differing.
    const std::tuple<std::string, int, bool> cases[] = {
        {"14,5", 2025, false}, {"14.5", 2025, false},   {" 14,50 ", 2025, false},
        {"13,75", 2025, true}, {"10,75", 2020, false},  {"17", 2031, false},
        {"", 2025, true},      {"catorce", 2025, true},
    };
    for (const auto& [rate, year, differs] : cases)
        EXPECT_EQ(differsFromLegalWithholdingRate(rate, year), differs) << rate << " " << year;
}

} // namespace
} // namespace tesela::store
