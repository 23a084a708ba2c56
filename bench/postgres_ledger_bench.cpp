// The general ledger of one account over the year ("Libro Mayor" of one account), through
// the ledgers' own reader, on a generated year on each engine, against the client used
// directly running the same two statements (the period's lines in the ledger's order, and
// the opening sums) and reading every cell:
//   LedgerOfAccount/postgres:0   engine on SQLite ÷ SQLite alone
//   LedgerOfAccount/postgres:1   engine on the server ÷ libpq alone
// The year: 20 000 vouchers of 4 lines over 500 accounts (160 lines an account).

#include "bench/bench_folder.h"
#include "bench/ledger_year.h"
#include "bench/postgres_bench_server.h"
#include "bench/raw_libpq.h"
#include "bench/raw_libpq_lines.h"
#include "bench/raw_sqlite.h"
#include "ledgers/general_ledger.h"
#include "platform/db/connection.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace tesela::bench {
namespace {

constexpr int kAccount = 123;
constexpr const char* kLinesSql = "SELECT Fecha, Tipo, Folio, Descripcion, Documento, Debe, Haber "
                                  "FROM comd2024 WHERE Cuenta = %s AND Fecha >= %s AND Fecha <= "
                                  "%s ORDER BY Cuenta, Fecha, Folio, Tipo";
constexpr const char* kOpeningSql = "SELECT sum(Debe), sum(Haber) FROM comd2024 WHERE Cuenta = "
                                    "%s AND Fecha >= %s AND Fecha < %s";

LedgerYearSize yearSize() {
    LedgerYearSize size;
    size.vouchers = 20'000;
    size.linesPerVoucher = 4;
    size.accounts = 500;
    return size;
}

std::string withParameters(const char* pattern, const char* a, const char* b, const char* c) {
    char sql[512];
    std::snprintf(sql, sizeof sql, pattern, a, b, c);
    return sql;
}

// A generated year on one engine, built on first use and kept for the run.
struct BuiltYear {
    BenchFolder folder{"ledger-year"};
    std::optional<EngineOnServer> onServer;
    std::unique_ptr<LedgerYear> year;
    ~BuiltYear() { year.reset(); } // before the engine goes back
};

LedgerYear& builtYear(bool server) {
    static std::unique_ptr<BuiltYear> years[2];
    auto& slot = years[server ? 1 : 0];
    if (!slot) {
        std::fprintf(stderr, "Preparando el año de %s...\n", server ? "PostgreSQL" : "SQLite");
        // Kept only once whole: a failed build is tried again by the next case.
        auto made = std::make_unique<BuiltYear>();
        if (server)
            made->onServer.emplace();
        made->year = std::make_unique<LedgerYear>(made->folder.path(), yearSize());
        made->onServer.reset(); // the engine goes back; the year's connections stay open
        slot = std::move(made);
    }
    return *slot->year;
}

void BM_LedgerOfAccount_EngineBody(benchmark::State& state) {
    const bool server = state.range(0) == 1;
    if (server && skipWithoutServer(state))
        return;
    LedgerYear& year = builtYear(server);
    std::optional<EngineOnServer> onServer;
    if (server)
        onServer.emplace();
    ledgers::GeneralLedgerReader reader(year.session(), LedgerYear::kYear, db::Date{2024, 1, 1},
                                        db::Date{2024, 12, 31});
    const std::string code = year.imputableCode(kAccount);
    std::size_t lines = 0;
    for (auto _ : state) {
        const auto ledger = reader.read(code, "CUENTA");
        lines = ledger ? ledger->lines.size() : 0;
        benchmark::DoNotOptimize(ledger);
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_LedgerOfAccount_Engine(benchmark::State& state) {
    skipOnFailure(state, [&] { BM_LedgerOfAccount_EngineBody(state); });
}

double readSqliteRow(sqlite3_stmt* st) {
    double sum = 0;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_FLOAT:
        case SQLITE_INTEGER:
            sum += sqlite3_column_double(st, c);
            break;
        case SQLITE_NULL:
            break;
        default:
            sum += sqlite3_column_bytes(st, c) + sqlite3_column_text(st, c)[0];
        }
    }
    return sum;
}

void ledgerOnSqlite(benchmark::State& state, LedgerYear& year, const std::string& code) {
    RawDatabase raw(year.companyFolder() / db::Connection::kFileName);
    RawStatement lines(raw, withParameters(kLinesSql, "?", "?", "?"));
    RawStatement opening(raw, withParameters(kOpeningSql, "?", "?", "?"));
    const std::string january = "2024-01-01", from = "2024-01-01", to = "2024-12-31";
    double sum = 0;
    for (auto _ : state) {
        raw.execute("BEGIN"); // one snapshot for both, as the reader takes
        lines.bindText(1, code);
        lines.bindText(2, from);
        lines.bindText(3, to);
        while (lines.step())
            sum += readSqliteRow(lines.handle());
        lines.reset();
        opening.bindText(1, code);
        opening.bindText(2, january);
        opening.bindText(3, from);
        while (opening.step())
            sum += readSqliteRow(opening.handle());
        opening.reset();
        raw.execute("COMMIT");
    }
    benchmark::DoNotOptimize(sum);
}

// No transaction around the two: on the server each statement of a read-committed transaction
// takes its own snapshot anyway.
void ledgerOnServer(benchmark::State& state, LedgerYear& year, const std::string& code) {
    RawPgDatabase raw(benchServer()->server, benchSchemaFor(year.companyFolder()));
    RawPgStatement lines(raw, withParameters(kLinesSql, "$1", "$2", "$3"), 3);
    RawPgStatement opening(raw, withParameters(kOpeningSql, "$1", "$2", "$3"), 3);
    const std::string january = "2024-01-01", from = "2024-01-01", to = "2024-12-31";
    double sum = 0;
    for (auto _ : state) {
        lines.bindText(1, code);
        lines.bindText(2, from);
        lines.bindText(3, to);
        while (lines.step())
            sum += readAllPgColumns(lines);
        lines.reset();
        opening.bindText(1, code);
        opening.bindText(2, january);
        opening.bindText(3, from);
        while (opening.step())
            sum += readAllPgColumns(opening);
        opening.reset();
    }
    benchmark::DoNotOptimize(sum);
}

void BM_LedgerOfAccount_RawBody(benchmark::State& state) {
    const bool server = state.range(0) == 1;
    if (server && skipWithoutServer(state))
        return;
    LedgerYear& year = builtYear(server);
    const std::string code = year.imputableCode(kAccount);
    if (server)
        ledgerOnServer(state, year, code);
    else
        ledgerOnSqlite(state, year, code);
}

void BM_LedgerOfAccount_Raw(benchmark::State& state) {
    skipOnFailure(state, [&] { BM_LedgerOfAccount_RawBody(state); });
}

const bool registered = [] {
    for (int server : {0, 1})
        for (auto* b :
             {benchmark::RegisterBenchmark("BM_LedgerOfAccount_Engine", BM_LedgerOfAccount_Engine),
              benchmark::RegisterBenchmark("BM_LedgerOfAccount_Raw", BM_LedgerOfAccount_Raw)})
            b->ArgName("postgres")->Arg(server)->Unit(benchmark::kMicrosecond)->UseRealTime();
    return true;
}();

} // namespace
} // namespace tesela::bench
