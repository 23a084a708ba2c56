// The engine's benchmarks on both backends in one run: the SQLite cases against SQLite used
// directly, the same cases on the PostgreSQL server against libpq used directly, and the
// posting of a 20-line voucher on both.
//
//   build-bench/bench/tesela_postgres_bench --postgres=tesela_test
//       (or TESELA_BENCH_POSTGRES=tesela_test; PGHOST, PGPORT, PGUSER as libpq reads them)
//   python3 bench/ratios.py results.json    with --benchmark_out=results.json
//   --posts=N   vouchers posted on each engine (default 300)
//
// Without a server that answers, the server's cases are skipped with the reason.

#include "bench/postgres_bench_server.h"
#include "bench/postgres_posting_results.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace tesela::bench {

namespace {
std::map<std::string, PostingPercentiles> postings;
}

void recordPosting(const std::string& engine, const PostingPercentiles& result) {
    postings[engine] = result;
}

const std::map<std::string, PostingPercentiles>& postingResults() {
    return postings;
}

} // namespace tesela::bench

int main(int argc, char** argv) {
    using namespace tesela::bench;
    std::string database;
    if (const char* named = std::getenv("TESELA_BENCH_POSTGRES"))
        database = named;
    std::vector<char*> rest;
    int posts = 300;
    for (int i = 0; i < argc; ++i) {
        auto value = [&](const char* flag) -> const char* {
            const std::size_t n = std::strlen(flag);
            return std::strncmp(argv[i], flag, n) == 0 ? argv[i] + n : nullptr;
        };
        if (const char* v = value("--postgres="))
            database = v;
        else if (const char* v = value("--posts="))
            posts = std::max(1, std::atoi(v));
        else
            rest.push_back(argv[i]);
    }
    chooseBenchServer(database);
    registerPostingBenchmarks(posts);
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [engine, p] : postingResults())
        std::printf("Contabilización de 20 líneas en %s: p50 %.2f ms, p99 %.2f ms (%d)\n",
                    engine.c_str(), p.p50, p.p99, p.posts);
    dropBenchSchemas();
    return 0;
}
