// Posting a voucher while the month's library fills: the copy goes into the month's two fixed
// tables, so posting into a month that already holds thousands of copies must cost about what
// it costs into an empty one, and not much more than posting with the library off.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESELA_BENCH=ON
//   cmake --build build-bench --target tesela_voucher_library_bench
//   build-bench/bench/tesela_voucher_library_bench
//
// Target: BM_PostWithLibrary/5000 at most 1.2 times BM_PostWithoutLibrary (measured 1.62 ms
// against 1.42 ms, 1.14x; /0 and /5000 alike). BM_LibraryCopy times the copy alone.
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "store/datamodule/data_module.h"
#include "tests/support/book_fixture.h"
#include "vouchers/voucher_library.h"
#include "vouchers/voucher_posting.h"

#include <benchmark/benchmark.h>
#include <filesystem>

using namespace tesela;
using namespace tesela::store::testing;

namespace {

constexpr int kLinesPerCopy = 10;

VoucherSpec sale(std::int64_t folio) {
    LineSpec receivable = debit("1.01.003", 1190);
    receivable.analysis = AnalysisSpec{kCustomer, "FACTURA", static_cast<double>(folio)};
    return {"I",
            folio,
            1 + static_cast<int>(folio % 28),
            "Venta " + std::to_string(folio),
            {receivable, credit("4.01.001", 1000), credit("2.01.002", 190)}};
}

// `copies` library copies of ten lines and one analysis row in the process month's file, as
// posting leaves them, written in one transaction.
void fillLibrary(TestBook& book, int copies) {
    (void)book.postVoucher(sale(1)); // makes the month folder and its two tables
    if (copies <= 1)
        return;
    const auto folder =
        vouchers::libraryMonthFolder(book.companyFolder(), TestBook::kYear, TestBook::kMonth);
    {
        auto library = book.session().connectionFor(folder);
        db::TransactionGuard transaction(*library);
        db::Statement line = library->prepare(
            "INSERT INTO BibliotecaLineas (Nombre, Fecha, Folio, Tipo, Linea, Cuenta, Descripcion, "
            "Debe, Haber) VALUES (:nombre, :fecha, :folio, 'E', :linea, '1.01.001', :nombre, "
            ":debe, :haber)");
        db::Statement analysis = library->prepare(
            "INSERT INTO BibliotecaAnalisis (Nombre, Fecha, Folio, Tipo, Linea, Cuenta, Auxiliar) "
            "VALUES (:nombre, :fecha, :folio, 'E', 1, '1.01.003', :auxiliar)");
        for (int k = 0; k < copies - 1; ++k) {
            const db::Date fecha = TestBook::day(1 + k % 28);
            const db::Value name{vouchers::libraryTableName("E", 100000 + k, fecha, "Pago")};
            const db::Value date{fecha.toIso()};
            const db::Value folio{static_cast<double>(100000 + k)};
            for (int l = 1; l <= kLinesPerCopy; ++l) {
                line.bindAll({name, date, folio, db::Value{static_cast<double>(l)},
                              db::Value{l % 2 ? 500.0 : 0.0}, db::Value{l % 2 ? 0.0 : 500.0}});
                line.step();
                line.reset();
            }
            analysis.bindAll({name, date, folio, db::Value{std::string(kCustomer)}});
            analysis.step();
            analysis.reset();
        }
        transaction.commit();
    }
    book.session().releaseConnection(folder);
}

// One post per iteration, each a new voucher; writing the working voucher is not timed.
void postVouchers(benchmark::State& state, TestBook& book) {
    std::int64_t folio = 10;
    for (auto _ : state) {
        state.PauseTiming();
        book.writeWorkingVoucher(sale(++folio));
        state.ResumeTiming();
        const vouchers::PostOutcome outcome = vouchers::postVoucher(book.bd());
        if (outcome.libraryWarning)
            state.SkipWithError(outcome.libraryWarning->c_str());
    }
}

void BM_PostWithLibrary(benchmark::State& state) {
    TestBook book;
    fillLibrary(book, static_cast<int>(state.range(0)));
    postVouchers(state, book);
}
BENCHMARK(BM_PostWithLibrary)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_PostWithoutLibrary(benchmark::State& state) {
    TestBook book;
    store::DataModuleSettings settings = bookSettings();
    settings.libraryBackup = false;
    book.bd().setSettings(settings);
    postVouchers(state, book);
}
BENCHMARK(BM_PostWithoutLibrary)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The copy alone, as posting makes it after its commit: the month folder, then the copy.
void BM_LibraryCopy(benchmark::State& state) {
    TestBook book;
    fillLibrary(book, static_cast<int>(state.range(0)));
    book.writeWorkingVoucher(sale(2));
    const store::RowSet lines = store::readRows(book.session(), book.bd().TRContables());
    const store::RowSet analysis = store::readRows(book.session(), book.bd().TRAnalisis());
    std::int64_t folio = 10;
    for (auto _ : state) {
        const auto folder =
            vouchers::libraryMonthFolder(book.companyFolder(), TestBook::kYear, TestBook::kMonth);
        vouchers::copyToLibrary(book.session(), folder,
                                vouchers::libraryTableName("I", ++folio, TestBook::day(5), "Venta"),
                                lines, analysis);
    }
}
BENCHMARK(BM_LibraryCopy)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
