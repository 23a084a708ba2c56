// The inventory and balances book and the "Cuenta - Centro Costo" listing on a generated year,
// each built and recorded to a job, against SQLite used directly for the same sums in one
// grouped pass, in the same run:
//   (a) the inventory book vs the voucher lines summed per account and the analysis lines
//       summed per document up to 31 December;
//   (b) the cost-centre listing by account and cost centre vs the lines summed per account and
//       cost centre.
// The year of bench/ledger_year.* gets cost centres and expense items on every line, accounts
// carried by auxiliary among the assets and liabilities, and analysis lines for their lines.
// Sizes: --vouchers=N (default 100000), --lines=N per voucher (default 4), --accounts=N
// (default 500), --analysis=N analysis lines (default 100000); --allocator-trims leaves glibc
// free to hand freed memory back to the system between runs (see main).
#include "bench/bench_folder.h"
#include "bench/ledger_year.h"
#include "common/printing/line_printer.h"
#include "ledgers/cost_movements.h"
#include "ledgers/inventory_book.h"
#include "ledgers/totals_recompute.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/report/font_metrics.h"
#include "platform/report/job_sink.h"
#include "platform/report/report_printer.h"
#include "store/catalog/table_catalog.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <malloc.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string_view>
#include <sys/resource.h>
#include <variant>

using namespace tesela;

namespace {

constexpr int kCostCentres = 20;
constexpr int kItems = 12;
constexpr int kAuxiliaries = 200;

bench::LedgerYearSize gSize{100000, 4, 500};
std::int64_t gAnalysis = 100000;
std::unique_ptr<bench::BenchFolder> gFolder;
std::unique_ptr<bench::LedgerYear> gYear;
std::map<std::string, double> gSeconds;
std::size_t gInventoryPages = 0;
std::size_t gCostPages = 0;
std::uint64_t gCostFingerprint = 0;

// Cost centres, items and analysis lines on the generated year, with SQL on its file.
void addCostsAndAnalysis(bench::LedgerYear& year) {
    db::Connection& c = year.session().database(store::databases::kContabAnual).connection();
    db::TransactionGuard transaction(c);
    for (int i = 0; i < kCostCentres; ++i)
        c.execute("INSERT INTO cenc2024 (CentroCosto, Descripcion) VALUES (?, ?)",
                  {db::Value{"CC" + std::to_string(i)}, db::Value{"CENTRO " + std::to_string(i)}});
    for (int i = 0; i < kItems; ++i)
        c.execute("INSERT INTO Itemgasto (Numero, Item, Descripcion) VALUES (?, ?, ?)",
                  {db::Value{static_cast<double>(i + 1)}, db::Value{"IT" + std::to_string(i)},
                   db::Value{"ITEM " + std::to_string(i)}});
    // Every tenth line without cost centre, as on a real book.
    c.execute("UPDATE comd2024 SET CentroCosto = CASE WHEN rowid % 10 = 0 THEN '' ELSE 'CC' || "
              "(rowid % ?) END, Glosa = 'IT' || (rowid % ?)",
              {db::Value{std::int64_t{kCostCentres}}, db::Value{std::int64_t{kItems}}});
    // Five of every eight asset and liability accounts are carried by auxiliary.
    c.execute("UPDATE ctas2024 SET Auxiliar = 1, TipoAuxiliar = CASE WHEN Equivalencia = "
              "'ACTIVO' THEN 'CLIENTES' ELSE 'PROVEEDORES' END WHERE Imputable = 1 AND "
              "Equivalencia IN ('ACTIVO', 'PASIVO') AND rowid % 8 < 5");
    for (const char* type : {"CLIENTES", "PROVEEDORES"})
        for (int i = 0; i < kAuxiliaries; ++i)
            c.execute("INSERT INTO TabAuxiliares (Tipo, Rut, Nombre) VALUES (?, ?, ?)",
                      {db::Value{std::string(type)}, db::Value{"AUX" + std::to_string(i)},
                       db::Value{"AUXILIAR " + std::to_string(i)}});
    c.execute("INSERT INTO Analisis (Fecha, Folio, Tipo, Linea, Cuenta, Descripcion, "
              "TipoAuxiliar, Auxiliar, TipoReferencia, Referencia, Debe, Haber) "
              "SELECT l.Fecha, l.Folio, l.Tipo, l.Linea, l.Cuenta, l.Descripcion, "
              "c.TipoAuxiliar, 'AUX' || (l.rowid % ?), 'FACTURA', l.rowid % 7919, l.Debe, "
              "l.Haber FROM comd2024 l JOIN ctas2024 c ON c.Cuenta = l.Cuenta "
              "WHERE c.Auxiliar = 1 ORDER BY l.rowid LIMIT ?",
              {db::Value{std::int64_t{kAuxiliaries}}, db::Value{gAnalysis}});
    transaction.commit();
}

bench::LedgerYear& year() {
    if (!gYear) {
        gFolder = std::make_unique<bench::BenchFolder>("ledger_books");
        const auto start = std::chrono::steady_clock::now();
        gYear = std::make_unique<bench::LedgerYear>(gFolder->path(), gSize);
        addCostsAndAnalysis(*gYear);
        ledgers::TotalsRecomputation(gYear->session(), gYear->audit())
            .recomputeYear(bench::LedgerYear::kYear);
        // The company database opens once per run in the program too: not part of a book.
        (void)gYear->session().database(store::databases::kContabilidad).connection();
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "generated %lld lines, %lld analysis lines in %.1f s\n",
                     static_cast<long long>(gYear->lineCount()), static_cast<long long>(gAnalysis),
                     took);
    }
    return *gYear;
}

