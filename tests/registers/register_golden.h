#pragma once
// Golden files of the registers' printed lists (tests/support/golden.h compares them).

#include "platform/report/job.h"
#include "tests/support/golden.h"

#include <filesystem>
#include <string>

namespace tesela::registers::testing {

inline std::filesystem::path goldenFile(const std::string& name) {
    return std::filesystem::path(TESELA_REGISTER_GOLDEN_DIR) / (name + ".txt");
}

inline ::testing::AssertionResult matchesGolden(const report::Job& job, const std::string& name) {
    return test_support::matchesGoldenFile(job, goldenFile(name));
}

} // namespace tesela::registers::testing
