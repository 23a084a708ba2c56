#pragma once
// The PostgreSQL server the benchmarks' engine cases run on, named by `--postgres=<database>`
// or TESELA_BENCH_POSTGRES (host, port and user from libpq's PGHOST, PGPORT, PGUSER). Every
// schema made by a run starts with a prefix of its own and is dropped when the run ends.

#include "platform/db/storage.h"

#include <benchmark/benchmark.h>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

namespace tesela::bench {

// Asks the server once; what it answered is kept for the run.
void chooseBenchServer(const std::string& database);
// The engine's settings on the server, or none when no server was named or none answered.
const std::optional<db::StorageSettings>& benchServer();
// Skips the case with the reason when there is no server; true when skipped.
bool skipWithoutServer(benchmark::State& state);

// Runs a case's body; an engine or client failure (a server gone, a refused connection)
// skips the case with its message instead of ending the whole run.
template <class Body> void skipOnFailure(benchmark::State& state, Body&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The schema of a scratch folder on the server.
std::string benchSchemaFor(const std::filesystem::path& folder);

// Every connection opened in the scope goes to the server; the engine chosen before comes
// back on leaving it, so the SQLite cases of the same run stay on SQLite.
class EngineOnServer {
public:
    EngineOnServer();
    ~EngineOnServer();
    EngineOnServer(const EngineOnServer&) = delete;
    EngineOnServer& operator=(const EngineOnServer&) = delete;

private:
    db::StorageSettings before_;
};

// Drops the schemas this run made.
void dropBenchSchemas();

} // namespace tesela::bench
