/*
 * Times two kinds of read through the engine's table and fields: a walk over one account's range
 * and ten thousand lookups by primary key. Each timing function opens its own session on a folder
 * that already holds the lines, takes its field handles once, then repeats the read on every
 * benchmark pass. The values read go into a checksum, which keeps the compiler from dropping the
 * reads. The lines to look up come from a cached list, and a lookup case fails if its last pass
 * missed a key.
 */
#include "bench/engine_cases.h"

#include "bench/line_tables.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

#include <random>

namespace tesela::bench {

namespace {
constexpr int kSearches = 10'000;
} // namespace

void reportWalk(benchmark::State& state, std::int64_t walkedPerPass, double checksum) {
    benchmark::DoNotOptimize(checksum);
    state.counters["lines"] = static_cast<double>(walkedPerPass);
    state.SetItemsProcessed(state.iterations() * walkedPerPass);
}

void walkAccountWithEngine(benchmark::State& state, const std::filesystem::path& folder,
                           const std::string& account) {
    db::Session session;
    defineLinesDatabase(session, folder);
    db::Table table(session, kLinesDatabase, kLinesTable);
    table.setIndexName("Cuenta");
    table.open();
    db::Field fecha = table.field("Fecha"), folio = table.field("Folio"),
              glosa = table.field("Glosa"), debe = table.field("Debe"),
              haber = table.field("Haber");
    const db::Value code{account};
    std::int64_t walked = 0;
    double checksum = 0;
    for (auto _ : state) {
        // Both ends carry the same code, so the range holds just this account's lines; setting it
        // is part of the timed pass.
        table.setRange({code}, {code});
        walked = 0;
        for (table.first(); !table.eof(); table.next()) {
            checksum += static_cast<double>(fecha.asDate()->day) + folio.asFloat() +
                        debe.asFloat() - haber.asFloat() +
                        static_cast<double>(glosa.asString().size());
            ++walked;
        }
    }
    reportWalk(state, walked, checksum);
}

const std::vector<VoucherLine>& searchedLines(std::int64_t tableLines, int accounts) {
    static std::vector<VoucherLine> lines;
    static std::int64_t madeFor = -1;
    // One number stands for both sizes: 1,000,000 lines and 200 accounts give 100,000,000,200.
    // Accounts must stay below 100,000 to keep pairs distinct. A refill changes the vector that
    // earlier callers hold by reference.
    if (madeFor != tableLines * 100'000 + accounts) {
        std::mt19937_64 random(20240101);
        std::uniform_int_distribution<std::int64_t> anyLine(0, tableLines - 1);
        lines.clear();
        lines.reserve(kSearches);
        for (int i = 0; i < kSearches; ++i)
            lines.push_back(voucherLine(anyLine(random), tableLines, accounts));
        madeFor = tableLines * 100'000 + accounts;
    }
    return lines;
}

void requireAllFound(benchmark::State& state, int found, std::size_t searches) {
    if (found != static_cast<int>(searches))
        state.SkipWithError("a searched key was not found");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(searches));
}

void findKeysWithEngine(benchmark::State& state, const std::filesystem::path& folder,
                        const std::vector<VoucherLine>& searched) {
    // Keys are built before the loop, so the passes time the searches and not the conversion.
    std::vector<std::vector<db::Value>> keys;
    for (const auto& line : searched)
        keys.push_back(primaryKey(line));
    db::Session session;
    defineLinesDatabase(session, folder);
    db::Table table(session, kLinesDatabase, kLinesTable);
    table.open();
    db::Field debe = table.field("Debe"), cuenta = table.field("Cuenta");
    int found = 0;
    double checksum = 0;
    for (auto _ : state) {
        found = 0;
        for (const auto& key : keys)
            if (table.findKey(key)) {
                ++found;
                checksum += debe.asFloat() + static_cast<double>(cuenta.asString().size());
            }
    }
    benchmark::DoNotOptimize(checksum);
    requireAllFound(state, found, keys.size());
}

} // namespace tesela::bench