// FNV-1a over everything a job draws (texts, positions, fonts, rules, page order): two builds
// of a book that record the same pages give the same figure.
class JobFingerprint {
public:
    std::uint64_t of(const report::Job& job) {
        for (const report::Page& page : job.pages) {
            add(static_cast<int>(page.orientation));
            for (const report::PageItem& item : page.items) {
                if (const auto* text = std::get_if<report::TextRun>(&item)) {
                    add(text->x), add(text->y), add(text->text), add(text->font.family);
                    add(text->font.pointSize), add(static_cast<int>(text->font.bold));
                } else if (const auto* line = std::get_if<report::LineRun>(&item)) {
                    for (const report::Point& point : line->points)
                        add(point.x), add(point.y);
                    add(line->penWidth), add(static_cast<int>(line->color));
                }
            }
            add(std::string_view("\f"));
        }
        return hash_;
    }

private:
    void bytes(const void* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= static_cast<const unsigned char*>(data)[i];
            hash_ *= 1099511628211ULL;
        }
    }
    void add(double value) { bytes(&value, sizeof value); }
    void add(int value) { bytes(&value, sizeof value); }
    void add(std::string_view text) {
        bytes(text.data(), text.size());
        add(static_cast<int>(text.size()));
    }

    std::uint64_t hash_ = 14695981039346656037ULL;
};

class QuietProgress : public common::ListingProgress {
public:
    void begin(std::string_view) override {}
    void step() override {}
    bool shouldContinue() const override { return true; }
    void end() override {}
};

// The toolkit on a recording engine, as the program's preview receives the job.
struct RecordingPrinter {
    report::JobCollector sink;
    report::ReportPrinter engine{std::make_shared<report::FixedFontMetrics>(6.0), sink};
    QuietProgress progress;
    common::LinePrinter printer{engine, progress, common::PrinterSettings{}};

    // Page headings stamped with a fixed time, so that the fingerprint of the pages is the same
    // from one run to the next.
    RecordingPrinter() {
        printer.setClock([] { return common::PrintStamp{{2025, 1, 31}, {10, 30, 0}}; });
    }

    std::size_t takePages(std::uint64_t* fingerprint = nullptr) {
        const std::size_t pages = sink.jobs.empty() ? 0 : sink.jobs.back().pages.size();
        if (fingerprint != nullptr && !sink.jobs.empty())
            *fingerprint = JobFingerprint{}.of(sink.jobs.back());
        sink.jobs.clear();
        return pages;
    }
};

class RawDb {
public:
    RawDb() {
        const auto file = (year().companyFolder() / db::Connection::kFileName).string();
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("raw open failed");
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return st;
    }

    // Runs a statement that gives at most one row; the caller finalizes it.
    sqlite3_stmt* step(const char* sql) {
        sqlite3_stmt* st = prepare(sql);
        sqlite3_step(st);
        return st;
    }

private:
    sqlite3* db_ = nullptr;
};

// Pages the process was given by the system so far: memory taken afresh (a recorded job on
// memory the allocator had handed back) costs a fault per 4 KB page.
long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// `body` is timed; `after` (freeing what the body made, such as a recorded job, which the
// program leaves to the preview when it closes) runs outside the time.
template <class F, class G = void (*)()>
void timed(
    benchmark::State& state, const std::string& name, F&& body, G&& after = [] {}) {
    (void)year(); // generated once, before any timing
    double total = 0;
    long faults = 0;
    for (auto _ : state) {
        const long faultsBefore = minorFaults();
        const auto start = std::chrono::steady_clock::now();
        body();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        faults += minorFaults() - faultsBefore;
        after();
    }
    if (state.iterations() > 0) {
        gSeconds[name] = total / static_cast<double>(state.iterations());
        state.counters["faults"] =
            static_cast<double>(faults) / static_cast<double>(state.iterations());
    }
    state.counters["lines"] = static_cast<double>(year().lineCount());
}

