// Appending a year's worth of voucher lines in one transaction: the engine's append, field
// setters and post against an INSERT prepared once. Both wait for the disk at commit
// (synchronous=FULL), as the engine does by default.

#include "bench/bench_folder.h"
#include "bench/engine_lines.h"
#include "bench/line_tables.h"
#include "bench/raw_lines.h"
#include "bench/voucher_lines.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

#include <benchmark/benchmark.h>
#include <optional>

namespace tesela::bench {
namespace {

constexpr std::int64_t kAppendedLines = 100'000;
constexpr int kAccounts = 200;

const std::vector<VoucherLine>& linesToAppend() {
    // Built on the first call and then shared, so both benchmarks append the same lines. They call
    // this before their loops, which keeps the generation out of the timing.
    static const auto lines = voucherLines(kAppendedLines, kAccounts);
    return lines;
}

void BM_AppendLines_Engine(benchmark::State& state) {
    const auto& lines = linesToAppend();
    BenchFolder folder("append-engine");
    db::Session session;
    defineLinesDatabase(session, folder.path());
    db::Table table(session, kLinesDatabase, kLinesTable);
    for (auto _ : state) {
        // The table is made anew with the clock stopped, and the field handles are taken only once
        // it is open again.
        state.PauseTiming();
        table.close();
        table.createTable(voucherLinesDef());
        table.open();
        LineFields fields(table);
        state.ResumeTiming();

        // One transaction spans all 100,000 lines, so the wait for the disk is paid once, at the
        // commit inside the timed part.
        db::TransactionGuard transaction(table.connection());
        for (const auto& line : lines) {
            table.append();
            fields.set(line);
            table.post();
        }
        transaction.commit();
    }
    state.SetItemsProcessed(state.iterations() * kAppendedLines);
}

void BM_AppendLines_Raw(benchmark::State& state) {
    const auto& lines = linesToAppend();
    BenchFolder folder("append-raw");
    createLineTable(folder.path());
    RawDatabase raw(folder.path() / db::Connection::kFileName);
    std::optional<RawStatement> insert;
    for (auto _ : state) {
        state.PauseTiming();
        // This empties the optional and so ends the statement before its table is made again;
        // insert->reset() in the loop below only readies the same statement for its next line.
        insert.reset();
        createLineTable(folder.path());
        insert.emplace(raw, rawInsertSql());
        state.ResumeTiming();

        // IMMEDIATE takes the write lock at the start rather than at the first INSERT.
        raw.execute("BEGIN IMMEDIATE");
        for (const auto& line : lines) {
            bindLine(*insert, line);
            insert->step();
            insert->reset();
        }
        raw.execute("COMMIT");
    }
    state.SetItemsProcessed(state.iterations() * kAppendedLines);
}

// Real time is used because waiting for the disk hardly shows in processor time.
BENCHMARK(BM_AppendLines_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AppendLines_Raw)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tesela::bench
