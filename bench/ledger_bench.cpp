// The ledgers against SQLite used directly on the same generated year, in one run:
//   (a) recomputing the month and the year totals with the roll-up vs SQLite's best single
//       aggregate query over the same lines (the covering index on Fecha, Cuenta, Debe, Haber);
//   (b) the statements from the stored totals (absolute time);
//   (c) the general ledger of one account vs the plain ordered query for that account;
//   (d) posting a 20-line voucher into the year (p99 of the posts, absolute);
//   (e) peak memory of the process.
// Sizes: --vouchers=N (default 10000), --lines=N per voucher (default 4), --accounts=N
// (default 500). The size is --vouchers=1000000 --lines=4 --accounts=500.
// --no-sync commits without waiting for the disk, to tell the engine's cost from the disk's.
#include "bench/bench_folder.h"
#include "bench/ledger_year.h"
#include "bench/raw_sqlite.h"
#include "ledgers/chart_totals.h"
#include "ledgers/general_ledger.h"
#include "ledgers/statement.h"
#include "ledgers/totals_recompute.h"
#include "ledgers/year_tables.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "store/catalog/table_catalog.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_posting.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sys/resource.h>

using namespace tesela;

namespace {

// Filled from the command line before the first call of year(); the year is generated once, so a
// later change would not reach it.
bench::LedgerYearSize gSize;
std::unique_ptr<bench::BenchFolder> gFolder;
std::unique_ptr<bench::LedgerYear> gYear;
std::map<std::string, double> gSeconds; // mean seconds per iteration, by case
// In seconds. It stays 0 when the posting case is filtered out, and the final report then prints
// 0.00 ms.
double gPostP99 = 0;

// Generates the year on the first call and returns the same one afterwards. The cases call it
// before their timed loops, so generation is not counted in a result, whichever case runs first.
// The sizes go to stderr, apart from the report on stdout.
bench::LedgerYear& year() {
    if (!gYear) {
        gFolder = std::make_unique<bench::BenchFolder>("ledgers");
        const auto start = std::chrono::steady_clock::now();
        gYear = std::make_unique<bench::LedgerYear>(gFolder->path(), gSize);
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "generated %lld vouchers, %lld lines, %d accounts in %.1f s\n",
                     static_cast<long long>(gSize.vouchers),
                     static_cast<long long>(gYear->lineCount()), gSize.accounts, took);
    }
    return *gYear;
}

// SQLite on the same file, a reader of its own.
bench::RawDatabase rawYear() {
    // Calling year() first makes sure the database file exists before SQLite opens it.
    return bench::RawDatabase(year().companyFolder() / db::Connection::kFileName,
                              bench::RawDatabase::Access::ReadOnly);
}

void keep(benchmark::State& state, const std::string& name) {
    state.counters["lines"] = static_cast<double>(year().lineCount());
    // Filled at the end of the run by the ratios report; the per-iteration time is what the
    // library measured.
    (void)name;
}

// The library may call a case several times while it settles the number of iterations; each call
// overwrites the mean, so the last one stands. The guard avoids dividing by zero when no iteration
// ran.
void record(const std::string& name, double seconds, std::int64_t iterations) {
    if (iterations > 0)
        gSeconds[name] = seconds / static_cast<double>(iterations);
}

// Measures the body with its own clock beside the library's, because report() needs the means
// after the run to compute the ratios. Setup placed before this call stays out of both timings.
template <class F> void timed(benchmark::State& state, const std::string& name, F&& body) {
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    record(name, total, state.iterations());
    keep(state, name);
}

// --- (a) totals

void BM_RecomputeYear_Ledgers(benchmark::State& state) {
    // Made once outside the loop, so only the recomputation is timed. Every pass recomputes the
    // same year.
    ledgers::TotalsRecomputation recompute(year().session(), year().audit());
    timed(state, "year_ledgers", [&] { recompute.recomputeYear(bench::LedgerYear::kYear); });
}

void BM_RecomputeMonth_Ledgers(benchmark::State& state) {
    ledgers::TotalsRecomputation recompute(year().session(), year().audit());
    // Month 6 matches the June bounds of the raw month query; change both together or the ratio
    // compares different work.
    timed(state, "month_ledgers", [&] { recompute.recomputeMonth(bench::LedgerYear::kYear, 6); });
}

// The SQL must return two grouping columns and then the two sums, since the loop reads columns 0
// and 1 by size and 2 and 3 as numbers. The statement is prepared once and rewound after each
// pass.
void rawAggregate(benchmark::State& state, const std::string& name, const char* sql) {
    bench::RawDatabase raw = rawYear();
    bench::RawStatement st(raw, sql);
    timed(state, name, [&] {
        double sum = 0;
        while (st.step())
            sum += st.columnDouble(2) + st.columnDouble(3) +
                   static_cast<double>(st.columnBytes(0) + st.columnBytes(1));
        st.reset();
        benchmark::DoNotOptimize(sum);
    });
}

