// "Todos" of "Cambia Numeración" on a generated year of 100 000 vouchers, 400 000 lines and
// 100 000 analysis rows, against the same statements sent straight to SQLite on an identical
// book. Every voucher changes number on each run (the start moves between 1 and 500 001).
//
//   cmake --build build-bench --target tesela_voucher_library_renumbering_bench
//   build-bench/bench/tesela_voucher_library_renumbering_bench
//
// Target: BM_RenumberAll at most 1.5 times BM_RenumberAllRawSqlite (measured 7.09 s against
// 7.83 s, 0.91x).
#include "bench/raw_sqlite.h"
#include "common/access/current_user.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "store/catalog/table_catalog.h"
#include "tests/support/book_fixture.h"
#include "vouchers/voucher_renumbering.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <string>
#include <vector>

using namespace tesela;
using namespace tesela::store::testing;

namespace {

// Each voucher brings one header, four lines and one analysis row, so fillYear makes 100 000, 400
// 000 and 100 000 rows.
constexpr int kVouchers = 100000;
constexpr int kLinesPerVoucher = 4;

db::Connection& company(TestBook& book) {
    return book.session().database(store::databases::kContabAnual).connection();
}

// Vouchers spread over the year, types in turn, numbered per type through the year; four
// balanced lines each, the first with its analysis row on the customers' account.
void fillYear(TestBook& book) {
    db::Connection& c = company(book);
    // One transaction covers all 600 000 inserts; without it SQLite would commit after each one,
    // and filling the book would take far longer than the runs being measured.
    db::TransactionGuard transaction(c);
    // A named parameter used twice takes a single slot in SQLite, so the header binds three values
    // although :fecha stands in two places. The lists given to bindAll follow the order in which
    // the names first appear.
    db::Statement header = c.prepare(
        "INSERT INTO comc2024 (Fecha, Folio, Tipo, Centralizacion, Glosa, FechaIngreso) VALUES "
        "(:fecha, :folio, :tipo, 0, 'Comprobante', :fecha)");
    db::Statement line = c.prepare(
        "INSERT INTO comd2024 (Fecha, Folio, Tipo, Linea, Cuenta, Descripcion, Debe, Haber) "
        "VALUES (:fecha, :folio, :tipo, :linea, :cuenta, 'Linea', :debe, :haber)");
    db::Statement analysis = c.prepare(
        "INSERT INTO Analisis (Fecha, Folio, Tipo, Linea, Cuenta, TipoAuxiliar, Auxiliar, "
        "TipoReferencia, Referencia, Debe, Haber) VALUES (:fecha, :folio, :tipo, 1, '1.01.003', "
        "'CLIENTES', :auxiliar, 'FACTURA', :referencia, 1000, 0)");
    const char* types[] = {"I", "E", "T"};
    for (int k = 0; k < kVouchers; ++k) {
        // Integer division cuts the vouchers into twelve nearly equal months: k = 8333 gives 99996
        // / 100000 = 0, so January, k = 8334 gives 1, so February, and k = 99999 gives 11, so
        // December.
        const int month = 1 + k * 12 / kVouchers;
        // The day stays between 1 and 28, which exists in every month, so the date can be
        // dereferenced without a test.
        const db::Value fecha{db::Date::make(2024, month, 1 + k % 28)->toIso()};
        // Three vouchers in a row share a number, one per type: k = 0, 1 and 2 are I 1, E 1 and T
        // 1, and k = 3 is I 2. The highest number is 99999 / 3 + 1 = 33334.
        const db::Value folio{static_cast<double>(k / 3 + 1)};
        const db::Value tipo{std::string(types[k % 3])};
        header.bindAll({fecha, folio, tipo});
        header.step();
        header.reset();
        for (int l = 1; l <= kLinesPerVoucher; ++l) {
            line.bindAll({fecha, folio, tipo, db::Value{static_cast<double>(l)},
                          db::Value{std::string(l == 1 ? "1.01.003" : "4.01.001")},
                          db::Value{l % 2 ? 1000.0 : 0.0}, db::Value{l % 2 ? 0.0 : 1000.0}});
            line.step();
            line.reset();
        }
        analysis.bindAll(
            {fecha, folio, tipo, db::Value{std::string(kCustomer)}, db::Value{1.0 * k}});
        analysis.step();
        analysis.reset();
    }
    transaction.commit();
}

// Even runs number the vouchers 500 001 to 600 000 and odd runs 1 to 100 000. The two ranges don't
// overlap, and the generated numbers end at 33 334, so no voucher already holds its new number and
// each run has the full work to do.
std::int64_t startOfRun(std::int64_t run) {
    return run % 2 == 0 ? 500001 : 1;
}

// The year is filled once, outside the timed loop, and each iteration renumbers what the one
// before it left. The run counter must therefore advance with every call.
void BM_RenumberAll(benchmark::State& state) {
    TestBook book;
    fillYear(book);
    const common::CurrentUser user("ANA", "CONTADOR", "1111", book.transactionFolder());
    std::int64_t run = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(vouchers::renumberAllVouchers(book.bd(), user, startOfRun(run++)));
}
// A fixed count of four gives two runs towards each range, on this side and on the raw one alike,
// instead of a count chosen from the elapsed time.
BENCHMARK(BM_RenumberAll)->Iterations(4)->Unit(benchmark::kMillisecond);

// The statements "Todos" runs, through SQLite itself: the keys in order, the work table of old
// and new numbers with its indexes, the documents' marks, the two moves of each voucher table.
void renumberRaw(bench::RawDatabase& db, std::int64_t start,
                 const std::vector<std::string>& documents) {
    // Takes the write lock at once, before the keys are read, so the numbering and the moves rest
    // on the same state of the book.
    db.execute("BEGIN IMMEDIATE");
    bench::RawStatement keys(db, "SELECT Fecha, Folio, Tipo FROM comc2024 ORDER BY Fecha, Folio, "
                                 "Tipo");
    // The condition 1 = 0 copies no rows, only the columns; the four aliases of Folio give the
    // added columns the same numeric affinity as the voucher number.
    db.execute("CREATE TEMPORARY TABLE renumera_folios AS SELECT Fecha, Folio, Tipo, Folio AS "
               "Nuevo, Folio AS Temporal, Folio AS Ano, Folio AS Mes FROM comc2024 WHERE 1 = 0");
    bench::RawStatement insert(db, "INSERT INTO renumera_folios (Fecha, Folio, Tipo, Nuevo, "
                                   "Temporal, Ano, Mes) VALUES (?, ?, ?, ?, ?, ?, ?)");
    std::int64_t next = start;
    // The loop runs until the keys are exhausted, before comc2024 is changed, so the updates
    // further down can't disturb the order being read.
    while (keys.step()) {
        sqlite3_stmt* row = keys.handle();
        // SQLite may reuse its text buffer at the next step, so both texts are copied into
        // strings.
        const std::string fecha(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)));
        const std::string tipo(reinterpret_cast<const char*>(sqlite3_column_text(row, 2)));
        const double folio = sqlite3_column_double(row, 1);
        // A voucher that already has its number needs no row in the work table, but the count
        // still advances. With start 1, a first voucher numbered 1 is skipped and the second one
        // is compared with 2.
        if (static_cast<std::int64_t>(folio) == next) {
            ++next;
            continue;
        }
        insert.bindText(1, fecha);
        insert.bindDouble(2, folio);
        insert.bindText(3, tipo);
        insert.bindDouble(4, static_cast<double>(next));
        // The passing number is the new one negated, which can't meet the positive numbers still
        // in the tables. Moving 1 to 2 directly could land on a voucher 2 of the same date and
        // type that has not moved yet.
        insert.bindDouble(5, static_cast<double>(-next));
        // The date is ISO text, so 2024-03-15 gives year 2024 and month 3, the form in which the
        // documents keep their mark.
        insert.bindDouble(6, std::stod(fecha.substr(0, 4)));
        insert.bindDouble(7, std::stod(fecha.substr(5, 2)));
        insert.step();
        insert.reset();
        ++next;
    }
    // The indexes are built after the rows are in, which spares upkeep on each insert. The first
    // serves the move from old to passing numbers, the second the move from passing to new, and
    // the third the search by type, number, year and month for the documents.
    db.execute("CREATE INDEX renumera_folios_viejo ON renumera_folios (Fecha, Folio, Tipo)");
    db.execute("CREATE INDEX renumera_folios_temporal ON renumera_folios (Fecha, Temporal, Tipo)");
    db.execute("CREATE INDEX renumera_folios_mes ON renumera_folios (Tipo, Folio, Ano, Mes)");
    // A document's mark has no day, so several T vouchers of one month could match it; min then
    // settles on the lowest new number. The EXISTS test keeps documents without a match as they
    // are, where the bare subquery would set their mark to NULL.
    for (const std::string& table : documents) {
        const std::string match =
            " FROM renumera_folios m WHERE m.Tipo = 'T' AND m.Folio = " + table +
            ".Procesado AND m.Ano = " + table + ".AnoProceso AND m.Mes = " + table + ".MesProceso";
        db.execute(("UPDATE " + table + " SET Procesado = (SELECT min(m.Nuevo)" + match +
                    ") WHERE EXISTS (SELECT 1" + match + ")")
                       .c_str());
    }
    // The first pass turns old numbers into negative ones and the second turns those into the
    // final ones: 7 becomes -500001, then 500001. The passes can't be swapped, since the second
    // finds its rows by the number the first wrote.
    for (const char* from : {"Folio", "Temporal"}) {
        const std::string to = from == std::string("Folio") ? "Temporal" : "Nuevo";
        // Header, lines and analysis are tied by date, number and type, so each pass moves all
        // three tables.
        for (const char* table : {"comc2024", "comd2024", "Analisis"})
            db.execute((std::string("UPDATE ") + table + " SET Folio = m." + to +
                        " FROM renumera_folios AS m WHERE m.Fecha = " + table + ".Fecha AND m." +
                        from + " = " + table + ".Folio AND m.Tipo = " + table + ".Tipo")
                           .c_str());
    }
    // A temporary table lives as long as its connection, which serves every run, so the next
    // CREATE would fail if this one stayed.
    db.execute("DROP TABLE renumera_folios");
    db.execute("COMMIT");
}

void BM_RenumberAllRawSqlite(benchmark::State& state) {
    TestBook book;
    fillYear(book);
    std::vector<std::string> documents;
    // The names are spliced into the SQL text, where a parameter can't stand for a table, so they
    // are quoted here, once and outside the timing.
    for (store::TableId id :
         {store::TableId::BolVentas, store::TableId::bolhonorarios, store::TableId::bolhonventas,
          store::TableId::FacVentas, store::TableId::facCompras})
        documents.push_back(db::quoteIdentifier(store::storedTableName(store::tableSpec(id))));
    // This is a second connection, beside the book's own, and it sees the generated year because
    // fillYear has committed. Being declared after the book, it closes first.
    bench::RawDatabase db(book.companyFolder() / db::Connection::kFileName);
    std::int64_t run = 0;
    for (auto _ : state)
        renumberRaw(db, startOfRun(run++), documents);
}
BENCHMARK(BM_RenumberAllRawSqlite)->Iterations(4)->Unit(benchmark::kMillisecond);

} // namespace
