#pragma once
// Golden files of the printed books: the recorded job as text (every text run with its
// position, font and page, every rule) compared with a checked-in reference. After a
// deliberate change of a print, run the tests with TESELA_REGENERATE_GOLDEN=1 to write the
// references again and review the difference in git.

#include "platform/report/job.h"
#include "platform/report/job_text.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace tesela::test_support {

inline ::testing::AssertionResult matchesGoldenFile(const report::Job& job,
                                                    const std::filesystem::path& file) {
    const std::string actual = report::jobToText(job);
    if (std::getenv("TESELA_REGENERATE_GOLDEN") != nullptr) {
        std::ofstream(file, std::ios::binary) << actual;
        return ::testing::AssertionSuccess();
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure()
               << file << " is missing: run with TESELA_REGENERATE_GOLDEN=1 to write it";
    std::stringstream expected;
    expected << in.rdbuf();
    if (expected.str() == actual)
        return ::testing::AssertionSuccess();
    std::istringstream want(expected.str());
    std::istringstream got(actual);
    std::string wantLine;
    std::string gotLine;
    for (int line = 1;; ++line) {
        const bool moreWanted = static_cast<bool>(std::getline(want, wantLine));
        const bool moreGot = static_cast<bool>(std::getline(got, gotLine));
        if (!moreWanted && !moreGot)
            break;
        if (!moreWanted || !moreGot || wantLine != gotLine)
            return ::testing::AssertionFailure()
                   << file.filename() << " differs at line " << line
                   << "\n  expected: " << (moreWanted ? wantLine : "(end)")
                   << "\n  printed:  " << (moreGot ? gotLine : "(end)")
                   << "\n(TESELA_REGENERATE_GOLDEN=1 rewrites it after a deliberate change)";
    }
    return ::testing::AssertionFailure() << file.filename() << " differs";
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

} // namespace tesela::test_support
