// The demo company made from nothing at a chosen size: company, chart and registers, a year of
// documents, centralizations, payments, vouchers, the bank reconciled and the totals
// recomputed. Reports the time of a whole company and the vouchers made per second.
//
// Sizes: --vouchers=N (default 2000, the demo's own size). --no-sync commits without waiting
// for the disk, as tesela-demo does.

#include "bench/bench_folder.h"
#include "democompany/demo_company.h"
#include "platform/db/connection.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tesela;

int gVouchers = 2000;

void BM_GenerateDemoCompany(benchmark::State& state) {
    int run = 0;
    std::unique_ptr<bench::BenchFolder> folder;
    for (auto _ : state) {
        state.PauseTiming(); // the folders' making and removal are not the generator's
        folder.reset();
        folder = std::make_unique<bench::BenchFolder>("demo-" + std::to_string(run++));
        demo::DemoSize size;
        size.vouchers = gVouchers;
        state.ResumeTiming();
        benchmark::DoNotOptimize(demo::generateDemoCompany(folder->path() / "demo", size));
    }
    state.counters["vouchers/s"] =
        benchmark::Counter(static_cast<double>(gVouchers) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GenerateDemoCompany)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--vouchers=", 11) == 0)
            gVouchers = std::max(1, std::atoi(argv[i] + 11));
        else if (std::strcmp(argv[i], "--no-sync") == 0)
            db::setDurableCommits(false);
        else
            rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
