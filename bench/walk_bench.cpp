// Walking one account's lines through the "Cuenta" index with a range, on a million-line
// table and on a thousand-line one. The engine's table seeks by key and reads ahead in
// batches; the baseline is one SELECT of the account in index order, stepped to the end.
//
// Cases (table lines / accounts / lines walked, 0 = the whole account):
//   1 000 000 / 200 / 0    one account of 5 000 lines among a million
//   1 000 000 / 200 / 500  the first 500 of them
//       1 000 /   2 / 0    an account of 500 lines among a thousand
// The last two walk the same number of lines, so their times show whether the table's
// size matters.

#include "bench/line_tables.h"
#include "bench/raw_lines.h"
#include "bench/voucher_lines.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace tesela::bench {
namespace {

const std::string kWalkedAccount = accountCode(0);

bool withinCap(std::int64_t walked, std::int64_t cap) {
    return cap == 0 || walked < cap;
}

void report(benchmark::State& state, std::int64_t walkedPerPass, double checksum) {
    benchmark::DoNotOptimize(checksum);
    state.counters["lines"] = static_cast<double>(walkedPerPass);
    state.SetItemsProcessed(state.iterations() * walkedPerPass);
}

void BM_WalkAccount_Engine(benchmark::State& state) {
    const auto& lines = filledLineTable(state.range(0), static_cast<int>(state.range(1)));
    const std::int64_t cap = state.range(2);
    db::Session session;
    db::Table table(session, lines.folder.string(), kLinesTable);
    table.setIndexName("Cuenta");
    table.open();
    db::Field fecha = table.field("Fecha"), folio = table.field("Folio"),
              glosa = table.field("Glosa"), debe = table.field("Debe"),
              haber = table.field("Haber");
    const db::Value account{kWalkedAccount};
    std::int64_t walked = 0;
    double checksum = 0;
    for (auto _ : state) {
        table.setRange({account}, {account});
        walked = 0;
        for (table.first(); !table.eof() && withinCap(walked, cap); table.next()) {
            checksum += static_cast<double>(fecha.asDate()->day) + folio.asFloat() +
                        debe.asFloat() - haber.asFloat() +
                        static_cast<double>(glosa.asString().size());
            ++walked;
        }
    }
    report(state, walked, checksum);
}

void BM_WalkAccount_Raw(benchmark::State& state) {
    const auto& lines = filledLineTable(state.range(0), static_cast<int>(state.range(1)));
    const std::int64_t cap = state.range(2);
    RawDatabase raw(lines.file);
    RawStatement select(raw, rawSelectSql("WHERE \"Cuenta\" = ? ORDER BY \"Cuenta\", \"Fecha\", "
                                          "\"Folio\", \"Tipo\", rowid"));
    std::int64_t walked = 0;
    double checksum = 0;
    for (auto _ : state) {
        select.bindText(1, kWalkedAccount);
        walked = 0;
        while (withinCap(walked, cap) && select.step()) {
            checksum += readAllColumns(select);
            ++walked;
        }
        select.reset();
    }
    report(state, walked, checksum);
}

void walkCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"rows", "accounts", "cap"});
    b->Args({1'000'000, 200, 0});
    b->Args({1'000'000, 200, 500});
    b->Args({1'000, 2, 0});
    b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

BENCHMARK(BM_WalkAccount_Engine)->Apply(walkCases);
BENCHMARK(BM_WalkAccount_Raw)->Apply(walkCases);

} // namespace
} // namespace tesela::bench
