#pragma once
// Golden files of the ledgers' prints, in golden/ (tests/support/golden.h compares them), and
// the texts of a recorded job.

#include "platform/report/job.h"
#include "tests/support/golden.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tesela::ledgers::testing {

inline ::testing::AssertionResult matchesGolden(const report::Job& job, const std::string& name) {
    return test_support::matchesGoldenFile(job, std::filesystem::path(TESELA_LEDGER_GOLDEN_DIR) /
                                                    (name + ".txt"));
}

using test_support::allTexts;
using test_support::countOf;
using test_support::countStartingWith;

} // namespace tesela::ledgers::testing
