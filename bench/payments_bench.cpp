// The payments' reads on a generated book with many analysis lines, each against SQLite used
// directly for the same rows in the same run:
//   (a) "Paga documento": the documents of one customer (1 000 of them) among all the lines;
//   (b) "Documentos de Ventas": the open documents of the customers account;
//   (c) "Documentos por cobrar": the due-date listing of the customers account over the year;
//   (d) "Concilia Documentos Bancarios": a month of the bank account's lines.
// Sizes: --analysis=N lines in all (default 1 000 000), --account=N of them on the customers
// account (default 100 000). Target: each within a second.
#include "bench/bench_folder.h"
#include "bench/ledger_year.h"
#include "bench/raw_sqlite.h"
#include "payments/bank_reconciliation.h"
#include "payments/customer_deposit.h"
#include "payments/due_date_listing.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "store/catalog/table_catalog.h"
#include "vouchers/document_matching.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

using namespace tesela;

namespace {

constexpr int kCustomers = 100;
// The remaining lines rotate over imputable accounts 2 to 31, after the customers account (0) and
// the bank account (1). The chart must therefore hold at least 32 accounts; year() asks for 100.
constexpr int kOtherAccounts = 30;

// Both sizes are read while the year is being generated, so main must set them before the first
// case runs. Bank lines come after the customers' lines: if gOnAccount reaches gAnalysis, no line
// is left for the bank account.
std::int64_t gAnalysis = 1000000;
std::int64_t gOnAccount = 100000;
std::unique_ptr<bench::BenchFolder> gFolder;
std::unique_ptr<bench::LedgerYear> gYear;
// Mean seconds per case, under the short names that the cases pass to timed(). printFigures looks
// up the same names, so a name changed in one place must change in the other.
std::map<std::string, double> gSeconds;
std::map<std::string, std::size_t> gRows;
// This code and gBank stay empty until addAnalysis has run. A case must reach year(), directly or
// through rawYear() or timed(), before it reads them.
std::string gCustomers;
std::string gBank;

std::string customerRut(int n) {
    return "RUT" + std::to_string(n);
}

// The customers account holds `gOnAccount` lines: invoices of its customers, half of them paid
// in a second line; the bank account a cheque or a deposit a line; the rest on other accounts.
void addAnalysis(bench::LedgerYear& year) {
    db::Connection& c = year.session().database(store::databases::kContabAnual).connection();
    db::TransactionGuard transaction(c);
    gCustomers = year.imputableCode(0);
    gBank = year.imputableCode(1);
    // Gives the account in the chart the same auxiliary type that its analysis lines carry below;
    // the bank account gets its own in the next update.
    c.execute("UPDATE ctas2024 SET Auxiliar = 1, TipoAuxiliar = 'CLIENTES', Equivalencia = "
              "'ACTIVO' WHERE Cuenta = ?",
              {db::Value{gCustomers}});
    c.execute("UPDATE ctas2024 SET Auxiliar = 1, TipoAuxiliar = 'BANCO', Equivalencia = "
              "'ACTIVO' WHERE Cuenta = ?",
              {db::Value{gBank}});
    // Creates the customers RUT0 to RUT99 that the lines refer to, so the joins on type and Rut in
    // the raw queries find a name for them.
    for (int i = 0; i < kCustomers; ++i)
        c.execute("INSERT INTO TabAuxiliares (Tipo, Rut, Nombre) VALUES ('CLIENTES', ?, ?)",
                  {db::Value{customerRut(i)}, db::Value{"CLIENTE " + std::to_string(i)}});
    db::Statement insert = c.prepare(
        "INSERT INTO Analisis (Fecha, Folio, Tipo, Linea, Cuenta, Descripcion, TipoAuxiliar, "
        "Auxiliar, TipoReferencia, Referencia, FechaReferencia, FechaVencimiento, Debe, Haber) "
        "VALUES (?, ?, 'I', ?, ?, 'Linea', ?, ?, ?, ?, ?, ?, ?, ?)");
    for (std::int64_t n = 0; n < gAnalysis; ++n) {
        // The day moves with each line and the month after 28 lines, so the dates repeat after 336
        // lines. For n = 30 the date is 2024-02-03. Days stop at 28, which keeps them valid in any
        // month.
        const int day = static_cast<int>(n % 28) + 1;
        const int month = static_cast<int>((n / 28) % 12) + 1;
        const std::string date = db::Date{2024, month, day}.toIso();
        std::string account;
        std::string type = "CLIENTES";
        std::string auxiliary;
        std::string reference = "FACTURA";
        double number = 0;
        double debe = 0;
        double haber = 0;
        if (n < gOnAccount) {
            const std::int64_t document = n / 2;
            account = gCustomers;
            auxiliary = customerRut(static_cast<int>(document % kCustomers));
            number = static_cast<double>(document);
            (n % 2 == 0 ? debe : haber) = 1000;
            if (n % 2 == 1 && document % 3 == 0)
                haber = 400; // a third of the documents stay partly open
        } else if (n < gOnAccount + gOnAccount / 5) {
            // A fifth as many lines as the customers account has: by default n from 100,000 to
            // 119,999. Even lines are cheques on the credit side, odd lines deposits on the debit
            // side, and each has its own number.
            account = gBank;
            type = "BANCO";
            auxiliary = "BANCO";
            reference = n % 2 == 0 ? "CHEQUES" : "DEPOSITOS";
            number = static_cast<double>(n);
            (n % 2 == 0 ? haber : debe) = 500;
        } else {
            // The offset of 2 keeps these lines off the customers and bank accounts. They are the
            // bulk that the reads must pass over, 880,000 lines with the default sizes.
            account = year.imputableCode(2 + static_cast<int>(n % kOtherAccounts));
            auxiliary = customerRut(static_cast<int>(n % kCustomers));
            number = static_cast<double>(n);
            debe = 10;
        }
        insert.bindAll({db::Value{date}, db::Value{static_cast<double>(n / 4 + 1)},
                        db::Value{static_cast<double>(n % 4 + 1)}, db::Value{account},
                        db::Value{type}, db::Value{auxiliary}, db::Value{reference},
                        db::Value{number}, db::Value{date}, db::Value{date}, db::Value{debe},
                        db::Value{haber}});
        insert.step();
        insert.reset();
    }
    transaction.commit();
}

// Builds the year on first use rather than at start-up, because the sizes come from the command
// line. The folder is created first since the year lives inside it. The time reported on stderr
// covers both the ledger and the analysis lines.
bench::LedgerYear& year() {
    if (!gYear) {
        gFolder = std::make_unique<bench::BenchFolder>("payments");
        const auto start = std::chrono::steady_clock::now();
        gYear = std::make_unique<bench::LedgerYear>(gFolder->path(),
                                                    bench::LedgerYearSize{1000, 4, 100});
        addAnalysis(*gYear);
        std::fprintf(
            stderr, "generated %lld analysis lines in %.1f s\n", static_cast<long long>(gAnalysis),
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return *gYear;
}

// SQLite on the generated year's file, a reader of its own.
bench::RawDatabase rawYear() {
    // Calling year() here generates and commits the data before the file is opened, so the second
    // connection finds the complete rows.
    return bench::RawDatabase(year().companyFolder() / db::Connection::kFileName,
                              bench::RawDatabase::Access::ReadOnly);
}

// Runs the body once per iteration and keeps its mean time under the given name. The library may
// call a case several times while it looks for a suitable iteration count; each call overwrites
// the entry, so the last mean is the one printed. The year is built before the loop and is not
// measured.
template <class F> void timed(benchmark::State& state, const std::string& name, F&& body) {
    (void)year();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Guards the division when no iteration ran; the entry then keeps whatever it held before.
    if (state.iterations() > 0)
        gSeconds[name] = total / static_cast<double>(state.iterations());
}

void BM_PagaDocumento_Payments(benchmark::State& state) {
    timed(state, "paga", [&] {
        // Customer 7 owns documents 7, 107, 207 and so on. With the default sizes that is 500
        // documents, or 1,000 lines, out of the 100,000 on the account.
        const auto rows = vouchers::documentGrid(
            year().bd(), {gCustomers, "CLIENTES", customerRut(7), true, std::nullopt});
        gRows["paga"] = rows.size();
        benchmark::DoNotOptimize(rows.size());
    });
}

void BM_PagaDocumento_Raw(benchmark::State& state) {
    bench::RawDatabase raw = rawYear();
    // The statement is prepared and bound before timing starts, so the raw figure covers just the
    // reading of rows. The first three ORDER BY columns are fixed by the WHERE clause, which
    // leaves reference type, number and date to decide the order.
    bench::RawStatement st(
        raw,
        "SELECT TipoReferencia, Referencia, Fecha, FechaVencimiento, Debe, Haber FROM Analisis "
        "WHERE Cuenta = ? AND TipoAuxiliar = 'CLIENTES' AND Auxiliar = ? ORDER BY Cuenta, "
        "TipoAuxiliar, Auxiliar, TipoReferencia, Referencia, Fecha");
    const std::string customer = customerRut(7);
    st.bindText(1, gCustomers);
    st.bindText(2, customer);
    timed(state, "paga_raw", [&] { benchmark::DoNotOptimize(st.drain()); });
}

void BM_DocumentosDeVentas_Payments(benchmark::State& state) {
    timed(state, "porcobrar", [&] {
        const auto rows = payments::customerDocuments(year().bd(), gCustomers);
        gRows["porcobrar"] = rows.size();
        benchmark::DoNotOptimize(rows.size());
    });
}

void BM_DocumentosDeVentas_Raw(benchmark::State& state) {
    bench::RawDatabase raw = rawYear();
    // Grouping brings the two lines of a document together and HAVING drops those that balance.
    // With the default sizes 16,667 of the 50,000 documents remain, each with 600 open.
    bench::RawStatement st(
        raw,
        "SELECT a.Cuenta, a.Auxiliar, a.TipoReferencia, a.Referencia, MIN(a.FechaReferencia), "
        "MIN(a.FechaVencimiento), x.Nombre, SUM(a.Debe), SUM(a.Haber) FROM Analisis a LEFT JOIN "
        "TabAuxiliares x ON x.Tipo = a.TipoAuxiliar AND x.Rut = a.Auxiliar WHERE a.Cuenta = ? "
        "GROUP BY a.Cuenta, a.Auxiliar, a.TipoReferencia, a.Referencia, x.Nombre "
        "HAVING SUM(a.Debe) - SUM(a.Haber) <> 0");
    st.bindText(1, gCustomers);
    timed(state, "porcobrar_raw", [&] { benchmark::DoNotOptimize(st.drain()); });
}

void BM_DocumentosPorCobrar_Payments(benchmark::State& state) {
    timed(state, "vencimientos", [&] {
        // The generated due dates run from 1 January to 28 December, so this range leaves out no
        // document of the account and the listing works on its full set of lines.
        const auto rows =
            payments::readDueDateRows(year().bd(), payments::DueDateListing::DocumentsToCollect,
                                      gCustomers, db::Date{2024, 1, 1}, db::Date{2024, 12, 31});
        gRows["vencimientos"] = rows.size();
        benchmark::DoNotOptimize(rows.size());
    });
}

void BM_DocumentosPorCobrar_Raw(benchmark::State& state) {
    bench::RawDatabase raw = rawYear();
    // There is no HAVING here, so paid documents come back with a balance of zero: 50,000 groups
    // by default. Comparing the dates as text works because ISO dates sort in calendar order.
    bench::RawStatement st(
        raw,
        "SELECT a.Cuenta, a.Auxiliar, a.TipoReferencia, a.Referencia, MAX(x.Nombre), "
        "MIN(a.FechaReferencia), MIN(a.FechaVencimiento), MIN(a.Fecha), MIN(a.Tipo), "
        "MIN(a.Folio), SUM(a.Debe) - SUM(a.Haber) FROM Analisis a LEFT JOIN TabAuxiliares x ON "
        "x.Tipo = a.TipoAuxiliar AND x.Rut = a.Auxiliar WHERE a.Cuenta = ? AND "
        "a.FechaVencimiento >= '2024-01-01' AND a.FechaVencimiento <= '2024-12-31' GROUP BY "
        "a.Cuenta, a.Auxiliar, a.TipoReferencia, a.Referencia ORDER BY MIN(a.FechaVencimiento)");
    st.bindText(1, gCustomers);
    timed(state, "vencimientos_raw", [&] { benchmark::DoNotOptimize(st.drain()); });
}

void BM_Conciliacion_Payments(benchmark::State& state) {
    timed(state, "concilia", [&] {
        // March takes one block of 28 lines out of each 336. With the default sizes that gives
        // 1,652 of the 20,000 bank lines.
        const auto rows =
            payments::readBankLines(year().bd(), gBank, db::Date{2024, 3, 1}, db::Date{2024, 3, 31},
                                    payments::ReconciliationView::All);
        gRows["concilia"] = rows.size();
        benchmark::DoNotOptimize(rows.size());
    });
}

void BM_Conciliacion_Raw(benchmark::State& state) {
    bench::RawDatabase raw = rawYear();
    bench::RawStatement st(
        raw,
        "SELECT Fecha, Folio, Tipo, Linea, Cuenta, Descripcion, Auxiliar, TipoReferencia, "
        "Referencia, FechaReferencia, FechaVencimiento, TipoMoneda, Valor, Debe, Haber FROM "
        "Analisis WHERE Cuenta = ? AND Fecha >= '2024-03-01' AND Fecha <= '2024-03-31' ORDER BY "
        "Fecha, Folio, Tipo, Linea");
    // rawYear() has already built the year at this point, so gBank holds the account code by the
    // time it is bound.
    st.bindText(1, gBank);
    timed(state, "concilia_raw", [&] { benchmark::DoNotOptimize(st.drain()); });
}

void printFigures() {
    std::printf("\nPayments on %lld analysis lines (%lld on the customers account):\n",
                static_cast<long long>(gAnalysis), static_cast<long long>(gOnAccount));
    const char* cases[][3] = {{"paga", "paga_raw", "(a) Paga documento"},
                              {"porcobrar", "porcobrar_raw", "(b) Documentos de Ventas"},
                              {"vencimientos", "vencimientos_raw", "(c) Documentos por cobrar"},
                              {"concilia", "concilia_raw", "(d) Conciliación, one month"}};
    for (const auto& c : cases) {
        // Looking up a case that did not run, for instance one left out by a filter, adds a zero
        // to the map. The report then shows 0.0 ms for it, and a ratio of -1 when the raw side is
        // the one that is missing.
        const double ours = gSeconds[c[0]];
        const double raw = gSeconds[c[1]];
        std::printf("  %-28s %8.1f ms (%zu rows), raw SQLite %8.1f ms, ratio %.2f (target < 1 s)\n",
                    c[2], ours * 1000, gRows[c[0]], raw * 1000, raw > 0 ? ours / raw : -1.0);
    }
}

} // namespace

// No iteration count is fixed, so the library repeats each read until its timing is steady enough.
// Each engine case is registered next to its raw counterpart, and both read the same generated
// year.
BENCHMARK(BM_PagaDocumento_Payments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PagaDocumento_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentosDeVentas_Payments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentosDeVentas_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentosPorCobrar_Payments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentosPorCobrar_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Conciliacion_Payments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Conciliacion_Raw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Keeps the program name and the arguments not recognised here. Initialize expects the name in
    // first place and then takes its own flags out of the list, adjusting the count.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--analysis=", 11) == 0)
            gAnalysis = std::atoll(argv[i] + 11);
        else if (std::strncmp(argv[i], "--account=", 10) == 0)
            gOnAccount = std::atoll(argv[i] + 10);
        else
            rest.push_back(argv[i]);
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    // Has to follow the run, since the cases fill the maps it prints.
    printFigures();
    benchmark::Shutdown();
    // The year holds a session on files inside the folder, so it is destroyed first and the folder
    // after it.
    gYear.reset();
    gFolder.reset();
    return 0;
}
