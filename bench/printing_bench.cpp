// The line-printer toolkit recording a listing of 400 000 lines in six columns (voucher,
// description cut to its column, item, debit, credit and running balance, with page breaks,
// short headings and column headings), the way a ledger listing draws it, to a job that the
// preview would receive. Once with fixed text widths (the toolkit and the canvas alone) and
// once with Qt's font metrics (as the program measures).
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESELA_BENCH=ON
//   cmake --build build-bench --target tesela_printing_bench
//   build-bench/bench/tesela_printing_bench [--lines=N]
#include "common/printing/line_printer.h"
#include "platform/report/font_metrics.h"
#include "platform/report/job_sink.h"
#include "platform/report/qt_font_metrics.h"
#include "platform/report/report_printer.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace tesela;

namespace {

long long gLines = 400000;
std::size_t gPages = 0;

// A listing line's texts, built before the timing so that only the printing is measured.
struct ListingLine {
    std::string voucher;
    std::string description;
    std::string item;
    double debe = 0;
    double haber = 0;
    double balance = 0;
};

const std::vector<ListingLine>& listingLines() {
    static const std::vector<ListingLine> lines = [] {
        static const char* words[] = {"PAGO FACTURA PROVEEDOR ", "VENTA SEGUN BOLETA ",
                                      "HONORARIOS PROFESIONALES MES DE ", "TRASPASO ENTRE CUENTAS ",
                                      "DEPOSITO CHEQUE CLIENTE NUMERO "};
        std::vector<ListingLine> result;
        result.reserve(static_cast<std::size_t>(gLines));
        double balance = 0;
        for (long long k = 0; k < gLines; ++k) {
            ListingLine line;
            line.voucher = std::to_string(1 + k % 28) + "/" + std::to_string(1 + k % 12) + "  " +
                           (k % 3 == 0   ? "I"
                            : k % 3 == 1 ? "E"
                                         : "T") +
                           " " + std::to_string(k / 4 + 1);
            // Some descriptions are longer than their column and get cut.
            line.description = words[k % 5] + std::to_string(k * 7919 % 100000) +
                               (k % 4 == 0 ? " CON DETALLE ADICIONAL DE LA OPERACION" : "");
            line.item = "IT" + std::to_string(k % 12);
            (k % 2 == 0 ? line.debe : line.haber) = static_cast<double>(1000 + k * 37 % 9000000);
            balance += line.debe - line.haber;
            line.balance = balance;
            result.push_back(std::move(line));
        }
        return result;
    }();
    return lines;
}

void recordListing(common::LinePrinter& printer) {
    common::ListingGuard guard(printer);
    printer.beginListing("MOVIMIENTOS DE PRUEBA");
    printer.setSubtitles("Desde  01/01/2024  al  31/12/2024");
    printer.defineColumn(1, 2.5, "Comprobante");
    printer.defineColumn(2, 6.5, " Glosa Movimiento");
    printer.defineColumn(3, 2, "ItemGasto");
    printer.defineColumn(4, 3.25, "Debe");
    printer.defineColumn(5, 3.25, "Haber");
    printer.defineColumn(6, 3.25, "Saldo");
    for (int i : {4, 5, 6})
        printer.setColumnAlignment(i, common::ColumnAlignment::Right);
    for (const ListingLine& line : listingLines()) {
        if (!printer.nextRecord())
            break;
        printer.leftInColumn(1, line.voucher);
        printer.fittedInColumn(2, line.description);
        printer.fittedInColumn(3, line.item);
        printer.amountInColumn(4, line.debe);
        printer.amountInColumn(5, line.haber);
        printer.amountInColumn(6, line.balance);
    }
    printer.endListing();
}

void recordWith(benchmark::State& state, std::shared_ptr<const report::FontMetrics> metrics) {
    (void)listingLines();
    report::JobCollector sink;
    report::ReportPrinter engine(std::move(metrics), sink);
    common::SilentProgress progress;
    common::LinePrinter printer(engine, progress, common::PrinterSettings{});
    printer.setClock([] { return common::PrintStamp{}; });
    for (auto _ : state) {
        recordListing(printer);
        state.PauseTiming();
        gPages = sink.jobs.empty() ? 0 : sink.jobs.back().pages.size();
        sink.jobs.clear(); // freeing the job is the preview's business, not the recording's
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(gLines);
    state.counters["pages"] = static_cast<double>(gPages);
}

void BM_RecordListing_FixedWidths(benchmark::State& state) {
    recordWith(state, std::make_shared<report::FixedFontMetrics>(6.0));
}

void BM_RecordListing_QtMetrics(benchmark::State& state) {
    recordWith(state, std::make_shared<report::QtFontMetrics>());
}

} // namespace

BENCHMARK(BM_RecordListing_FixedWidths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordListing_QtMetrics)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--lines=", 8) == 0)
            gLines = std::atoll(argv[i] + 8);
        else
            rest.push_back(argv[i]);
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\n%lld lines recorded in %zu pages; peak memory %.0f MB\n", gLines, gPages,
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
