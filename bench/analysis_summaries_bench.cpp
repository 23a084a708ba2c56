// "Detalle de Análisis" and "Total de Análisis" on a generated book with many analysis lines,
// each read and turned into its grid as "Muestra" does, against SQLite used directly for the
// same rows in the same run:
//   (a) Detalle of one supplier account holding every analysis line: the documents balanced
//       over all their lines vs the grouped SQL over that account;
//   (b) Total of the year vs the lines summed per account.
// Sizes: --analysis=N analysis lines (default 500000), --documents=N documents (default 50000).
#include "bench/bench_folder.h"
#include "bench/ledger_year.h"
#include "bench/raw_sqlite.h"
#include "ledgers/analysis_summaries.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "store/catalog/table_catalog.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sys/resource.h>

using namespace tesela;

namespace {

// Generates one synthetic year of ledger data on first use, then times the program's two analysis
// summaries and the equivalent grouped SQL against that same data. The benchmarks run through a
// common timer that leaves mean seconds in a shared map, from which the closing report computes
// its ratios. Sizes, row counts and the generated year are file-level state, so the command line
// has to be read before the first benchmark asks for the year, and the year must outlive the last
// one.
constexpr int kAuxiliaries = 500;
constexpr int kAccounts = 40; // imputable accounts of the chart that get analysis lines

std::int64_t gAnalysis = 500000;
std::int64_t gDocuments = 50000;
std::unique_ptr<bench::BenchFolder> gFolder;
std::unique_ptr<bench::LedgerYear> gYear;
// Mean seconds per iteration, keyed by the name passed to timed(); printRatios() looks up the same
// strings, so a renamed key must change in both places.
std::map<std::string, double> gSeconds;
std::size_t gDetailRows = 0;
std::size_t gTotalRows = 0;
// Empty until addAnalysis() fills it, so year() has to run before anything reads it.
std::string gSupplierAccount;

// Half the documents on one supplier account (the Detalle), the rest spread over other
// accounts; each document has an invoice line and its payments, most of them settled.
void addAnalysis(bench::LedgerYear& year) {
    db::Connection& c = year.session().database(store::databases::kContabAnual).connection();
    // One transaction covers the whole load, since SQLite would otherwise commit each insert
    // separately, which is far slower.
    db::TransactionGuard transaction(c);
    gSupplierAccount = year.imputableCode(0);
    for (int i = 0; i < kAccounts; ++i)
        c.execute("UPDATE ctas2024 SET Auxiliar = 1, TipoAuxiliar = 'PROVEEDORES' WHERE Cuenta = ?",
                  {db::Value{year.imputableCode(i)}});
    for (int i = 0; i < kAuxiliaries; ++i)
        c.execute("INSERT INTO TabAuxiliares (Tipo, Rut, Nombre) VALUES ('PROVEEDORES', ?, ?)",
                  {db::Value{"AUX" + std::to_string(i)},
                   db::Value{"PROVEEDOR NUMERO " + std::to_string(i)}});
    std::vector<std::string> accounts;
    // Starts at 1 because account 0 is the supplier account; the odd documents share the remaining
    // 39.
    for (int i = 1; i < kAccounts; ++i)
        accounts.push_back(year.imputableCode(i));
    db::Statement insert = c.prepare(
        "INSERT INTO Analisis (Fecha, Folio, Tipo, Linea, Cuenta, Descripcion, TipoAuxiliar, "
        "Auxiliar, TipoReferencia, Referencia, FechaReferencia, FechaVencimiento, Debe, Haber) "
        "VALUES (?, ?, 'E', ?, ?, 'Linea de analisis', 'PROVEEDORES', ?, 'FACTURA', ?, ?, ?, ?, "
        "?)");
    for (std::int64_t n = 0; n < gAnalysis; ++n) {
        // Lines go round the documents rather than filling one at a time. With 50000 documents, n
        // = 120000 gives document 20000 and k = 2, so one document's lines lie far apart in the
        // table. The default sizes give every document ten lines, k from 0 to 9.
        const std::int64_t document = n % gDocuments;
        const std::int64_t k = n / gDocuments; // the document's k-th line
        // Taken modulo 28 so that the day exists in every month. Day and month depend on the
        // document alone, so all its lines carry one date.
        const int day = static_cast<int>(document % 28) + 1;
        const int month = static_cast<int>(document % 12) + 1;
        const std::string date = db::Date{2024, month, day}.toIso();
        const std::string& account =
            document % 2 == 0 ? gSupplierAccount
                              : accounts[static_cast<std::size_t>(document / 2) % accounts.size()];
        // An invoice of 1.000 paid in four lines of 250 (every tenth document keeps 250 open),
        // then pairs of lines that cancel out.
        double debe = 0;
        // Document 7 gets 1000 in haber, then four debes of 250, and balances to zero. Document 10
        // gets 0 at k = 4 and stays 250 open. Multiples of ten are even, so every document left
        // open this way is on the supplier account. From k = 5 to 8 odd lines put 100 in haber and
        // even ones 100 in debe; from k = 9 both amounts are zero. A document needs at least five
        // lines for its invoice to be settled.
        double haber = 0;
        if (k == 0)
            haber = 1000;
        else if (k <= 4)
            debe = k == 4 && document % 10 == 0 ? 0 : 250;
        else if (k < 9)
            (k % 2 == 0 ? debe : haber) = 100;
        insert.bindAll({db::Value{date}, db::Value{static_cast<double>(n / 4 + 1)},
                        db::Value{static_cast<double>(n % 4 + 1)}, db::Value{account},
                        db::Value{"AUX" + std::to_string(document % kAuxiliaries)},
                        db::Value{static_cast<double>(document)}, db::Value{date}, db::Value{date},
                        db::Value{debe}, db::Value{haber}});
        insert.step();
        // SQLite does not accept new bindings on a stepped statement until it is reset.
        insert.reset();
    }
    transaction.commit();
}

// Built lazily so that the sizes given on the command line are already in place; later calls
// return the same year, and the benchmarks all read identical rows.
bench::LedgerYear& year() {
    if (!gYear) {
        gFolder = std::make_unique<bench::BenchFolder>("analysis_summaries");
        const auto start = std::chrono::steady_clock::now();
        gYear = std::make_unique<bench::LedgerYear>(gFolder->path(),
                                                    bench::LedgerYearSize{1000, 4, 500});
        addAnalysis(*gYear);
        (void)gYear->session().database(store::databases::kContabilidad).connection();
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "generated %lld analysis lines in %.1f s\n",
                     static_cast<long long>(gAnalysis), took);
    }
    return *gYear;
}

