// Voucher entry at the size of a busy year: the first page of the voucher list with its totals,
// the next voucher number, posting a 2000-line voucher, and the document grid of one auxiliary.
// Each case takes the size of the book as its argument (vouchers of the year, with ten lines
// each, or analysis rows), built once per size in a scratch book.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESELA_BENCH=ON
//   cmake --build build-bench --target tesela_voucher_entry_bench
//   build-bench/bench/tesela_voucher_entry_bench --benchmark_filter=DocumentGrid
//
// Targets for a year of 50 000 vouchers and 500 000 lines: first list page under 100 ms, next
// number under 5 ms, a 2 000-line voucher posted under 0.5 s, and the grid of 5 000 rows of one
// auxiliary among 1 000 000 under 150 ms.
#include "common/access/current_user.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "store/parameters/company_parameters.h"
#include "tests/support/book_fixture.h"
#include "vouchers/document_matching.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_list.h"
#include "vouchers/voucher_numbering.h"
#include "vouchers/voucher_posting.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace tesela;
using namespace tesela::store::testing;

namespace {

constexpr int kLinesPerVoucher = 10;
constexpr int kRowsOfTheAuxiliary = 5000;

db::Connection& company(TestBook& book) {
    return book.session().database(store::databases::kContabAnual).connection();
}

// `vouchers` headers spread over the twelve months, types I, E and T in turn, numbered per
// type through the year, each with ten balanced lines.
void fillYear(TestBook& book, int vouchers) {
    db::Connection& c = company(book);
    db::TransactionGuard transaction(c);
    db::Statement header = c.prepare(
        "INSERT INTO comc2024 (Fecha, Folio, Tipo, Centralizacion, Glosa, FechaIngreso) VALUES "
        "(:fecha, :folio, :tipo, 0, :glosa, :fecha)");
    db::Statement line = c.prepare(
        "INSERT INTO comd2024 (Fecha, Folio, Tipo, Linea, Cuenta, Descripcion, Debe, Haber) "
        "VALUES (:fecha, :folio, :tipo, :linea, :cuenta, :glosa, :debe, :haber)");
    const char* types[] = {"I", "E", "T"};
    for (int k = 0; k < vouchers; ++k) {
        const int month = 1 + k * 12 / vouchers;
        const std::string fecha = db::Date::make(2024, month, 1 + k % 28)->toIso();
        const db::Value folio{static_cast<double>(k / 3 + 1)};
        const db::Value tipo{std::string(types[k % 3])};
        const db::Value glosa{"Comprobante " + std::to_string(k)};
        header.bindAll({db::Value{fecha}, folio, tipo, glosa});
        header.step();
        header.reset();
        for (int l = 1; l <= kLinesPerVoucher; ++l) {
            const double amount = 1000.0 * (1 + k % 7);
            line.bindAll({db::Value{fecha}, folio, tipo, db::Value{static_cast<double>(l)},
                          db::Value{std::string(l % 2 ? "1.01.001" : "4.01.001")}, glosa,
                          db::Value{l % 2 ? amount : 0.0}, db::Value{l % 2 ? 0.0 : amount}});
            line.step();
            line.reset();
        }
    }
    transaction.commit();
}

// `rows` analysis rows on the customers' account: kRowsOfTheAuxiliary of the book's customer
// (an invoice and a part payment per document), the rest spread over ten thousand others.
void fillAnalysis(TestBook& book, int rows) {
    db::Connection& c = company(book);
    db::TransactionGuard transaction(c);
    db::Statement st = c.prepare(
        "INSERT INTO Analisis (Fecha, Folio, Tipo, Linea, Cuenta, TipoAuxiliar, Auxiliar, "
        "TipoReferencia, Referencia, FechaReferencia, FechaVencimiento, Debe, Haber) VALUES "
        "(:fecha, :folio, 'I', 1, '1.01.003', 'CLIENTES', :auxiliar, 'FACTURA', :referencia, "
        ":fecha, :fecha, :debe, :haber)");
    for (int k = 0; k < rows; ++k) {
        const bool mine = k % (rows / kRowsOfTheAuxiliary) == 0;
        const std::string auxiliary =
            mine ? std::string(kCustomer) : "AUX" + std::to_string(k % 10000);
        const std::string fecha = db::Date::make(2024, 1 + k % 12, 1 + k % 28)->toIso();
        const bool payment = (k / (rows / kRowsOfTheAuxiliary)) % 2 == 1;
        st.bindAll({db::Value{fecha}, db::Value{static_cast<double>(k + 1)}, db::Value{auxiliary},
                    db::Value{static_cast<double>(k / 2)}, db::Value{payment ? 0.0 : 5000.0},
                    db::Value{payment ? 2000.0 : 0.0}});
        st.step();
        st.reset();
    }
    transaction.commit();
}

// One scratch book per size, kept for the whole run.
TestBook& yearBook(int vouchers) {
    static std::map<int, std::unique_ptr<TestBook>> books;
    auto& book = books[vouchers];
    if (!book) {
        book = std::make_unique<TestBook>();
        fillYear(*book, vouchers);
    }
    return *book;
}

TestBook& analysisBook(int rows) {
    static std::map<int, std::unique_ptr<TestBook>> books;
    auto& book = books[rows];
    if (!book) {
        book = std::make_unique<TestBook>();
        fillAnalysis(*book, rows);
    }
    return *book;
}

void setNumbering(TestBook& book, store::VoucherNumbering mode) {
    store::DataModuleSettings settings = bookSettings();
    settings.voucherNumbering = mode;
    book.bd().setSettings(settings);
}

void BM_FirstListPage(benchmark::State& state) {
    TestBook& book = yearBook(static_cast<int>(state.range(0)));
    const vouchers::VoucherListFilter filter{"", state.range(1) != 0};
    for (auto _ : state) {
        auto page = vouchers::voucherListPage(book.bd(), filter, std::nullopt, 50);
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_FirstListPage)
    ->ArgsProduct({{5000, 50000}, {0, 1}})
    ->ArgNames({"vouchers", "monthOnly"})
    ->Unit(benchmark::kMillisecond);

void BM_NextNumber(benchmark::State& state) {
    TestBook& book = yearBook(static_cast<int>(state.range(0)));
    setNumbering(book, static_cast<store::VoucherNumbering>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(vouchers::nextVoucherNumber(book.bd(), "E"));
    setNumbering(book, store::VoucherNumbering::PerTypeAndYear);
}
// Modes: 0 per type and year, 1 unique for the year, 2 monthly per type.
BENCHMARK(BM_NextNumber)
    ->ArgsProduct({{5000, 50000}, {0, 1, 2}})
    ->ArgNames({"vouchers", "mode"})
    ->Unit(benchmark::kMicrosecond);

void BM_PostLongVoucher(benchmark::State& state) {
    TestBook& book = yearBook(static_cast<int>(state.range(0)));
    const int lines = static_cast<int>(state.range(1));
    const common::CurrentUser user("ANA", "CONTADOR", "1111", book.transactionFolder());
    store::TBD& bd = book.bd();
    for (auto _ : state) {
        state.PauseTiming();
        const std::int64_t folio = vouchers::beginNewVoucher(bd, "T");
        vouchers::voucherBook(bd).startVoucher("T", folio, TestBook::day(20), "Largo");
        {
            db::Table& working = bd.TRContables();
            store::BulkMode bulk(working);
            db::TransactionGuard transaction(working.connection());
            for (int l = 0; l < lines; ++l) {
                working.append();
                working.field("Cuenta").setAsString(l % 2 ? "4.01.001" : "1.01.001");
                working.field("Debe").setAsFloat(l % 2 ? 0 : 100);
                working.field("Haber").setAsFloat(l % 2 ? 100 : 0);
                working.post();
            }
            transaction.commit();
        }
        state.ResumeTiming();
        auto outcome = vouchers::postNewVoucher(bd, user);
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(BM_PostLongVoucher)
    ->ArgsProduct({{50000}, {2000}})
    ->ArgNames({"vouchers", "lines"})
    ->Unit(benchmark::kMillisecond);

void BM_DocumentGrid(benchmark::State& state) {
    TestBook& book = analysisBook(static_cast<int>(state.range(0)));
    const vouchers::DocumentQuery query{"1.01.003", "CLIENTES", kCustomer, true, std::nullopt};
    std::size_t documents = 0;
    for (auto _ : state) {
        auto grid = vouchers::documentGrid(book.bd(), query);
        documents = grid.size();
        benchmark::DoNotOptimize(grid);
    }
    state.counters["documents"] = static_cast<double>(documents);
}
BENCHMARK(BM_DocumentGrid)
    ->Arg(100000)
    ->Arg(1000000)
    ->ArgName("analysisRows")
    ->Unit(benchmark::kMillisecond);

} // namespace