void BM_RecomputeYear_Raw(benchmark::State& state) {
    // The dates are ISO text, so substr takes the month: '2024-06-15' gives '06'. The result is
    // one row per account and month.
    rawAggregate(state, "year_raw",
                 "SELECT Cuenta, substr(Fecha, 6, 2), sum(Debe), sum(Haber) FROM comd2024 "
                 "GROUP BY Cuenta, substr(Fecha, 6, 2)");
}

// The same sums by day: the covering index's own order, no sorting.
void BM_RecomputeYear_RawByDay(benchmark::State& state) {
    // One row per day and account, so it returns at least as many rows as the monthly grouping.
    // The report takes the faster of the two as the raw time.
    rawAggregate(state, "year_raw_by_day",
                 "SELECT Fecha, Cuenta, sum(Debe), sum(Haber) FROM comd2024 "
                 "GROUP BY Fecha, Cuenta");
}

void BM_RecomputeMonth_Raw(benchmark::State& state) {
    rawAggregate(state, "month_raw",
                 "SELECT Cuenta, substr(Fecha, 6, 2), sum(Debe), sum(Haber) FROM comd2024 "
                 "WHERE Fecha >= '2024-06-01' AND Fecha <= '2024-06-30' "
                 "GROUP BY Cuenta, substr(Fecha, 6, 2)");
}

// --- (b) statements from the stored totals

void BM_Statements(benchmark::State& state) {
    // Brings the stored totals up to date before timing, so the case also works when it is run
    // alone through a filter.
    ledgers::TotalsRecomputation(year().session(), year().audit())
        .recomputeYear(bench::LedgerYear::kYear);
    ledgers::StatementOptions options;
    options.fromMonth = 1;
    options.toMonth = 12;
    options.level = 3;
    timed(state, "statements", [&] {
        // The chart is read inside the timed body, so the figure covers one read of the totals and
        // the four statements built from it.
        const auto chart = ledgers::readChartTotals(year().session(), bench::LedgerYear::kYear);
        benchmark::DoNotOptimize(ledgers::eightColumnBalance(chart, options));
        benchmark::DoNotOptimize(ledgers::sumsAndBalances(chart, options));
        benchmark::DoNotOptimize(ledgers::classifiedBalance(chart, options));
        benchmark::DoNotOptimize(ledgers::incomeStatement(chart, options));
    });
}

// --- (c) the general ledger of one account

void BM_LedgerAccount_Ledgers(benchmark::State& state) {
    ledgers::GeneralLedgerReader reader(year().session(), bench::LedgerYear::kYear,
                                        db::Date{2024, 1, 1}, db::Date{2024, 12, 31});
    // The raw case asks for the same account number, 123, so both sides read the same lines.
    const std::string code = year().imputableCode(123);
    timed(state, "ledger_ledgers", [&] { benchmark::DoNotOptimize(reader.read(code, "CUENTA")); });
}

void BM_LedgerAccount_Raw(benchmark::State& state) {
    bench::RawDatabase raw = rawYear();
    bench::RawStatement st(raw,
                           "SELECT Fecha, Tipo, Folio, Descripcion, Documento, Debe, Haber FROM "
                           "comd2024 WHERE Cuenta = ? ORDER BY Cuenta, Fecha, Folio, Tipo");
    const std::string code = year().imputableCode(123);
    timed(state, "ledger_raw", [&] {
        st.bindText(1, code);
        // A fresh vector on every pass, so the raw time includes copying the four text columns
        // into strings of its own and growing the list.
        std::vector<std::string> texts;
        double sum = 0;
        while (st.step()) {
            for (int c : {0, 1, 3, 4})
                texts.emplace_back(st.columnText(c));
            // Columns 2, 5 and 6 are Folio, Debe and Haber; they must follow the order of the
            // SELECT above.
            sum += st.columnDouble(2) + st.columnDouble(5) + st.columnDouble(6);
        }
        st.reset();
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(texts);
    });
}

// --- (d) posting a 20-line voucher

