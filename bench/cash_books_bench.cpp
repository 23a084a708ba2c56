// The cash book of a bank account with 20 000 lines in the year, 5 000 of them supplier
// payments expanded into the analysis lines of the documents they paid ("A CVS" and the file's
// bytes), and the annual sales book of 60 000 documents read by tax period and recorded to a
// job ("A PDF"); each against the bare SQL that reads the same rows, in the same run.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESELA_BENCH=ON
//   cmake --build build-bench --target tesela_cash_books_bench
//   build-bench/bench/tesela_cash_books_bench --benchmark_repetitions=5
//       --benchmark_enable_random_interleaving=true   (one command line)
//
// On a shared machine the interleaved repetitions let each book and its bare SQL see the same
// load; compare their medians. CashBookRecords and AnnualSalesPrint part a book's time between
// its reading and its records or print.
#include "common/printing/line_printer.h"
#include "ledgers/cash_book.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/report/font_metrics.h"
#include "platform/report/job_sink.h"
#include "platform/report/report_printer.h"
#include "taxdocs/annual_book.h"
#include "taxdocs/document_store.h"
#include "tests/support/book_fixture.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

using namespace tesela;
using namespace tesela::store::testing;

namespace {

constexpr int kBankLines = 20000;
constexpr int kPayments = 5000; // every fourth line
constexpr int kSalesDocuments = 60000;
constexpr const char* kBank = "1.01.002";
constexpr const char* kSuppliers = "2.01.001";

class QuietProgress : public common::ListingProgress {
public:
    void begin(std::string_view) override {}
    void step() override {}
    bool shouldContinue() const override { return true; }
    void end() override {}
};

db::Connection& companyConnection(TestBook& book) {
    return taxdocs::documentsConnection(book.bd(), taxdocs::TaxBook::Sales);
}

// A year of bank lines: deposits, and every fourth line a supplier payment whose voucher has
// its supplier line with the analysis line of the paid invoice.
TestBook& bankYear() {
    static std::unique_ptr<TestBook> book = [] {
        auto b = std::make_unique<TestBook>();
        db::Connection& c = companyConnection(*b);
        db::TransactionGuard transaction(c);
        db::Statement header =
            c.prepare("INSERT INTO comc2024 (Fecha, Folio, Tipo, Glosa) VALUES (?, ?, ?, ?)");
        db::Statement line = c.prepare("INSERT INTO comd2024 (Fecha, Folio, Tipo, Linea, Cuenta, "
                                       "Descripcion, Debe, Haber) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        db::Statement analysis = c.prepare(
            "INSERT INTO Analisis (Fecha, Folio, Tipo, Linea, Cuenta, Descripcion, TipoAuxiliar, "
            "Auxiliar, TipoReferencia, Referencia, FechaReferencia, FechaVencimiento, Debe, "
            "Haber) VALUES (?, ?, ?, 1, ?, 'Factura pagada', 'PROVEEDORES', ?, 'FACTURA', ?, ?, "
            "?, ?, 0)");
        auto run = [](db::Statement& st, const std::vector<db::Value>& values) {
            st.bindAll(values);
            st.step();
            st.reset();
        };
        for (int k = 0; k < kBankLines; ++k) {
            const bool payment = k % 4 == 0;
            const db::Value fecha{db::Date::make(2024, 1 + k % 12, 1 + k % 28)->toIso()};
            const db::Value folio{static_cast<double>(k + 1)};
            const db::Value tipo{std::string(payment ? "E" : "I")};
            const double amount = 1000 + k % 997;
            run(header, {fecha, folio, tipo,
                         db::Value{std::string(payment ? "Pago a proveedor" : "Deposito")}});
            if (payment) {
                run(line, {fecha, folio, tipo, db::Value{1.0}, db::Value{std::string(kSuppliers)},
                           db::Value{std::string("Pago")}, db::Value{amount}, db::Value{0.0}});
                run(analysis, {fecha, folio, tipo, db::Value{std::string(kSuppliers)},
                               db::Value{std::string("96.512.340-K")},
                               db::Value{static_cast<double>(k)}, fecha, fecha, db::Value{amount}});
            }
            run(line, {fecha, folio, tipo, db::Value{2.0}, db::Value{std::string(kBank)},
                       db::Value{std::string("Banco")}, db::Value{payment ? 0.0 : amount},
                       db::Value{payment ? amount : 0.0}});
        }
        transaction.commit();
        return b;
    }();
    return *book;
}

// 5 000 documents a month, a tenth of them credit notes.
TestBook& salesYear() {
    static std::unique_ptr<TestBook> book = [] {
        auto b = std::make_unique<TestBook>();
        db::Connection& c = companyConnection(*b);
        db::TransactionGuard transaction(c);
        c.execute("INSERT INTO tabClientes (Rut, Nombre) VALUES ('76.543.210-3', 'CLIENTE')");
        db::Statement sale = c.prepare(
            "INSERT INTO FacVentas (TipoDocumento, Documento, Rut, Fecha, Neto, Exento, ValorIva, "
            "imp1, Total, Procesado, AnoProceso, MesProceso) VALUES (?, ?, '76.543.210-3', ?, ?, "
            "0, ?, 0, ?, 7, 2024, ?)");
        for (int k = 0; k < kSalesDocuments; ++k) {
            const int month = 1 + k % 12;
            const double neto = 1000 + k % 977 * 113;
            const double iva = std::round(neto * 0.19);
            sale.bindAll({db::Value{std::string(k % 10 == 0 ? "NCREDITOEL" : "FACTURAEL")},
                          db::Value{static_cast<double>(k + 1)},
                          db::Value{db::Date::make(2024, month, 1 + k % 28)->toIso()},
                          db::Value{neto}, db::Value{iva}, db::Value{neto + iva},
                          db::Value{static_cast<double>(month)}});
            sale.step();
            sale.reset();
        }
        transaction.commit();
        return b;
    }();
    return *book;
}

void readAll(db::Statement& st, benchmark::State& state) {
    std::int64_t cells = 0;
    while (st.step())
        for (int i = 0; i < st.columnCount(); ++i) {
            benchmark::DoNotOptimize(st.column(i));
            ++cells;
        }
    state.counters["cells"] = static_cast<double>(cells);
}

void CashBookFile(benchmark::State& state) {
    TestBook& book = bankYear();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto rows =
            ledgers::readCashBookRows(book.session(), 2024, kBank, *db::Date::make(2024, 1, 1),
                                      *db::Date::make(2024, 12, 31));
        const auto records =
            ledgers::cashBookRecords(book.session(), rows, {kSuppliers, "", ""}, false);
        bytes = ledgers::cashBookFileBytes(records).size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The same rows, read bare: the bank lines with their chart and header, and the analysis lines
// of the payment vouchers.
void CashBookBareSql(benchmark::State& state) {
    db::Connection& c = companyConnection(bankYear());
    for (auto _ : state) {
        db::Statement lines = c.prepare(
            "SELECT D.Cuenta, C.Descripcion, D.Fecha, D.Tipo, D.Folio, D.Linea, H.Glosa, D.Debe, "
            "D.Haber FROM comd2024 D LEFT JOIN ctas2024 C ON D.Cuenta = C.Cuenta LEFT JOIN "
            "comc2024 H ON D.Tipo = H.Tipo AND D.Fecha = H.Fecha AND D.Folio = H.Folio WHERE "
            "D.Cuenta = ? AND D.Fecha >= '2024-01-01' AND D.Fecha <= '2024-12-31' ORDER BY "
            "D.Fecha, D.Folio, D.Tipo, D.Linea");
        lines.bindAll({db::Value{std::string(kBank)}});
        readAll(lines, state);
        db::Statement analysis = c.prepare(
            "SELECT A.Cuenta, A.Descripcion, A.Auxiliar, A.TipoReferencia, A.Referencia, "
            "A.FechaReferencia, A.FechaVencimiento, A.Debe, A.Haber FROM Analisis A WHERE "
            "A.Cuenta = ?");
        analysis.bindAll({db::Value{std::string(kSuppliers)}});
        readAll(analysis, state);
    }
}

void AnnualSalesBook(benchmark::State& state) {
    TestBook& book = salesYear();
    taxdocs::AnnualBookRequest request;
    request.year = 2024;
    int pages = 0;
    for (auto _ : state) {
        report::JobCollector sink;
        report::ReportPrinter engine(std::make_shared<report::FixedFontMetrics>(6.0), sink);
        QuietProgress progress;
        common::LinePrinter printer(engine, progress, common::PrinterSettings{});
        const auto documents = taxdocs::readAnnualDocuments(book.bd(), request);
        const auto totals = taxdocs::printAnnualBook(printer, request, documents);
        benchmark::DoNotOptimize(totals.documents);
        pages = static_cast<int>(sink.jobs.front().pages.size());
    }
    state.counters["pages"] = pages;
}

// The reading alone, to part the time between the query and the recorded print.
void AnnualSalesRead(benchmark::State& state) {
    TestBook& book = salesYear();
    taxdocs::AnnualBookRequest request;
    request.year = 2024;
    for (auto _ : state)
        benchmark::DoNotOptimize(taxdocs::readAnnualDocuments(book.bd(), request).size());
}

// The recorded print alone, from documents read once.
void AnnualSalesPrint(benchmark::State& state) {
    TestBook& book = salesYear();
    taxdocs::AnnualBookRequest request;
    request.year = 2024;
    const auto documents = taxdocs::readAnnualDocuments(book.bd(), request);
    for (auto _ : state) {
        report::JobCollector sink;
        report::ReportPrinter engine(std::make_shared<report::FixedFontMetrics>(6.0), sink);
        QuietProgress progress;
        common::LinePrinter printer(engine, progress, common::PrinterSettings{});
        benchmark::DoNotOptimize(taxdocs::printAnnualBook(printer, request, documents).documents);
    }
}

void CashBookRead(benchmark::State& state) {
    TestBook& book = bankYear();
    for (auto _ : state)
        benchmark::DoNotOptimize(ledgers::readCashBookRows(book.session(), 2024, kBank,
                                                           *db::Date::make(2024, 1, 1),
                                                           *db::Date::make(2024, 12, 31))
                                     .size());
}

// The records and the file's bytes alone, from rows read once.
void CashBookRecords(benchmark::State& state) {
    TestBook& book = bankYear();
    const auto rows = ledgers::readCashBookRows(
        book.session(), 2024, kBank, *db::Date::make(2024, 1, 1), *db::Date::make(2024, 12, 31));
    for (auto _ : state) {
        const auto records =
            ledgers::cashBookRecords(book.session(), rows, {kSuppliers, "", ""}, false);
        benchmark::DoNotOptimize(ledgers::cashBookFileBytes(records).size());
    }
}

void AnnualSalesBareSql(benchmark::State& state) {
    db::Connection& c = companyConnection(salesYear());
    for (auto _ : state) {
        db::Statement st = c.prepare(
            "SELECT d.TipoDocumento, d.Documento, d.Rut, r.Nombre, d.Fecha, d.Neto, d.Exento, "
            "d.ValorIva, d.imp1, d.Total, d.Procesado, d.MesProceso FROM FacVentas AS d LEFT JOIN "
            "tabClientes AS r ON r.Rut = d.Rut WHERE d.AnoProceso = 2024 AND d.MesProceso >= 1 "
            "AND d.MesProceso <= 12 ORDER BY d.AnoProceso, d.MesProceso, d.TipoDocumento, "
            "d.Documento");
        readAll(st, state);
    }
}

BENCHMARK(CashBookFile)->Unit(benchmark::kMillisecond);
BENCHMARK(CashBookRead)->Unit(benchmark::kMillisecond);
BENCHMARK(CashBookRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(CashBookBareSql)->Unit(benchmark::kMillisecond);
BENCHMARK(AnnualSalesBook)->Unit(benchmark::kMillisecond);
BENCHMARK(AnnualSalesPrint)->Unit(benchmark::kMillisecond);
BENCHMARK(AnnualSalesRead)->Unit(benchmark::kMillisecond);
BENCHMARK(AnnualSalesBareSql)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    db::setDurableCommits(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
