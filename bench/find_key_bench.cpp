// Exact key searches on the primary index of a million-line table: Table::findKey against
// a SELECT on the four key fields prepared once. Every key searched exists.

#include "bench/line_tables.h"
#include "bench/raw_lines.h"
#include "bench/voucher_lines.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

#include <benchmark/benchmark.h>
#include <random>

namespace tesela::bench {
namespace {

constexpr std::int64_t kTableLines = 1'000'000;
constexpr int kAccounts = 200;
constexpr int kSearches = 10'000;

const std::vector<VoucherLine>& searchedLines() {
    static const auto lines = [] {
        // The fixed seed makes each run search the same keys, so results can be compared between
        // runs.
        std::mt19937_64 random(20240101);
        // Both ends of the range are included, hence the minus one: line numbers go from 0 to
        // 999,999. Draws are independent, so a line may come up twice.
        std::uniform_int_distribution<std::int64_t> anyLine(0, kTableLines - 1);
        std::vector<VoucherLine> out;
        out.reserve(kSearches);
        for (int i = 0; i < kSearches; ++i)
            out.push_back(voucherLine(anyLine(random), kTableLines, kAccounts));
        return out;
    }();
    return lines;
}

// The callers set found back to 0 in each iteration, so the count checked here is that of the last
// one: exactly 10,000 when every key was found.
void requireAllFound(benchmark::State& state, int found) {
    if (found != kSearches)
        state.SkipWithError("a searched key was not found");
    state.SetItemsProcessed(state.iterations() * kSearches);
}

void BM_FindKey_Engine(benchmark::State& state) {
    const auto& lines = filledLineTable(kTableLines, kAccounts);
    // The keys are built before the loop, so the engine's timing covers the searches and not the
    // making of key values.
    std::vector<std::vector<db::Value>> keys;
    for (const auto& line : searchedLines())
        keys.push_back(primaryKey(line));
    db::Session session;
    defineLinesDatabase(session, lines.folder);
    db::Table table(session, kLinesDatabase, kLinesTable);
    table.open();
    // These handles are taken once and read whichever row the last successful findKey left
    // current.
    db::Field debe = table.field("Debe"), cuenta = table.field("Cuenta");
    int found = 0;
    double checksum = 0;
    for (auto _ : state) {
        found = 0;
        for (const auto& key : keys)
            if (table.findKey(key)) {
                ++found;
                // Using values from the found row, with DoNotOptimize after the loop, keeps the
                // compiler from dropping the reads.
                checksum += debe.asFloat() + static_cast<double>(cuenta.asString().size());
            }
    }
    benchmark::DoNotOptimize(checksum);
    requireAllFound(state, found);
}

void BM_FindKey_Raw(benchmark::State& state) {
    const auto& lines = filledLineTable(kTableLines, kAccounts);
    RawDatabase raw(lines.file);
    RawStatement select(raw, rawSelectSql("WHERE \"Fecha\" = ? AND \"Folio\" = ? AND \"Tipo\" = "
                                          "? AND \"Linea\" = ?"));
    int found = 0;
    double checksum = 0;
    for (auto _ : state) {
        found = 0;
        for (const auto& line : searchedLines()) {
            // Parameters count from 1 in the order of the question marks: Fecha, Folio, Tipo,
            // Linea. The date is bound as ISO text.
            select.bindText(1, line.fechaIso);
            select.bindDouble(2, line.folio);
            select.bindText(3, line.tipo);
            select.bindDouble(4, line.linea);
            // One step is enough, since the four fields form the primary key and match at most one
            // row.
            if (select.step()) {
                ++found;
                checksum += readAllColumns(select);
            }
            // The statement must be reset after a hit or a miss alike before new values can be
            // bound.
            select.reset();
        }
    }
    benchmark::DoNotOptimize(checksum);
    requireAllFound(state, found);
}

BENCHMARK(BM_FindKey_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FindKey_Raw)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tesela::bench
