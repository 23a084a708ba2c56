// Centralizing a month of 5 000 sales documents with 20 000 item lines into one transfer voucher:
// the pending documents read, the voucher built in memory (20 000 item lines, the counterpart and
// VAT lines summed per account, 5 000 counterpart analysis rows) and stored with the 5 000 marks
// and the audit entry in one transaction. Between iterations the voucher is removed and the marks
// cleared, outside the timing.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESELA_BENCH=ON
//   cmake --build build-bench --target tesela_centralization_bench
//   build-bench/bench/tesela_centralization_bench
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "store/datamodule/data_module.h"
#include "taxdocs/centralization.h"
#include "taxdocs/document_store.h"
#include "tests/support/book_fixture.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

using namespace tesela;
using namespace tesela::store::testing;

namespace {

constexpr int kDocuments = 5000;
constexpr int kItemsPerDocument = 4;
constexpr int kCustomers = 500;

// "R17": built by insertion, which g++ 12 does not mistake for an overlapping copy at -O2.
std::string numbered(char prefix, int k) {
    std::string text = std::to_string(k);
    text.insert(text.begin(), prefix);
    return text;
}

db::Connection& companyOf(TestBook& book) {
    return taxdocs::documentsConnection(book.bd(), taxdocs::TaxBook::Sales);
}

// A month of pending invoices and credit notes, each with four item lines.
TestBook& monthBook() {
    static std::unique_ptr<TestBook> book = [] {
        auto b = std::make_unique<TestBook>();
        store::DataModuleSettings settings = bookSettings();
        settings.libraryBackup = false; // the library copy is timed by the voucher benchmarks
        b->bd().setSettings(settings);
        db::Connection& c = companyOf(*b);
        db::TransactionGuard transaction(c);
        for (int k = 0; k < kCustomers; ++k)
            c.execute("INSERT INTO tabClientes (Rut, Nombre) VALUES (?, ?)",
                      {db::Value{numbered('R', k)}, db::Value{"CLIENTE " + numbered('N', k)}});
        db::Statement sale = c.prepare(
            "INSERT INTO FacVentas (TipoDocumento, Documento, Rut, Fecha, FechaVencimiento, "
            "Cuenta, "
            "Neto, Exento, ValorIva, imp1, Total, Procesado, AnoProceso, MesProceso) VALUES (?, ?, "
            "?, ?, ?, '1.01.003', ?, 0, ?, 0, ?, 0, 2024, 3)");
        db::Statement item = c.prepare(
            "INSERT INTO facVentasIt (TipoDocumento, Documento, Cuenta, Descripcion, Cantidad, "
            "PrecioUnitario, Monto) VALUES (?, ?, '4.01.001', 'Mercadería', 1, ?, ?)");
        for (int k = 0; k < kDocuments; ++k) {
            const double part = 250 + k % 977 * 29;
            const double neto = part * kItemsPerDocument;
            const double iva = std::round(neto * 0.19);
            const db::Value tipo{std::string(k % 10 == 9 ? "NCREDITO" : "FACTURA")};
            const db::Value numero{static_cast<double>(k + 1)};
            const db::Value fecha{db::Date::make(2024, 3, 1 + k % 31)->toIso()};
            sale.bindAll({tipo, numero, db::Value{numbered('R', k % kCustomers)}, fecha, fecha,
                          db::Value{neto}, db::Value{iva}, db::Value{neto + iva}});
            sale.step();
            sale.reset();
            for (int i = 0; i < kItemsPerDocument; ++i) {
                item.bindAll({tipo, numero, db::Value{part}, db::Value{part}});
                item.step();
                item.reset();
            }
        }
        transaction.commit();
        return b;
    }();
    return *book;
}

void undo(TestBook& book, std::int64_t folio) {
    db::Connection& c = companyOf(book);
    db::TransactionGuard transaction(c);
    const std::vector<db::Value> key = {db::Value{static_cast<double>(folio)}};
    c.execute("DELETE FROM comd2024 WHERE Tipo = 'T' AND Folio = ?", key);
    c.execute("DELETE FROM Analisis WHERE Tipo = 'T' AND Folio = ?", key);
    c.execute("DELETE FROM comc2024 WHERE Tipo = 'T' AND Folio = ?", key);
    c.execute("UPDATE FacVentas SET Procesado = 0", {});
    transaction.commit();
}

void CentralizeMonth(benchmark::State& state) {
    TestBook& book = monthBook();
    taxdocs::CentralizationRequest request;
    request.book = taxdocs::CentralizedBook::Sales;
    request.year = 2024;
    request.month = 3;
    request.accounts.tax = "2.01.002";
    std::int64_t lines = 0;
    for (auto _ : state) {
        request.folio = taxdocs::proposedCentralizationFolio(book.bd(), request.book, request.run);
        const auto outcome = taxdocs::centralize(book.bd(), request);
        state.PauseTiming();
        lines = book.rowCount("CONTABANUAL", "comd2024");
        undo(book, outcome.folio);
        state.ResumeTiming();
    }
    state.counters["documents"] = kDocuments;
    state.counters["lines"] = static_cast<double>(lines);
}

BENCHMARK(CentralizeMonth)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    db::setDurableCommits(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
