/*
 * Creates line tables through the engine, fills them through raw SQLite and keeps them in a map
 * for the life of the process. A request for a new pair of rows and accounts creates the schema
 * first and then inserts the rows; a repeated pair returns the table already held.
 */
#include "bench/line_tables.h"

#include "bench/bench_folder.h"
#include "bench/raw_lines.h"
#include "bench/voucher_lines.h"
#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace tesela::bench {

namespace {
struct BuiltTable {
    BenchFolder folder;
    LineTable table;
    explicit BuiltTable(std::string_view purpose) : folder(purpose) {}
};

// Filling goes straight to SQLite without waiting for the disk: it is set-up, not measured.
void fill(const LineTable& t) {
    RawDatabase raw(t.file);
    // Replaces the FULL setting made by the RawDatabase constructor, for this connection only. It
    // must precede BEGIN, as SQLite refuses to change it inside a transaction.
    raw.execute("PRAGMA synchronous=OFF");
    raw.execute("BEGIN IMMEDIATE");
    RawStatement insert(raw, rawInsertSql());
    for (std::int64_t i = 0; i < t.rows; ++i) {
        // A named variable, because bindLine hands SQLite pointers into it that must stay valid
        // until step() has run.
        VoucherLine line = voucherLine(i, t.rows, t.accounts);
        bindLine(insert, line);
        insert.step();
        insert.reset();
    }
    raw.execute("COMMIT");
    // Moves the committed rows from the write-ahead log into the main file and empties the log, so
    // later readers do not have to go through it.
    raw.execute("PRAGMA wal_checkpoint(TRUNCATE)");
}
} // namespace

void defineLinesDatabase(db::Session& session, const std::filesystem::path& folder) {
    session.addAlias("RRCONTAB", folder);
    session.defineDatabase(kLinesDatabase, "RRCONTAB");
}

void createLineTable(const std::filesystem::path& folder) {
    db::Session session;
    defineLinesDatabase(session, folder);
    db::Table table(session, kLinesDatabase, kLinesTable);
    table.createTable(voucherLinesDef());
}

const LineTable& filledLineTable(std::int64_t rows, int accounts) {
    static std::map<std::pair<std::int64_t, int>, std::unique_ptr<BuiltTable>> built;
    auto& slot = built[{rows, accounts}];
    if (!slot) {
        std::fprintf(stderr, "Preparando tabla de %lld líneas en %d cuentas...\n",
                     static_cast<long long>(rows), accounts);
        slot = std::make_unique<BuiltTable>("lines" + std::to_string(rows));
        slot->table = {slot->folder.path(), slot->folder.path() / db::Connection::kFileName, rows,
                       accounts};
        createLineTable(slot->table.folder);
        fill(slot->table);
    }
    return slot->table;
}

} // namespace tesela::bench
