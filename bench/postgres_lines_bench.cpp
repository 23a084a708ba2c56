// The engine's table cases on the PostgreSQL server, each against libpq used directly on the
// same rows in the same run (the SQLite pairs of the same cases run beside them, from
// append_bench.cpp, walk_bench.cpp and find_key_bench.cpp):
//   PgAppendLines   lines appended in one TransactionGuard / a prepared INSERT in BEGIN..COMMIT
//   PgWalkAccount   an account's lines along the "Cuenta" index with a range / one prepared
//                   SELECT of the account in index order
//   PgFindKey       10 000 findKey on the primary index / a prepared SELECT on the key fields
// Both sides go over the same local socket and wait for the server's commit the same way.

#include "bench/bench_folder.h"
#include "bench/engine_cases.h"
#include "bench/engine_lines.h"
#include "bench/line_tables.h"
#include "bench/postgres_bench_server.h"
#include "bench/postgres_line_tables.h"
#include "bench/raw_libpq_lines.h"
#include "bench/voucher_lines.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

#include <benchmark/benchmark.h>
#include <optional>
#include <random>

namespace tesela::bench {
namespace {

// Fewer than on SQLite: every appended row is a round trip to the server.
constexpr std::int64_t kAppendedLines = 20'000;
constexpr int kAppendAccounts = 200;

const std::vector<VoucherLine>& linesToAppend() {
    static const auto lines = voucherLines(kAppendedLines, kAppendAccounts);
    return lines;
}

void BM_PgAppendLines_EngineBody(benchmark::State& state) {
    if (skipWithoutServer(state))
        return;
    const auto& lines = linesToAppend();
    BenchFolder folder("pgappend-engine");
    EngineOnServer onServer;
    db::Session session;
    defineLinesDatabase(session, folder.path());
    db::Table table(session, kLinesDatabase, kLinesTable);
    for (auto _ : state) {
        state.PauseTiming();
        table.close();
        table.createTable(voucherLinesDef());
        table.open();
        LineFields fields(table);
        state.ResumeTiming();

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

void BM_PgAppendLines_Engine(benchmark::State& state) {
    skipOnFailure(state, [&] { BM_PgAppendLines_EngineBody(state); });
}

void BM_PgAppendLines_RawBody(benchmark::State& state) {
    if (skipWithoutServer(state))
        return;
    const auto& lines = linesToAppend();
    BenchFolder folder("pgappend-raw");
    createPgLineTable(folder.path());
    RawPgDatabase raw(benchServer()->server, benchSchemaFor(folder.path()));
    std::optional<RawPgStatement> insert;
    for (auto _ : state) {
        state.PauseTiming();
        insert.reset();
        createPgLineTable(folder.path());
        insert.emplace(raw, rawPgInsertSql(), static_cast<int>(voucherLinesDef().fields.size()));
        state.ResumeTiming();

        raw.execute("BEGIN");
        for (const auto& line : lines) {
            bindPgLine(*insert, line);
            insert->step();
            insert->reset();
        }
        raw.execute("COMMIT");
    }
    state.SetItemsProcessed(state.iterations() * kAppendedLines);
}

void BM_PgAppendLines_Raw(benchmark::State& state) {
    skipOnFailure(state, [&] { BM_PgAppendLines_RawBody(state); });
}

// --- walking an account

const std::string kWalkedAccount = accountCode(0);

void BM_PgWalkAccount_EngineBody(benchmark::State& state) {
    if (skipWithoutServer(state))
        return;
    const auto& lines = filledPgLineTable(state.range(0), static_cast<int>(state.range(1)));
    EngineOnServer onServer;
    walkAccountWithEngine(state, lines.folder, kWalkedAccount);
}

void BM_PgWalkAccount_Engine(benchmark::State& state) {
    skipOnFailure(state, [&] { BM_PgWalkAccount_EngineBody(state); });
}

void BM_PgWalkAccount_RawBody(benchmark::State& state) {
    if (skipWithoutServer(state))
        return;
    const auto& lines = filledPgLineTable(state.range(0), static_cast<int>(state.range(1)));
    RawPgDatabase raw(benchServer()->server, lines.schema);
    // The order of the engine's index (its columns ascending with nulls first), so the
    // server reads the index as the engine's walk does.
    RawPgStatement select(raw,
                          rawPgSelectSql("WHERE cuenta = $1 ORDER BY cuenta NULLS FIRST, fecha "
                                         "NULLS FIRST, folio NULLS FIRST, tipo NULLS FIRST, rowid"),
                          1);
    std::int64_t walked = 0;
    double checksum = 0;
    for (auto _ : state) {
        select.bindText(1, kWalkedAccount);
        walked = 0;
        while (select.step()) {
            checksum += readAllPgColumns(select);
            ++walked;
        }
        select.reset();
    }
    reportWalk(state, walked, checksum);
}

void BM_PgWalkAccount_Raw(benchmark::State& state) {
    skipOnFailure(state, [&] { BM_PgWalkAccount_RawBody(state); });
}

// --- exact key searches

constexpr std::int64_t kSearchTableLines = 1'000'000;
constexpr int kSearchAccounts = 200;

void BM_PgFindKey_EngineBody(benchmark::State& state) {
    if (skipWithoutServer(state))
        return;
    const auto& lines = filledPgLineTable(kSearchTableLines, kSearchAccounts);
    EngineOnServer onServer;
    findKeysWithEngine(state, lines.folder, searchedLines(kSearchTableLines, kSearchAccounts));
}

void BM_PgFindKey_Engine(benchmark::State& state) {
    skipOnFailure(state, [&] { BM_PgFindKey_EngineBody(state); });
}

void BM_PgFindKey_RawBody(benchmark::State& state) {
    if (skipWithoutServer(state))
        return;
    const auto& lines = filledPgLineTable(kSearchTableLines, kSearchAccounts);
    RawPgDatabase raw(benchServer()->server, lines.schema);
    RawPgStatement select(
        raw, rawPgSelectSql("WHERE fecha = $1 AND folio = $2 AND tipo = $3 AND linea = $4"), 4);
    int found = 0;
    double checksum = 0;
    for (auto _ : state) {
        found = 0;
        for (const auto& line : searchedLines(kSearchTableLines, kSearchAccounts)) {
            select.bindText(1, line.fechaIso);
            select.bindDouble(2, line.folio);
            select.bindText(3, line.tipo);
            select.bindDouble(4, line.linea);
            if (select.step()) {
                ++found;
                checksum += readAllPgColumns(select);
            }
            select.reset();
        }
    }
    benchmark::DoNotOptimize(checksum);
    requireAllFound(state, found, searchedLines(kSearchTableLines, kSearchAccounts).size());
}

void BM_PgFindKey_Raw(benchmark::State& state) {
    skipOnFailure(state, [&] { BM_PgFindKey_RawBody(state); });
}

BENCHMARK(BM_PgAppendLines_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PgAppendLines_Raw)->Unit(benchmark::kMillisecond)->UseRealTime();

const bool registered = [] {
    const std::int64_t cases[][2] = {{1'000'000, 200}, {1'000'000, 2'000}, {1'000, 2}};
    for (const auto& c : cases)
        for (auto* b :
             {benchmark::RegisterBenchmark("BM_PgWalkAccount_Engine", BM_PgWalkAccount_Engine),
              benchmark::RegisterBenchmark("BM_PgWalkAccount_Raw", BM_PgWalkAccount_Raw)})
            b->ArgNames({"rows", "accounts"})
                ->Args({c[0], c[1]})
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
    return true;
}();

BENCHMARK(BM_PgFindKey_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PgFindKey_Raw)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tesela::bench
