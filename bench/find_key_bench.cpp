// Exact key searches on the primary index of a million-line table: Table::findKey against
// a SELECT on the four key fields prepared once. Every key searched exists.

#include "bench/engine_cases.h"
#include "bench/line_tables.h"
#include "bench/raw_lines.h"
#include "bench/voucher_lines.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

#include <benchmark/benchmark.h>

namespace tesela::bench {
namespace {

// Both cases use these sizes for the table and for the searched lines, so they look up the same
// keys in the same data.
constexpr std::int64_t kTableLines = 1'000'000;
constexpr int kAccounts = 200;

void BM_FindKey_Engine(benchmark::State& state) {
    const auto& lines = filledLineTable(kTableLines, kAccounts);
    findKeysWithEngine(state, lines.folder, searchedLines(kTableLines, kAccounts));
}

void BM_FindKey_Raw(benchmark::State& state) {
    const auto& lines = filledLineTable(kTableLines, kAccounts);
    RawDatabase raw(lines.file);
    // Prepared once, outside the loop, so a pass pays for binding, stepping and reading but not
    // for parsing the SQL.
    RawStatement select(raw, rawSelectSql("WHERE \"Fecha\" = ? AND \"Folio\" = ? AND \"Tipo\" = "
                                          "? AND \"Linea\" = ?"));
    int found = 0;
    double checksum = 0;
    for (auto _ : state) {
        found = 0;
        // After the first call this returns the cached list, so a pass does not draw the lines
        // again.
        for (const auto& line : searchedLines(kTableLines, kAccounts)) {
            select.bindText(1, line.fechaIso);
            select.bindDouble(2, line.folio);
            select.bindText(3, line.tipo);
            select.bindDouble(4, line.linea);
            // One step is enough: the four fields are the whole primary key, so a search matches
            // one row at most.
            if (select.step()) {
                ++found;
                checksum += readAllColumns(select);
            }
            // SQLite refuses new bindings on a statement that has been stepped until it is reset,
            // so this must run whether or not a row came back.
            select.reset();
        }
    }
    benchmark::DoNotOptimize(checksum);
    requireAllFound(state, found, searchedLines(kTableLines, kAccounts).size());
}

BENCHMARK(BM_FindKey_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FindKey_Raw)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tesela::bench
