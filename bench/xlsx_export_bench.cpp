// The .xlsx export of a long string grid against the Excel 2.1 file of the same grid, and the
// memory the workbook export adds on top of the grid itself (the rows are streamed to disk, so
// it should not grow with the rows).

#include "common/export/gen_export.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using tesela::common::StringGrid;
using tesela::common::TGenExport;

StringGrid ledgerGrid(int rows) {
    StringGrid grid{{"Fecha", "Comprobante", "Glosa", "Debe", "Haber", "Saldo"}};
    grid.reserve(static_cast<std::size_t>(rows) + 1);
    for (int i = 1; i <= rows; ++i)
        grid.push_back({"15/03/2024", "T-" + std::to_string(i),
                        "Venta según factura " + std::to_string(i), std::to_string(i * 1000), "0",
                        std::to_string(i * 7)});
    return grid;
}

long peakKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void exportGrid(benchmark::State& state, const char* extension) {
    const int rows = static_cast<int>(state.range(0));
    const StringGrid grid = ledgerGrid(rows);
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tesela-export-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    TGenExport exporter;
    exporter.Destino = folder / (std::string("mayor") + extension);
    exporter.Solapa = "Mayor";
    exporter.columnKinds = {"ftDate", "ftString", "ftString", "ftFloat", "ftFloat", "ftFloat"};
    const long before = peakKilobytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(exporter.exportStringGrid(grid));
    state.counters["peak_growth_kB"] = static_cast<double>(peakKilobytes() - before);
    state.counters["file_kB"] =
        static_cast<double>(std::filesystem::file_size(exporter.Destino)) / 1024.0;
    state.SetItemsProcessed(state.iterations() * rows);
    std::filesystem::remove_all(folder);
}

void ExportXlsx(benchmark::State& state) {
    exportGrid(state, ".xlsx");
}
void ExportXls(benchmark::State& state) {
    exportGrid(state, ".xls");
}

BENCHMARK(ExportXls)->Arg(64999)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportXlsx)->Arg(64999)->Arg(65001)->Arg(500000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
