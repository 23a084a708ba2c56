// Backup, restore, archive and repair of a company whose year holds 1 000 000 voucher lines and
// 1 000 000 analysis lines (100 000 vouchers of ten lines, one analysis line each), each set
// beside the plain operation it must be compared with:
//   Backup_Online       against Backup_PlainFileCopy   (copy of the closed file)
//   Restore_Whole       against Restore_RawBulkLoad    (INSERT ... SELECT into a fresh file)
//   Archive_Write, Archive_Unpack, RepairAll
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESELA_BENCH=ON
//   cmake --build build-bench --target tesela_maintenance_bench
//   build-bench/bench/tesela_maintenance_bench --benchmark_filter=Backup
//
// The book is built once per process (about a minute); every case runs once per repetition.
#include "maintenance/archive_backup.h"
#include "maintenance/company_backup.h"
#include "maintenance/company_restore.h"
#include "maintenance/table_repair.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "store/catalog/table_catalog.h"
#include "store/maintenance_ops/maintenance_steps.h"
#include "tests/support/book_fixture.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <sqlite3.h>

using namespace tesela;
using namespace tesela::store::testing;
namespace fs = std::filesystem;

namespace {

// The year has 100,000 headers and, at ten lines each, 1,000,000 voucher lines. fillYear also
// multiplies by 12 in int arithmetic to find the month; the largest product is 1,199,988, so a
// much larger count would need a wider type there.
constexpr int kVouchers = 100000;
constexpr int kLinesPerVoucher = 10;

db::Connection& company(TestBook& book) {
    return book.session().database(store::databases::kContabAnual).connection();
}

void fillYear(TestBook& book) {
    db::Connection& c = company(book);
    // One transaction covers the 2,100,000 inserts. Without it SQLite would commit after each row
    // and building the book would take far longer. The rows become permanent at the commit after
    // the loop.
    db::TransactionGuard transaction(c);
    db::Statement header = c.prepare(
        "INSERT INTO comc2024 (Fecha, Folio, Tipo, Centralizacion, Glosa, FechaIngreso) VALUES "
        "(?, ?, 'I', 0, ?, ?)");
    db::Statement line = c.prepare(
        "INSERT INTO comd2024 (Fecha, Folio, Tipo, Linea, Cuenta, Descripcion, Debe, Haber) "
        "VALUES (?, ?, 'I', ?, ?, ?, ?, ?)");
    db::Statement analysis = c.prepare(
        "INSERT INTO Analisis (Fecha, Folio, Tipo, Linea, Cuenta, TipoAuxiliar, Auxiliar, "
        "TipoReferencia, Referencia, Debe, Haber) VALUES (?, ?, 'I', ?, '1.01.003', "
        "'CLIENTES', ?, 'FACTURA', ?, ?, 0)");
    for (int k = 0; k < kVouchers; ++k) {
        // Vouchers run through the year in order: k = 0 falls in month 1, k = 50,000 in month 7
        // and k = 99,999 in month 12, because the division truncates to at most 11. The day stays
        // within 1 to 28, so the date exists in February too.
        const db::Value fecha{db::Date::make(2024, 1 + k * 12 / kVouchers, 1 + k % 28)->toIso()};
        const db::Value folio{static_cast<double>(k + 1)};
        const db::Value glosa{"Comprobante " + std::to_string(k)};
        header.bindAll({fecha, folio, glosa, fecha});
        header.step();
        // A SQLite statement that has been stepped must be reset before new values can be bound to
        // it, so each of the three statements is reset right after its step.
        header.reset();
        for (int l = 1; l <= kLinesPerVoucher; ++l) {
            // Odd lines debit 1.01.003 and even lines credit 4.01.001 with the same amount, so ten
            // lines balance as five against five. For k = 8 the amount is 2000 and each side adds
            // up to 10,000. An odd kLinesPerVoucher would leave the voucher unbalanced.
            const double amount = 1000.0 * (1 + k % 7);
            line.bindAll({fecha, folio, db::Value{static_cast<double>(l)},
                          db::Value{std::string(l % 2 ? "1.01.003" : "4.01.001")}, glosa,
                          db::Value{l % 2 ? amount : 0.0}, db::Value{l % 2 ? 0.0 : amount}});
            line.step();
            line.reset();
            // The reference k * 10 + l differs on each analysis line, from 1 to 1,000,000, because
            // l never exceeds ten. The auxiliaries repeat after 5,000 vouchers, which gives each
            // one 20 vouchers, or 200 lines.
            analysis.bindAll({fecha, folio, db::Value{static_cast<double>(l)},
                              db::Value{"AUX" + std::to_string(k % 5000)},
                              db::Value{static_cast<double>(k * 10 + l)}, db::Value{amount}});
            analysis.step();
            analysis.reset();
        }
    }
    transaction.commit();
}

// The cases share this one book, built by the first call and kept until the process ends. A case
// that closes the company or changes its files must therefore leave it open and usable for the
// next one.
TestBook& book() {
    static std::unique_ptr<TestBook> built = [] {
        auto made = std::make_unique<TestBook>();
        fillYear(*made);
        return made;
    }();
    return *built;
}

maintenance::BackupRequest backupRequest() {
    return {book().companiesRoot(), book().companyFolder(), TestBook::today()};
}

// Built from the same root, company folder and date as backupRequest, so it names the folder where
// writeCompanyBackup has just put its copy. The two must change together, or the restore cases
// would look in another folder.
fs::path datedFolder() {
    return maintenance::backupPaths(book().companiesRoot(), book().companyFolder(),
                                    TestBook::today())
        .datedFolder;
}

void Backup_Online(benchmark::State& state) {
    // Called for its side effect: the book is generated here, before the loop, and its cost stays
    // out of the measured time.
    book();
    for (auto _ : state)
        maintenance::writeCompanyBackup(backupRequest());
}
BENCHMARK(Backup_Online)->Unit(benchmark::kMillisecond)->Iterations(1);

void Backup_PlainFileCopy(benchmark::State& state) {
    TestBook& b = book();
    // The tables are closed and the session's connection released before the copy, so the session
    // is not writing to the file while it is read. Both steps come before the loop and are not
    // timed.
    b.bd().closeCompany();
    b.session().releaseConnection(b.companyFolder());
    const fs::path target = b.companiesRoot() / "copia.db";
    for (auto _ : state)
        fs::copy_file(b.companyFolder() / "tesela.db", target,
                      fs::copy_options::overwrite_existing);
    fs::remove(target);
    // The shared book goes back to its open state here, since later cases use its tables through
    // the same session.
    store::reopenCompanyTables(b.bd(), b.maintenance());
}
BENCHMARK(Backup_PlainFileCopy)->Unit(benchmark::kMillisecond)->Iterations(1);

void Restore_Whole(benchmark::State& state) {
    TestBook& b = book();
    // Writes the backup that datedFolder() points to, outside the timed loop. The restore then
    // closes and reopens the company through the two callbacks it is given, and what they cost
    // counts in the measured time.
    maintenance::writeCompanyBackup(backupRequest());
    for (auto _ : state)
        maintenance::restoreCompany(b.session(),
                                    {b.companiesRoot(),
                                     b.companyFolder(),
                                     datedFolder(),
                                     b.maintenance().settings(),
                                     {},
                                     {},
                                     {}},
                                    {[&b] { b.bd().closeCompany(); },
                                     [&b] { store::reopenCompanyTables(b.bd(), b.maintenance()); },
                                     {},
                                     {}});
}
BENCHMARK(Restore_Whole)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same rows loaded by SQLite alone into a fresh file: the schema copied, then one
// INSERT ... SELECT per table from the attached backup.
void Restore_RawBulkLoad(benchmark::State& state) {
    maintenance::writeCompanyBackup(backupRequest());
    const fs::path fresh = book().companiesRoot() / "bulk.db";
    for (auto _ : state) {
        // Each pass needs a file without tables. On an existing table CREATE TABLE would fail, and
        // sqlite3_exec stops at the first error, so the INSERT in the same string would not run.
        fs::remove(fresh);
        sqlite3* db = nullptr;
        sqlite3_open(fresh.string().c_str(), &db);
        // Set before BEGIN, because SQLite cannot change to or from WAL inside a transaction. With
        // synchronous=FULL the commit waits for the log to reach the disk, so the figure includes
        // a durable write.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr,
                     nullptr);
        const std::string attach =
            "ATTACH DATABASE '" + (datedFolder() / "tesela.db").string() + "' AS respaldo";
        sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const char* table : {"comc2024", "comd2024", "Analisis", "ctas2024", "bitacora"}) {
            // WHERE 0 gives a table with the column names and type affinities but no rows. CREATE
            // TABLE AS copies no keys, constraints or indexes, so the insert that follows pays for
            // no index upkeep.
            const std::string sql = std::string("CREATE TABLE main.\"") + table +
                                    "\" AS SELECT * FROM respaldo.\"" + table + "\" WHERE 0; " +
                                    "INSERT INTO main.\"" + table + "\" SELECT * FROM respaldo.\"" +
                                    table + "\"";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    fs::remove(fresh);
}
BENCHMARK(Restore_RawBulkLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

void Archive_Write(benchmark::State& state) {
    TestBook& b = book();
    for (auto _ : state)
        maintenance::writeArchive(b.session(),
                                  {b.companiesRoot(), b.companyFolder(), "20240315", false, true});
}
BENCHMARK(Archive_Write)->Unit(benchmark::kMillisecond)->Iterations(1);

void Archive_Unpack(benchmark::State& state) {
    TestBook& b = book();
    // Written once before the loop, so that the timing covers the unpacking; the path of the
    // archive comes from the returned result.
    const auto archive = maintenance::writeArchive(
        b.session(), {b.companiesRoot(), b.companyFolder(), "20240315", false, true});
    const fs::path folder = b.companiesRoot() / "desempaque";
    for (auto _ : state) {
        // Each pass unpacks into an empty folder. Removing a folder that does not exist is no
        // error, so the first pass needs no special case; both folder calls fall within the
        // measured time.
        fs::remove_all(folder);
        fs::create_directories(folder);
        maintenance::unpackArchive(archive.archive, folder);
    }
    fs::remove_all(folder);
}
BENCHMARK(Archive_Unpack)->Unit(benchmark::kMillisecond)->Iterations(1);

// The list of targets is worked out inside the loop, so its cost is part of the figure along with
// the repair itself.
void RepairAll(benchmark::State& state) {
    TestBook& b = book();
    for (auto _ : state)
        maintenance::repairTables(b.bd(), b.maintenance(),
                                  maintenance::repairAllTargets(b.maintenance(), TestBook::kYear));
}
BENCHMARK(RepairAll)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
