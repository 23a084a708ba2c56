#include "bench/postgres_line_tables.h"

#include "bench/bench_folder.h"
#include "bench/line_tables.h"
#include "bench/postgres_bench_server.h"
#include "bench/raw_libpq_lines.h"
#include "bench/voucher_lines.h"

#include <cstdio>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace tesela::bench {

namespace {
struct BuiltTable {
    BenchFolder folder;
    PgLineTable table;
    explicit BuiltTable(std::string_view purpose) : folder(purpose) {}
};

// Filling is set-up, not measured: one COPY, then the planner's statistics, as a server
// that has run a while has them.
void fill(const PgLineTable& t) {
    RawPgDatabase raw(benchServer()->server, t.schema);
    raw.execute("SET synchronous_commit TO off");
    constexpr std::int64_t kChunk = 100'000;
    for (std::int64_t from = 0; from < t.rows; from += kChunk) {
        std::vector<std::string> rows;
        for (std::int64_t i = from; i < std::min(t.rows, from + kChunk); ++i)
            rows.push_back(copyRow(voucherLine(i, t.rows, t.accounts)));
        raw.copyIn(copyLinesSql(), rows);
    }
    raw.execute(std::string("VACUUM ANALYZE ") + kLinesTable);
}
} // namespace

void createPgLineTable(const std::filesystem::path& folder) {
    EngineOnServer onServer;
    createLineTable(folder);
}

const PgLineTable& filledPgLineTable(std::int64_t rows, int accounts) {
    static std::map<std::pair<std::int64_t, int>, std::unique_ptr<BuiltTable>> built;
    auto& slot = built[{rows, accounts}];
    if (!slot) {
        std::fprintf(stderr,
                     "Preparando en el servidor una tabla de %lld líneas en %d cuentas...\n",
                     static_cast<long long>(rows), accounts);
        // Kept only once whole: a failed build is tried again by the next case.
        auto made = std::make_unique<BuiltTable>("pglines" + std::to_string(rows));
        made->table = {made->folder.path(), benchSchemaFor(made->folder.path()), rows, accounts};
        createPgLineTable(made->table.folder);
        fill(made->table);
        slot = std::move(made);
    }
    return slot->table;
}

} // namespace tesela::bench