// Sums every row of each statement, reading every column it gives.
double drain(sqlite3_stmt* st) {
    double sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sum += sqlite3_column_type(st, c) == SQLITE_TEXT
                       ? static_cast<double>(sqlite3_column_bytes(st, c))
                       : sqlite3_column_double(st, c);
    sqlite3_reset(st);
    return sum;
}

// --- (a) the inventory book

void BM_InventoryBook_Ledgers(benchmark::State& state) {
    RecordingPrinter recording;
    timed(
        state, "inventory_ledgers",
        [&] {
            ledgers::printInventoryBook(
                recording.printer,
                ledgers::buildInventoryBook(year().session(), bench::LedgerYear::kYear), nullptr);
        },
        [&] { gInventoryPages = recording.takePages(); });
}

void BM_InventoryBook_Raw(benchmark::State& state) {
    RawDb raw;
    sqlite3_stmt* lines =
        raw.prepare("SELECT Cuenta, sum(Debe), sum(Haber) FROM comd2024 GROUP BY Cuenta");
    sqlite3_stmt* documents = raw.prepare(
        "SELECT Cuenta, TipoAuxiliar, Auxiliar, TipoReferencia, Referencia, sum(Debe), "
        "sum(Haber) FROM Analisis WHERE Fecha <= '2024-12-31' GROUP BY Cuenta, TipoAuxiliar, "
        "Auxiliar, TipoReferencia, Referencia");
    timed(state, "inventory_raw",
          [&] { benchmark::DoNotOptimize(drain(lines) + drain(documents)); });
    sqlite3_finalize(lines);
    sqlite3_finalize(documents);
}

// --- (b) the "Cuenta - Centro Costo" listing of the year

ledgers::CostSelection everythingMarked() {
    ledgers::CostSelection selection =
        ledgers::readCostSelection(year().session(), bench::LedgerYear::kYear);
    selection.accounts.markAll();
    for (auto* rows : {&selection.centres, &selection.items})
        for (ledgers::CostRow& row : *rows)
            row.marked = true;
    return selection;
}

void BM_CostListing_Ledgers(benchmark::State& state) {
    RecordingPrinter recording;
    (void)year();
    const ledgers::CostSelection selection = everythingMarked();
    const ledgers::CostListingRequest request{bench::LedgerYear::kYear, 2, db::Date{2024, 1, 1},
                                              db::Date{2024, 12, 31}};
    timed(
        state, "cost_ledgers",
        [&] {
            ledgers::printCostMovements(recording.printer, year().session(), request, selection,
                                        nullptr);
        },
        [&] { gCostPages = recording.takePages(&gCostFingerprint); });
}

// The same walk without the print: what the lines cost before they reach the page.
void BM_CostListing_Walk(benchmark::State& state) {
    (void)year();
    const ledgers::CostSelection selection = everythingMarked();
    const ledgers::CostListingRequest request{bench::LedgerYear::kYear, 2, db::Date{2024, 1, 1},
                                              db::Date{2024, 12, 31}};
    timed(state, "cost_walk", [&] {
        double sum = 0;
        ledgers::walkCostMovements(
            year().session(), request, selection,
            [&](const ledgers::CostOuterGroup& outer) { sum += outer.debits - outer.credits; });
        benchmark::DoNotOptimize(sum);
    });
}

// SQLite used directly along the same index range as the listing (with every account marked,
// one ordered query from the chart's first code to its last, served by the order's index,
// every column read): what walking the index costs against the one grouped pass. `setting`
// (a PRAGMA) is run on the connection first.
void rawRanges(benchmark::State& state, const std::string& name, const char* setting) {
    RawDb raw;
    if (setting != nullptr)
        sqlite3_finalize(raw.step(setting));
    sqlite3_stmt* first = raw.step("SELECT min(Cuenta), max(Cuenta) FROM ctas2024");
    const std::string from = reinterpret_cast<const char*>(sqlite3_column_text(first, 0));
    const std::string to = reinterpret_cast<const char*>(sqlite3_column_text(first, 1));
    sqlite3_finalize(first);
    sqlite3_stmt* st = raw.prepare(
        "SELECT Cuenta, CentroCosto, Fecha, Tipo, Folio, Descripcion, Glosa, Debe, Haber "
        "FROM comd2024 WHERE Cuenta >= ? AND Cuenta <= ? AND Fecha >= '2024-01-01' AND "
        "Fecha <= '2024-12-31' ORDER BY Cuenta, CentroCosto, Fecha");
    timed(state, name, [&] {
        sqlite3_bind_text(st, 1, from.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, to.c_str(), -1, SQLITE_TRANSIENT);
        benchmark::DoNotOptimize(drain(st));
    });
    sqlite3_finalize(st);
}

