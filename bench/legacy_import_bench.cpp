// Importing an old company of 1 000 000 voucher lines against its floor: pxlib reading the
// same records plus appending them to the catalogued table (with its indexes) in one
// transaction with an INSERT prepared once. The
// import adds the mapping onto the catalogue, the cut of texts, the row check, the balance
// check of every voucher and the creation of the company's tables.

#include "bench/bench_folder.h"
#include "common/config/ini_file.h"
#include "legacy/legacy_import.h"
#include "legacy/paradox_table.h"
#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "store/catalog/table_catalog.h"
#include "tests/legacy/paradox_writer.h"

extern "C" {
#include <paradox.h>
}

#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <memory>

namespace tesela::bench {
namespace {

namespace fs = std::filesystem;
using legacy::testing::PxColumn;

const std::vector<PxColumn> kColumns = {
    {"Fecha", pxfDate},      {"Folio", pxfNumber},     {"Tipo", pxfAlpha, 1},
    {"Linea", pxfNumber},    {"Cuenta", pxfAlpha, 25}, {"Descripcion", pxfAlpha, 50},
    {"Glosa", pxfAlpha, 20}, {"Debe", pxfCurrency},    {"Haber", pxfCurrency}};

// One old installation per size, written once: a company whose 2023 lines form vouchers of
// ten balanced lines.
const fs::path& oldInstallation(std::int64_t lines) {
    static std::map<std::int64_t, std::unique_ptr<BenchFolder>> made;
    auto& folder = made[lines];
    if (!folder) {
        folder = std::make_unique<BenchFolder>("legacy-source");
        const fs::path root = folder->path();
        legacy::testing::writeParadoxTable(
            root / "Empresas.DB",
            {{"Rut", pxfAlpha, 20}, {"Nombre", pxfAlpha, 150}, {"Alias", pxfAlpha, 150}},
            {{std::string("76.123.456-7"), std::string("Empresa"), std::string("EMP1")}});
        fs::create_directory(root / "EMP1");
        std::vector<std::vector<db::Value>> rows;
        rows.reserve(static_cast<std::size_t>(lines));
        for (std::int64_t i = 0; i < lines; ++i) {
            const double amount = 1000.0 + static_cast<double>(i % 97);
            const bool debit = (i % 10) < 5;
            const std::int64_t voucher = i / 10;
            rows.push_back(
                {std::string("2023-") + (voucher % 12 < 9 ? "0" : "") +
                     std::to_string(voucher % 12 + 1) + "-15",
                 static_cast<double>(voucher), std::string("T"), static_cast<double>(i % 10 + 1),
                 std::string("1.01.") + std::to_string(100 + i % 200),
                 std::string("Linea del comprobante"), std::string("Glosa"), debit ? amount : 0.0,
                 debit ? 0.0 : 1000.0 + static_cast<double>((i - 5) % 97)});
        }
        legacy::testing::writeParadoxTable(root / "EMP1" / "comd2023.DB", kColumns, rows);
    }
    return folder->path();
}

void BM_LegacyImport(benchmark::State& state) {
    const fs::path& source = oldInstallation(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto destination = std::make_unique<BenchFolder>("legacy-destination");
        state.ResumeTiming();
        auto result = legacy::importOldInstallation(source, destination->path());
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        destination.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PxlibReadAndAppend(benchmark::State& state) {
    const fs::path& source = oldInstallation(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto destination = std::make_unique<BenchFolder>("legacy-floor");
        {
            // The catalogued table with its indexes, as the import appends into it.
            db::Session session;
            session.addAlias("RRDESTINO", destination->path());
            session.defineDatabase("DESTINO", "RRDESTINO");
            db::Table lines(session, "DESTINO", "comd2023");
            lines.createTable(store::tableSpec(store::TableId::comd).definition);
        }
        state.ResumeTiming();
        const auto table = legacy::readParadoxTable(source / "EMP1" / "comd2023.DB");
        db::Connection connection(destination->path());
        connection.begin();
        auto insert = connection.prepare(
            "INSERT INTO comd2023 (Fecha, Folio, Tipo, Linea, Cuenta, Descripcion, Glosa, Debe, "
            "Haber) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const auto& record : table.records) {
            insert.bindAllBorrowed(record);
            insert.step();
            insert.reset();
        }
        connection.commit();
        state.PauseTiming();
        destination.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_LegacyImport)
    ->Arg(20'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_PxlibReadAndAppend)
    ->Arg(20'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace tesela::bench
