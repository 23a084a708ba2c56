// Posting a voucher of 20 lines, ten of them with their analysis line, through the program's
// own posting (vouchers::postVoucher on the test book's company, the library copy on), on
// SQLite and on the PostgreSQL server over its local socket. Writing the working voucher is
// not timed. Reports the median and the 99th percentile of the posts (target on the server:
// p99 < 20 ms). BM_PgRoundTrip times one statement that does nothing, the floor of each of
// the post's statements.

#include "bench/postgres_bench_server.h"
#include "bench/postgres_posting_results.h"
#include "bench/raw_libpq.h"
#include "tests/support/book_fixture.h"
#include "vouchers/voucher_posting.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>
#include <vector>

using namespace tesela;
using namespace tesela::store::testing;

namespace tesela::bench {
namespace {

constexpr int kAnalysedLines = 10;
constexpr double kSale = 1190;

// Ten sales to the customer, each with its invoice, against sales and VAT: 20 lines.
VoucherSpec twentyLineVoucher(std::int64_t folio) {
    VoucherSpec voucher{"I",
                        folio,
                        1 + static_cast<int>(folio % 28),
                        "Ventas del día " + std::to_string(folio),
                        {}};
    for (int i = 0; i < kAnalysedLines; ++i) {
        LineSpec receivable = debit("1.01.003", kSale);
        receivable.analysis =
            AnalysisSpec{kCustomer, "FACTURA", static_cast<double>(folio * 100 + i)};
        voucher.lines.push_back(receivable);
    }
    for (int i = 0; i < kAnalysedLines - 1; ++i)
        voucher.lines.push_back(credit("4.01.001", kSale));
    voucher.lines.push_back(credit("2.01.002", kSale)); // the ten sales' VAT and the last sale
    return voucher;
}

double percentile(std::vector<double> sorted, double fraction) {
    if (sorted.empty())
        return 0;
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

void BM_PostVoucher20Body(benchmark::State& state) {
    const bool onServer = state.range(0) == 1;
    if (onServer && skipWithoutServer(state))
        return;
    std::optional<EngineOnServer> engine;
    if (onServer)
        engine.emplace();
    std::vector<double> millis;
    {
        TestBook book;
        std::int64_t folio = 100;
        for (auto _ : state) {
            state.PauseTiming();
            book.writeWorkingVoucher(twentyLineVoucher(++folio));
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            const vouchers::PostOutcome outcome = vouchers::postVoucher(book.bd());
            millis.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            if (outcome.libraryWarning)
                state.SkipWithError(outcome.libraryWarning->c_str());
        }
    }
    std::sort(millis.begin(), millis.end());
    PostingPercentiles result{percentile(millis, 0.5), percentile(millis, 0.99),
                              static_cast<int>(millis.size())};
    state.counters["p50_ms"] = result.p50;
    state.counters["p99_ms"] = result.p99;
    recordPosting(onServer ? "PostgreSQL" : "SQLite", result);
}

void BM_PostVoucher20(benchmark::State& state) {
    skipOnFailure(state, [&] { BM_PostVoucher20Body(state); });
}

// One prepared statement that does nothing, over the same socket: what every statement of a
// post pays before the server does any work, on this machine under its present load.
void BM_PgRoundTripBody(benchmark::State& state) {
    if (skipWithoutServer(state))
        return;
    RawPgDatabase raw(benchServer()->server, "");
    RawPgStatement nothing(raw, "SELECT 1", 0);
    for (auto _ : state) {
        nothing.step();
        nothing.reset();
    }
}

void BM_PgRoundTrip(benchmark::State& state) {
    skipOnFailure(state, [&] { BM_PgRoundTripBody(state); });
}
BENCHMARK(BM_PgRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

void registerPostingBenchmarks(int posts) {
    benchmark::RegisterBenchmark("BM_PostVoucher20", BM_PostVoucher20)
        ->ArgName("postgres")
        ->Arg(0)
        ->Arg(1)
        ->Iterations(posts)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace tesela::bench