// SQLite on the generated year's file, a reader of its own.
bench::RawDatabase rawYear() {
    // Calling year() here also guarantees that the file exists before it is opened read-only.
    return bench::RawDatabase(year().companyFolder() / db::Connection::kFileName,
                              bench::RawDatabase::Access::ReadOnly);
}

// Generates the year before the loop, so its cost stays out of the measurements. The body is
// clocked separately from the library's own timing because printRatios() needs the figures after
// the run.
template <class F> void timed(benchmark::State& state, const std::string& name, F&& body) {
    (void)year();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The library may call a benchmark several times while it settles on an iteration count; each
    // call overwrites the entry, so the last run's mean is the one reported.
    if (state.iterations() > 0)
        gSeconds[name] = total / static_cast<double>(state.iterations());
    state.counters["analysis"] = static_cast<double>(gAnalysis);
}

const ledgers::AnalysisRange kYearRange{db::Date{2024, 1, 1}, db::Date{2024, 12, 31}};

void BM_Detalle_Ledgers(benchmark::State& state) {
    timed(state, "detail_ledgers", [&] {
        // The timed work includes filtering the documents and building the grid, while the raw
        // counterpart only drains the grouped rows.
        const auto rows = ledgers::shownDocuments(
            ledgers::readDocumentBalances(year().session(), gSupplierAccount, kYearRange), false);
        const common::StringGrid grid = ledgers::documentBalancesGrid(rows);
        gDetailRows = rows.size();
        benchmark::DoNotOptimize(grid.size());
    });
}

