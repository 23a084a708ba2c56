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

// Posts `posts` vouchers on each engine (a few hundred for the percentiles; a few under a
// profiler).
void registerPostingBenchmarks(int posts);

void recordPosting(const std::string& engine, const PostingPercentiles& result);
const std::map<std::string, PostingPercentiles>& postingResults();

} // namespace tesela::bench
