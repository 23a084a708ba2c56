// Walking one account's lines through the "Cuenta" index with a range. The engine's table
// seeks by key and reads ahead in batches; the baseline is one SELECT of the account in
// index order, stepped to the end.
//
// Cases (table lines / accounts, so lines walked = lines / accounts):
//   1 000 000 /   200   an account of 5 000 lines among a million
//   1 000 000 / 2 000   an account of 500 lines among a million
//       1 000 /     2   an account of 500 lines among a thousand
// The last two walk the same number of lines, so they show whether the table's size matters.

#include "bench/engine_cases.h"
#include "bench/line_tables.h"
#include "bench/raw_lines.h"
#include "bench/voucher_lines.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

#include <benchmark/benchmark.h>

namespace tesela::bench {
namespace {

const std::string kWalkedAccount = accountCode(0);

void BM_WalkAccount_Engine(benchmark::State& state) {
    const auto& lines = filledLineTable(state.range(0), static_cast<int>(state.range(1)));
    walkAccountWithEngine(state, lines.folder, kWalkedAccount);
}

void BM_WalkAccount_Raw(benchmark::State& state) {
    const auto& lines = filledLineTable(state.range(0), static_cast<int>(state.range(1)));
    RawDatabase raw(lines.file);
    RawStatement select(raw, rawSelectSql("WHERE \"Cuenta\" = ? ORDER BY \"Cuenta\", \"Fecha\", "
                                          "\"Folio\", \"Tipo\", rowid"));
    std::int64_t walked = 0;
    double checksum = 0;
    for (auto _ : state) {
        select.bindText(1, kWalkedAccount);
        walked = 0;
        while (select.step()) {
            checksum += readAllColumns(select);
            ++walked;
        }
        select.reset();
    }
    reportWalk(state, walked, checksum);
}

// Each case runs on the engine and then on SQLite directly, one after the other, so that
// both sides of a ratio see the machine in the same state.
const bool registered = [] {
    const std::int64_t cases[][2] = {{1'000'000, 200}, {1'000'000, 2'000}, {1'000, 2}};
    for (const auto& c : cases)
        for (auto* b :
             {benchmark::RegisterBenchmark("BM_WalkAccount_Engine", BM_WalkAccount_Engine),
              benchmark::RegisterBenchmark("BM_WalkAccount_Raw", BM_WalkAccount_Raw)})
            b->ArgNames({"rows", "accounts"})
                ->Args({c[0], c[1]})
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
    return true;
}();

} // namespace
} // namespace tesela::bench
