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

// Every text run of the job, page by page, in drawing order.
inline std::vector<std::string> allTexts(const report::Job& job) {
    std::vector<std::string> texts;
    for (const report::Page& page : job.pages)
        for (const report::TextRun& run : page.texts())
            texts.push_back(run.text);
    return texts;
}

inline int countOf(const std::vector<std::string>& texts, const std::string& wanted) {
    int count = 0;
    for (const std::string& text : texts)
        count += text == wanted ? 1 : 0;
    return count;
}

inline int countStartingWith(const std::vector<std::string>& texts, const std::string& prefix) {
    int count = 0;
    for (const std::string& text : texts)
        count += text.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

} // namespace tesela::ledgers::testing