void BM_CostListing_RawRanges(benchmark::State& state) {
    rawRanges(state, "cost_raw_ranges", nullptr);
}

// With the connection's page cache large enough for the year (64 MB instead of SQLite's 2 MB):
// how much of the walk is pages read again from the file.
void BM_CostListing_RawRangesLargeCache(benchmark::State& state) {
    rawRanges(state, "cost_raw_ranges_cache", "PRAGMA cache_size = -65536");
}

void BM_CostListing_Raw(benchmark::State& state) {
    RawDb raw;
    sqlite3_stmt* st = raw.prepare(
        "SELECT Cuenta, CentroCosto, sum(Debe), sum(Haber), count(*) FROM comd2024 "
        "WHERE Fecha >= '2024-01-01' AND Fecha <= '2024-12-31' GROUP BY Cuenta, CentroCosto");
    timed(state, "cost_raw", [&] { benchmark::DoNotOptimize(drain(st)); });
    sqlite3_finalize(st);
}

void printRatios() {
    auto ratio = [](const char* ours, const char* raw) {
        const auto a = gSeconds.find(ours);
        const auto b = gSeconds.find(raw);
        return a != gSeconds.end() && b != gSeconds.end() && b->second > 0 ? a->second / b->second
                                                                           : -1.0;
    };
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\nBooks on %lld lines and %lld analysis lines (%d accounts):\n",
                static_cast<long long>(gSize.vouchers * gSize.linesPerVoucher),
                static_cast<long long>(gAnalysis), gSize.accounts);
    std::printf("  (a) inventory book (%zu pages) / grouped SQL:      %.2f  (target <= 2)\n",
                gInventoryPages, ratio("inventory_ledgers", "inventory_raw"));
    std::printf("  (b) Cuenta - Centro Costo (%zu pages) / grouped SQL: %.2f  (target <= 2)\n",
                gCostPages, ratio("cost_ledgers", "cost_raw"));
    std::printf("      recorded pages' fingerprint: %016llx\n",
                static_cast<unsigned long long>(gCostFingerprint));
    std::printf("      of which the walk without the print / grouped SQL: %.2f\n",
                ratio("cost_walk", "cost_raw"));
    std::printf("      SQLite along the same index ranges / grouped SQL: %.2f\n",
                ratio("cost_raw_ranges", "cost_raw"));
    std::printf("      the same with a 64 MB page cache / grouped SQL:    %.2f\n",
                ratio("cost_raw_ranges_cache", "cost_raw"));
    std::printf("  peak memory: %.0f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
}

} // namespace

BENCHMARK(BM_InventoryBook_Ledgers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InventoryBook_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CostListing_Ledgers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CostListing_Walk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CostListing_RawRanges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CostListing_RawRangesLargeCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CostListing_Raw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    bool keepFreedMemory = true;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        auto value = [&](const char* flag) -> const char* {
            const std::size_t n = std::strlen(flag);
            return std::strncmp(argv[i], flag, n) == 0 ? argv[i] + n : nullptr;
        };
        if (const char* v = value("--vouchers="))
            gSize.vouchers = std::atoll(v);
        else if (const char* v = value("--lines="))
            gSize.linesPerVoucher = std::atoi(v);
        else if (const char* v = value("--accounts="))
            gSize.accounts = std::atoi(v);
        else if (const char* v = value("--analysis="))
            gAnalysis = std::atoll(v);
        else if (std::strcmp(argv[i], "--allocator-trims") == 0)
            keepFreedMemory = false;
        else
            rest.push_back(argv[i]);
    }
    if (keepFreedMemory) {
        // The allocator keeps a freed job's memory for the next one, as a program that has
        // printed before does. Left to itself, whether glibc hands a freed 200 MB job back to
        // the system depends on which allocation happens to lie above it in the heap, which
        // changes from one build of a book to the next, and the next job then takes a page
        // fault per 4 KB (counted as "faults"). --allocator-trims measures that case.
        mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatios();
    gYear.reset();
    gFolder.reset();
    return 0;
}
