// The sales and purchase books of a month of 20 000 documents, read once in the book's order
// and rendered on the recording canvas (one- and two-line modes), as "Im&prime" does.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESELA_BENCH=ON
//   cmake --build build-bench --target tesela_taxdocs_bench
//   build-bench/bench/tesela_taxdocs_bench
#include "common/printing/line_printer.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/report/font_metrics.h"
#include "platform/report/job_sink.h"
#include "platform/report/report_printer.h"
#include "taxdocs/document_store.h"
#include "taxdocs/tax_book_print.h"
#include "tests/support/book_fixture.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

using namespace tesela;
using namespace tesela::store::testing;

namespace {

// This many in each book, so 20 000 sales and 20 000 purchases, ten of each per customer.
constexpr int kDocuments = 20000;
constexpr int kCustomers = 2000;

// Shows nothing and never asks to stop, so a listing is not cut short and no display cost enters
// the timing.
class QuietProgress : public common::ListingProgress {
public:
    void begin(std::string_view) override {}
    void step() override {}
    bool shouldContinue() const override { return true; }
    void end() override {}
};

// A month of centralized documents of every kind, customers and suppliers registered.
TestBook& monthBook() {
    // Built on the first call and kept until the program ends, so the benchmarks that follow reuse
    // the same rows.
    static std::unique_ptr<TestBook> book = [] {
        auto b = std::make_unique<TestBook>();
        db::Connection& c = taxdocs::documentsConnection(b->bd(), taxdocs::TaxBook::Sales);
        // One transaction covers all the inserts; without it each row would be committed on its
        // own.
        db::TransactionGuard transaction(c);
        for (int k = 0; k < kCustomers; ++k) {
            // The same Rut goes into both tables because sales and purchases draw from one range,
            // R0 to R1999.
            const db::Value rut{"R" + std::to_string(k)};
            const db::Value name{"CLIENTE NUMERO " + std::to_string(k)};
            c.execute("INSERT INTO tabClientes (Rut, Nombre) VALUES (?, ?)", {rut, name});
            c.execute("INSERT INTO tabProveedores (Rut, Nombre) VALUES (?, ?)", {rut, name});
        }
        // Taken in turn by `k % 5`. As 2000 is a multiple of 5, a customer has the same type in
        // all its documents: 7 and 2007 both give NCREDITOEL.
        const char* types[] = {"FACTURAEL", "FACTURA", "NCREDITOEL", "BOLETA", "FEXENTAEL"};
        // The literal 2024 and 3 must match the year and month that `printBook` requests.
        db::Statement sale = c.prepare(
            "INSERT INTO FacVentas (TipoDocumento, Documento, Rut, Fecha, Neto, Exento, ValorIva, "
            "imp1, Total, Procesado, AnoProceso, MesProceso, Vendedor) VALUES (?, ?, ?, ?, ?, ?, "
            "?, 0, ?, 7, 2024, 3, ?)");
        db::Statement purchase = c.prepare(
            "INSERT INTO facCompras (Rut, TipoDocumento, Documento, Fecha, Neto, Exento, ValorIva, "
            "Impuestos, Total, Procesado, AnoProceso, MesProceso, Correlativo) VALUES (?, ?, ?, ?, "
            "?, ?, ?, 0, ?, 7, 2024, 3, ?)");
        for (int k = 0; k < kDocuments; ++k) {
            // Amounts run from 1000 to 111 288 and repeat every 977 documents. For k = 1000 the
            // net is 1000 + 23 * 113 = 3599, the tax rounds from 683.81 to 684 and the total is
            // 4283.
            const double neto = 1000 + k % 977 * 113;
            const double iva = std::round(neto * 0.19);
            const db::Value tipo{std::string(types[k % 5])};
            const db::Value rut{"R" + std::to_string(k % kCustomers)};
            // March has 31 days, so each computed day exists and the date can be dereferenced.
            // Neighbouring rows fall on different days, so the insertion order is not the date
            // order.
            const db::Value fecha{db::Date::make(2024, 3, 1 + k % 31)->toIso()};
            sale.bindAll({tipo, db::Value{static_cast<double>(k + 1)}, rut, fecha, db::Value{neto},
                          db::Value{0.0}, db::Value{iva}, db::Value{neto + iva},
                          db::Value{std::string(k % 3 == 0 ? "ADM" : "")}});
            sale.step();
            sale.reset();
            // Here the Rut comes before the type, unlike in the sale. Integer division gives five
            // purchases in a row the same Correlativo, one of each type: k = 0 to 4 get 1, k = 5
            // to 9 get 2, and the last gets 4000.
            purchase.bindAll({rut, tipo, db::Value{static_cast<double>(k + 1)}, fecha,
                              db::Value{neto}, db::Value{0.0}, db::Value{iva},
                              db::Value{neto + iva}, db::Value{static_cast<double>(k / 5 + 1)}});
            purchase.step();
            purchase.reset();
        }
        transaction.commit();
        return b;
    }();
    return *book;
}

void printBook(benchmark::State& state, taxdocs::TaxBook book, bool oneLine) {
    // Fetched before the loop, so that building the book is not timed.
    TestBook& month = monthBook();
    taxdocs::TaxBookRequest request;
    request.book = book;
    request.oneLine = oneLine;
    request.year = 2024;
    request.month = 3;
    int pages = 0;
    for (auto _ : state) {
        // A new sink and printer in each pass keep the pages of one pass from adding to the next.
        report::JobCollector sink;
        report::ReportPrinter engine(std::make_shared<report::FixedFontMetrics>(6.0), sink);
        QuietProgress progress;
        common::LinePrinter printer(engine, progress, common::PrinterSettings{});
        // The query is inside the loop, so the time covers reading the documents as well as
        // rendering them.
        const auto documents = taxdocs::readBookDocuments(month.bd(), request);
        const auto totals = taxdocs::printTaxBook(printer, request, documents, nullptr);
        benchmark::DoNotOptimize(totals.documents);
        // Each pass prints the same request, so the count of the last one stands for all; it is
        // taken from the first job, which must exist.
        pages = static_cast<int>(sink.jobs.front().pages.size());
    }
    state.counters["pages"] = pages;
}

void SalesBookTwoLines(benchmark::State& state) {
    printBook(state, taxdocs::TaxBook::Sales, false);
}
void SalesBookOneLine(benchmark::State& state) {
    printBook(state, taxdocs::TaxBook::Sales, true);
}
void PurchaseBookTwoLines(benchmark::State& state) {
    printBook(state, taxdocs::TaxBook::Purchases, false);
}

BENCHMARK(SalesBookTwoLines)->Unit(benchmark::kMillisecond);
BENCHMARK(SalesBookOneLine)->Unit(benchmark::kMillisecond);
BENCHMARK(PurchaseBookTwoLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Set before the benchmarks run, because the first of them builds and commits the book.
    db::setDurableCommits(false);
    // Takes the library's own flags, such as `--benchmark_filter`, out of the arguments, so it
    // must come before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