void BM_PostVoucher(benchmark::State& state) {
    store::TBD& bd = year().bd();
    std::vector<double> seconds;
    // Raised before use, so the 200 posts take folios 900001 to 900200 and no two share a number.
    std::int64_t folio = 900000;
    for (auto _ : state) {
        // Building the voucher's lines is left out; only the post itself is timed.
        state.PauseTiming();
        vouchers::voucherBook(bd).startVoucher("T", ++folio, db::Date{2024, 12, 15},
                                               "Traspaso de prueba");
        db::Table& lines = bd.TRContables();
        // Even lines debit 1000 and odd lines credit 1000, so ten of each balance at 10,000. With
        // 500 accounts, l * 17 runs from 0 to 323 and each line gets a different account.
        for (int l = 0; l < 20; ++l) {
            lines.append();
            lines.field("Cuenta").setAsString(year().imputableCode((l * 17) % gSize.accounts));
            lines.field("Debe").setAsFloat(l % 2 == 0 ? 1000 : 0);
            lines.field("Haber").setAsFloat(l % 2 == 0 ? 0 : 1000);
            lines.post();
        }
        state.ResumeTiming();
        // The library reports means, while a percentile needs each post's own time, so every
        // sample is kept.
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(vouchers::postVoucher(bd));
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    if (!seconds.empty()) {
        // With 200 samples the index is 200 * 99 / 100 = 198, the second slowest post. The guard
        // above keeps an empty list from being indexed.
        gPostP99 = seconds[std::min(seconds.size() - 1, seconds.size() * 99 / 100)];
        state.counters["p99_ms"] = gPostP99 * 1000;
    }
    keep(state, "post");
}

void report() {
    // Against the fastest of the raw forms measured.
    auto ratio = [](const char* ours, std::initializer_list<const char*> raws) {
        // With ours at 0.30 s and raws at 0.40 s and 0.25 s, best becomes 0.25 and the ratio 1.20.
        // A best of 0 means no raw time found yet.
        const auto a = gSeconds.find(ours);
        double best = 0;
        for (const char* raw : raws)
            if (const auto b = gSeconds.find(raw); b != gSeconds.end() && b->second > 0)
                best = best == 0 ? b->second : std::min(best, b->second);
        // A ratio of -1.00 in the report means that one of the two sides was not measured, for
        // example because a filter left it out.
        return a != gSeconds.end() && best > 0 ? a->second / best : -1.0;
    };
    // On Linux ru_maxrss is in kilobytes, hence the division by 1024 below. It is the peak of the
    // whole process, so generating the year counts too.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\nLedgers on %lld lines (%lld vouchers, %d accounts):\n",
                static_cast<long long>(gSize.vouchers * gSize.linesPerVoucher),
                static_cast<long long>(gSize.vouchers), gSize.accounts);
    std::printf("  (a) year totals / raw aggregate:   %.2f   (target <= 1.3)\n",
                ratio("year_ledgers", {"year_raw", "year_raw_by_day"}));
    std::printf("  (a) month totals / raw aggregate:  %.2f   (target <= 1.3)\n",
                ratio("month_ledgers", {"month_raw"}));
    // Checked first because operator[] would add a zero entry and print it as a measured time.
    if (gSeconds.count("statements"))
        std::printf("  (b) four statements:               %.1f ms (target < 50)\n",
                    gSeconds["statements"] * 1000);
    std::printf("  (c) ledger of one account / raw:   %.2f   (target <= 1.3)\n",
                ratio("ledger_ledgers", {"ledger_raw"}));
    std::printf("  (d) post of a 20-line voucher p99: %.2f ms (target < 10)\n", gPostP99 * 1000);
    std::printf("  (e) peak memory:                   %.0f MB (target < 200)\n",
                static_cast<double>(usage.ru_maxrss) / 1024.0);
}

} // namespace

BENCHMARK(BM_RecomputeYear_Ledgers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecomputeYear_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecomputeYear_RawByDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecomputeMonth_Ledgers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecomputeMonth_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Statements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LedgerAccount_Ledgers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LedgerAccount_Raw)->Unit(benchmark::kMillisecond);
// Stays last: by default cases run in the order registered, so the posted lines enter the year
// after the comparisons. The fixed count gives the percentile its 200 samples.
BENCHMARK(BM_PostVoucher)->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        // Returns the text after the flag, or null when the argument is another one: "--lines=4"
        // gives "4".
        auto value = [&](const char* flag) -> const char* {
            const std::size_t n = std::strlen(flag);
            return std::strncmp(argv[i], flag, n) == 0 ? argv[i] + n : nullptr;
        };
        if (const char* v = value("--vouchers="))
            gSize.vouchers = std::atoll(v);
        else if (const char* v = value("--lines="))
            gSize.linesPerVoucher = std::atoi(v);
        else if (const char* v = value("--accounts="))
            gSize.accounts = std::atoi(v);
        else if (std::strcmp(argv[i], "--no-sync") == 0)
            db::setDurableCommits(false);
        else
            rest.push_back(argv[i]);
    }
    // The library gets only the arguments not taken above, with the program name still first. It
    // removes its own flags and updates the count, hence the pointer.
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs after all cases, which fill the means it prints.
    report();
    // The year goes before its folder, since its database files live there.
    gYear.reset();
    gFolder.reset();
    return 0;
}
