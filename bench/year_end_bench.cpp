// The year-end closing's opening voucher on a generated year, in one run:
//   (a) the year-end balances in memory from the year's lines (prefix roll-up) vs SQLite's
//       single join of the lines with the chart giving the balance of every imputable
//       balance-sheet account;
//   (b) "&Genera" whole: balances, working lines, storing into the next year with its audit
//       entry and the library copy (absolute, replacing the earlier opening each time).
// Size: --vouchers=N (default 100000) of 4 lines over 500 accounts: 400 000 lines.
#include "bench/bench_folder.h"
#include "bench/ledger_year.h"
#include "maintenance/year_end.h"
#include "maintenance/year_end_opening.h"
#include "platform/db/connection.h"
#include "store/catalog/table_maintenance.h"
#include "store/parameters/company_parameters.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sqlite3.h>

using namespace tesela;

namespace {

// Vouchers, lines per voucher and accounts; main may replace the first figure before the year is
// generated.
bench::LedgerYearSize gSize{100000, 4, 500};
// Declared before gYear so that it is destroyed after it: the year is built on this folder's path.
std::unique_ptr<bench::BenchFolder> gFolder;
std::unique_ptr<bench::LedgerYear> gYear;
// Mean seconds per iteration under each benchmark's name, written by timed and read by main for
// the closing summary.
std::map<std::string, double> gSeconds;

// The year is generated at the first call, not at start-up, so that main has read --vouchers by
// then. All three benchmarks share it, and each calls this before its timed loop so that
// generation stays out of the figures.
bench::LedgerYear& year() {
    if (!gYear) {
        gFolder = std::make_unique<bench::BenchFolder>("year_end");
        gYear = std::make_unique<bench::LedgerYear>(gFolder->path(), gSize);
        std::fprintf(stderr, "generated %lld lines\n", static_cast<long long>(gYear->lineCount()));
    }
    return *gYear;
}

// Keeps its own clock beside the library's so that main can compare two benchmarks afterwards. The
// library may call a benchmark several times with more iterations each time; every call overwrites
// the entry, so the last one stands.
template <class F> void timed(benchmark::State& state, const std::string& name, F&& body) {
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // With no iterations there is no mean, and the missing entry makes main leave out the line
    // that needs it.
    if (state.iterations() > 0)
        gSeconds[name] = total / static_cast<double>(state.iterations());
    state.counters["lines"] = static_cast<double>(year().lineCount());
}

void BM_OpeningBalances_YearEnd(benchmark::State& state) {
    const std::string result = year().imputableCode(0);
    timed(state, "balances", [&] {
        auto figures =
            maintenance::openingFiguresOfYear(year().session(), bench::LedgerYear::kYear, result);
        benchmark::DoNotOptimize(figures.debe);
    });
}

void BM_OpeningBalances_Raw(benchmark::State& state) {
    const auto file = (year().companyFolder() / db::Connection::kFileName).string();
    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw,
                       "SELECT c.Cuenta, sum(d.Debe) - sum(d.Haber) FROM comd2024 d JOIN ctas2024 "
                       "c ON c.Cuenta = d.Cuenta WHERE c.Imputable = 1 AND c.Equivalencia IN "
                       "('ACTIVO', 'PASIVO') GROUP BY c.Cuenta",
                       -1, &st, nullptr);
    // The statement is prepared once and reset after each pass, so only running it is timed.
    // Adding up the balances makes every result row get read.
    timed(state, "balances_raw", [&] {
        double sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            sum += sqlite3_column_double(st, 1);
        sqlite3_reset(st);
        benchmark::DoNotOptimize(sum);
    });
    // SQLite refuses to close a connection that still has a statement, so the statement goes
    // first.
    sqlite3_finalize(st);
    sqlite3_close(raw);
}

void BM_Genera(benchmark::State& state) {
    store::TableMaintenance maintenance(year().session(), {true, "CANDELORIA", {}}, {});
    store::CompanyParameters parameters;
    parameters.accounts.profitAndLoss = year().imputableCode(0);
    maintenance::YearEndClosing closing(year().bd(), maintenance, parameters);
    // The library can enter this function more than once on the same shared year, and the next
    // year exists from the first time on.
    if (!closing.nextYearExists())
        closing.createNextYear();
    timed(state, "genera", [&] {
        // The second argument is false only while no opening is stored; later iterations find the
        // earlier one and replace it. That lookup is part of the measured time.
        auto outcome = closing.generateOpening(1, !closing.earlierOpenings().empty());
        benchmark::DoNotOptimize(outcome.lines);
    });
}

// Benchmarks run in the order registered, so both balance figures are taken before BM_Genera first
// stores an opening.
BENCHMARK(BM_OpeningBalances_YearEnd)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_OpeningBalances_Raw)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Genera)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char** argv) {
    // The prefix is 11 characters long, so the number begins at argv[i] + 11. This has to come
    // before the benchmarks run, because the year is generated only once.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--vouchers=", 11) == 0)
            gSize.vouchers = std::atoll(argv[i] + 11);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // A filter on the command line may leave out either side; asking with count avoids the zero
    // that operator[] would insert and then divide by. A mean of 0.05 s against 0.10 s prints
    // 0.50, so below 1 the in-memory balances are faster.
    if (gSeconds.count("balances") && gSeconds.count("balances_raw"))
        std::printf("opening balances / SQLite join: %.2f\n",
                    gSeconds["balances"] / gSeconds["balances_raw"]);
    if (gSeconds.count("genera"))
        std::printf("genera: %.1f ms\n", gSeconds["genera"] * 1000);
    benchmark::Shutdown();
    return 0;
}
