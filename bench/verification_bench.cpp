// "Comprobante" and "Sus Análisis" on a year of 400 000 voucher lines and 150 000 analysis rows,
// beside plain SQL joins that find the same rows on the same file (the ratio is the checks' own
// cost over the join: message texts, the gauge, the transaction and the audit entry).
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESELA_BENCH=ON
//   cmake --build build-bench --target tesela_verification_bench
//   build-bench/bench/tesela_verification_bench
#include "maintenance/verification.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "store/catalog/table_catalog.h"
#include "tests/support/book_fixture.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace tesela;
using namespace tesela::store::testing;

namespace {

constexpr int kVouchers = 40000;
constexpr int kLinesPerVoucher = 10;
// Lines 1 to 5 of each voucher are on the customers' account; the first four have their analysis
// rows until there are 150 000 of them, so the check also lists lines "Sin Analisis".
constexpr int kAnalysedLines = 4;
constexpr int kAnalysisRows = 150000;

db::Connection& yearOf(TestBook& book) {
    return book.session().database(store::databases::kContabAnual).connection();
}

TestBook& yearBook() {
    static std::unique_ptr<TestBook> book = [] {
        auto b = std::make_unique<TestBook>();
        db::Connection& c = yearOf(*b);
        db::TransactionGuard transaction(c);
        db::Statement header = c.prepare(
            "INSERT INTO comc2024 (Fecha, Folio, Tipo, Centralizacion, Glosa) VALUES (?, ?, 'I', "
            "0, 'Venta')");
        db::Statement line = c.prepare("INSERT INTO comd2024 (Fecha, Folio, Tipo, Linea, Cuenta, "
                                       "Debe, Haber) VALUES (?, ?, 'I', ?, ?, ?, ?)");
        db::Statement analysis = c.prepare(
            "INSERT INTO Analisis (Fecha, Folio, Tipo, Linea, Cuenta, TipoAuxiliar, Auxiliar, "
            "TipoReferencia, Referencia, FechaReferencia, FechaVencimiento, Debe, Haber) VALUES "
            "(?, ?, 'I', ?, '1.01.003', 'CLIENTES', ?, 'FACTURA', ?, ?, ?, ?, 0)");
        int analysed = 0;
        for (int v = 0; v < kVouchers; ++v) {
            const db::Value fecha{db::Date::make(2024, 1 + v % 12, 1 + v % 28)->toIso()};
            const db::Value folio{static_cast<double>(v + 1)};
            header.bindAll({fecha, folio});
            header.step();
            header.reset();
            for (int l = 1; l <= kLinesPerVoucher; ++l) {
                const bool debit = l <= kLinesPerVoucher / 2;
                const double amount = 1000 + l;
                line.bindAll({fecha, folio, db::Value{static_cast<double>(l)},
                              db::Value{std::string(debit ? "1.01.003" : "4.01.001")},
                              db::Value{debit ? amount : 0.0},
                              db::Value{debit ? 0.0 : 1000 + l - kLinesPerVoucher / 2}});
                line.step();
                line.reset();
                if (l > kAnalysedLines || analysed == kAnalysisRows)
                    continue;
                ++analysed;
                analysis.bindAll({fecha, folio, db::Value{static_cast<double>(l)},
                                  db::Value{std::string(kCustomer)}, folio, fecha, fecha,
                                  db::Value{amount}});
                analysis.step();
                analysis.reset();
            }
        }
        transaction.commit();
        return b;
    }();
    return *book;
}

void BM_VerificationVouchers(benchmark::State& state) {
    TestBook& book = yearBook();
    for (auto _ : state) {
        const auto result = maintenance::Verification(book.bd()).checkVouchers();
        benchmark::DoNotOptimize(result.lines.size());
    }
}

// The same rows by plain joins: headers without lines or unbalanced, lines whose account is not
// in the chart, lines of the year without their header.
void BM_PlainJoinsVouchers(benchmark::State& state) {
    TestBook& book = yearBook();
    db::Connection& c = yearOf(book);
    for (auto _ : state) {
        std::int64_t rows = 0;
        for (const char* sql :
             {"SELECT h.Fecha, h.Folio, h.Tipo, count(l.Linea), sum(l.Debe), sum(l.Haber) FROM "
              "comc2024 h LEFT JOIN comd2024 l ON l.Fecha = h.Fecha AND l.Folio = h.Folio AND "
              "l.Tipo = h.Tipo GROUP BY h.Fecha, h.Folio, h.Tipo ORDER BY h.Fecha, h.Folio, h.Tipo",
              "SELECT l.Fecha FROM comd2024 l JOIN comc2024 h ON l.Fecha = h.Fecha AND l.Folio = "
              "h.Folio AND l.Tipo = h.Tipo WHERE NOT EXISTS (SELECT 1 FROM ctas2024 c WHERE "
              "c.Cuenta = l.Cuenta)",
              "SELECT l.Fecha FROM comd2024 l WHERE (l.Debe <> round(l.Debe) OR l.Haber <> "
              "round(l.Haber))",
              "SELECT l.Fecha FROM comd2024 l WHERE l.Fecha >= '2024-01-01' AND l.Fecha <= "
              "'2024-12-31' AND NOT EXISTS (SELECT 1 FROM comc2024 h WHERE l.Fecha = h.Fecha AND "
              "l.Folio = h.Folio AND l.Tipo = h.Tipo)"}) {
            db::Statement st = c.prepare(sql);
            while (st.step())
                ++rows;
        }
        benchmark::DoNotOptimize(rows);
    }
}

void BM_VerificationLinesAgainstAnalysis(benchmark::State& state) {
    TestBook& book = yearBook();
    for (auto _ : state) {
        const auto result = maintenance::Verification(book.bd()).checkLinesAgainstAnalysis();
        benchmark::DoNotOptimize(result.lines.size());
    }
}

// Every line with its chart row, analysis row and header, read as one join.
void BM_PlainJoinsLinesAgainstAnalysis(benchmark::State& state) {
    TestBook& book = yearBook();
    db::Connection& c = yearOf(book);
    for (auto _ : state) {
        std::int64_t rows = 0;
        db::Statement st = c.prepare(
            "SELECT l.Fecha, l.Folio, l.Tipo, l.Linea, l.Cuenta, l.Debe, l.Haber, c.Cuenta, "
            "c.Auxiliar, c.TipoAuxiliar, a.Linea, a.Debe, a.Haber, a.Cuenta, a.TipoAuxiliar, "
            "h.Folio, h.Centralizacion FROM comd2024 l LEFT JOIN ctas2024 c ON c.Cuenta = l.Cuenta "
            "LEFT JOIN Analisis a ON a.Fecha = l.Fecha AND a.Folio = l.Folio AND a.Tipo = l.Tipo "
            "AND a.Linea = l.Linea LEFT JOIN comc2024 h ON h.Fecha = l.Fecha AND h.Folio = "
            "l.Folio AND h.Tipo = l.Tipo ORDER BY l.Fecha, l.Folio, l.Tipo, l.Linea");
        while (st.step())
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
}

} // namespace

BENCHMARK(BM_VerificationVouchers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainJoinsVouchers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerificationLinesAgainstAnalysis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainJoinsLinesAgainstAnalysis)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