void BM_Detalle_Raw(benchmark::State& state) {
    // Must come before the binding below: rawYear() triggers the generation that sets
    // gSupplierAccount. Opening and preparing stay outside the timed body.
    bench::RawDatabase raw = rawYear();
    bench::RawStatement st(
        raw, "SELECT Cuenta, TipoAuxiliar, Auxiliar, TipoReferencia, Referencia, "
             "min(FechaReferencia), sum(Debe), sum(Haber) FROM Analisis WHERE Cuenta = ? "
             "GROUP BY Cuenta, TipoAuxiliar, Auxiliar, TipoReferencia, Referencia");
    st.bindText(1, gSupplierAccount);
    timed(state, "detail_raw", [&] { benchmark::DoNotOptimize(st.drain()); });
}

void BM_Total_Ledgers(benchmark::State& state) {
    timed(state, "total_ledgers", [&] {
        const auto rows = ledgers::readAccountAnalysisTotals(year().session(),
                                                             bench::LedgerYear::kYear, kYearRange);
        const common::StringGrid grid = ledgers::accountAnalysisGrid(rows);
        gTotalRows = rows.size();
        benchmark::DoNotOptimize(grid.size());
    });
}

void BM_Total_Raw(benchmark::State& state) {
    bench::RawDatabase raw = rawYear();
    // The date limits match kYearRange, written out as ISO text so that string comparison follows
    // date order.
    bench::RawStatement st(raw, "SELECT Cuenta, sum(Debe), sum(Haber) FROM Analisis "
                                "WHERE Fecha >= '2024-01-01' AND Fecha <= '2024-12-31' "
                                "GROUP BY Cuenta");
    timed(state, "total_raw", [&] { benchmark::DoNotOptimize(st.drain()); });
}

void printRatios() {
    // Gives -1 when either benchmark did not run, for instance when a filter left it out, or when
    // the raw time is zero. Means of 0.030 s and 0.020 s give 1.50.
    auto ratio = [](const char* ours, const char* raw) {
        const auto a = gSeconds.find(ours);
        const auto b = gSeconds.find(raw);
        return a != gSeconds.end() && b != gSeconds.end() && b->second > 0 ? a->second / b->second
                                                                           : -1.0;
    };
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\nAnalysis summaries on %lld analysis lines, %lld documents:\n",
                static_cast<long long>(gAnalysis), static_cast<long long>(gDocuments));
    std::printf("  (a) Detalle (%zu open documents) / grouped SQL: %.2f  (target <= 2)\n",
                gDetailRows, ratio("detail_ledgers", "detail_raw"));
    std::printf("  (b) Total (%zu accounts) / grouped SQL:          %.2f  (target <= 2)\n",
                gTotalRows, ratio("total_ledgers", "total_raw"));
    // Linux reports ru_maxrss in kilobytes, hence the division. It is the peak of the whole
    // process, generation included.
    std::printf("  peak memory: %.0f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
}

} // namespace

BENCHMARK(BM_Detalle_Ledgers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Detalle_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Total_Ledgers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Total_Raw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        // Returns the text after the flag, or null when the argument does not start with it:
        // "--analysis=1000" yields "1000".
        auto value = [&](const char* flag) -> const char* {
            const std::size_t n = std::strlen(flag);
            return std::strncmp(argv[i], flag, n) == 0 ? argv[i] + n : nullptr;
        };
        if (const char* v = value("--analysis="))
            gAnalysis = std::atoll(v);
        else if (const char* v = value("--documents="))
            gDocuments = std::atoll(v);
        else
            rest.push_back(argv[i]);
    }
    // The library receives only the arguments not consumed above, with the program name still
    // first.
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatios();
    // The year goes before its folder, so that its session is gone when the files under it are
    // removed.
    gYear.reset();
    gFolder.reset();
    return 0;
}
