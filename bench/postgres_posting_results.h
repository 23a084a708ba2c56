#pragma once
// The posting percentiles of a run, printed at its end beside the ratios.

#include <map>
#include <string>

namespace tesela::bench {

struct PostingPercentiles {
    double p50 = 0; // ms
    double p99 = 0; // ms
    int posts = 0;
};

void recordPosting(const std::string& engine, const PostingPercentiles& result);
const std::map<std::string, PostingPercentiles>& postingResults();

} // namespace tesela::bench
