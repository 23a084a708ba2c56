/*
 * Probes the named PostgreSQL database once and keeps either its settings or the reason it can't
 * be used, in two file-level variables the other functions read. chooseBenchServer must run before
 * cases ask for the server. EngineOnServer then swaps the process's storage settings for a scope,
 * and dropBenchSchemas finds this run's schemas by their shared prefix.
 */
#include "bench/postgres_bench_server.h"

#include "bench/raw_libpq.h"

#include <cstdio>
#include <libpq-fe.h>
#include <unistd.h>

namespace tesela::bench {

namespace {
std::optional<db::StorageSettings> server;
std::string unavailable = "sin servidor PostgreSQL: use --postgres=<base> o TESELA_BENCH_POSTGRES";

db::StorageSettings settingsFor(const std::string& database) {
    db::StorageSettings settings;
    settings.engine = db::StorageEngine::Postgres;
    settings.server.database = database;
    settings.server.dataRoot = std::filesystem::temp_directory_path();
    // Process 432 gets "bench432_"; the closing underscore keeps it from also matching process
    // 4321's "bench4321_".
    settings.server.schemaPrefix = "bench" + std::to_string(::getpid()) + "_";
    return settings;
}
} // namespace

void chooseBenchServer(const std::string& database) {
    if (database.empty())
        return;
    db::StorageSettings settings = settingsFor(database);
    try {
        RawPgDatabase probe(settings.server, "");
        probe.execute("SELECT 1");
        // Reached only after the query succeeds, so a throw leaves the server unset and cases
        // skip.
        server = settings;
    } catch (const std::exception& e) {
        unavailable = "el servidor PostgreSQL no responde (base " + database + "): " + e.what();
        std::fprintf(stderr, "%s\nSe omiten los casos sobre PostgreSQL.\n", unavailable.c_str());
    }
}

const std::optional<db::StorageSettings>& benchServer() {
    return server;
}

bool skipWithoutServer(benchmark::State& state) {
    if (server)
        return false;
    state.SkipWithError(unavailable.c_str());
    return true;
}

// Call only with a server chosen: the optional is dereferenced unchecked.
std::string benchSchemaFor(const std::filesystem::path& folder) {
    const auto& s = server->server;
    return db::schemaForFolder(folder, s.dataRoot, s.schemaPrefix);
}

// The old settings are copied before the body replaces them, so nested scopes unwind correctly.
EngineOnServer::EngineOnServer() : before_(db::storage()) {
    db::setStorage(*server);
}

EngineOnServer::~EngineOnServer() {
    db::setStorage(before_);
}

void dropBenchSchemas() {
    if (!server)
        return;
    try {
        RawPgDatabase db(server->server, "");
        // Silences the notices DROP ... CASCADE would print for dependent objects.
        db.execute("SET client_min_messages TO warning");
        // Not LIKE: "_" in the prefix would match any character, and so another run's schemas.
        const char* params[] = {server->server.schemaPrefix.c_str()};
        PGresult* names = PQexecParams(
            db.handle(), "SELECT nspname FROM pg_namespace WHERE starts_with(nspname, $1)", 1,
            nullptr, params, nullptr, nullptr, 0);
        // A failed query runs no iterations, so nothing is dropped.
        for (int i = 0; PQresultStatus(names) == PGRES_TUPLES_OK && i < PQntuples(names); ++i)
            db.execute("DROP SCHEMA " + quotedSchema(PQgetvalue(names, i, 0)) + " CASCADE");
        PQclear(names);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "No se pudieron borrar los esquemas de la prueba: %s\n", e.what());
    }
}

} // namespace tesela::bench
