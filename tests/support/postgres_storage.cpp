// Runs a test program on the PostgreSQL engine when TESELA_TEST_POSTGRES names a database
// (the server, port and user come from libpq's PGHOST, PGPORT and PGUSER). Each program keeps
// its schemas apart under its own prefix and drops them when it ends.
#include "platform/db/storage.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <string>
#include <unistd.h>

namespace tesela::test_support {
namespace {

class PostgresStorageEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const char* database = std::getenv("TESELA_TEST_POSTGRES");
        if (!database || !*database)
            return;
        db::StorageSettings settings;
        settings.engine = db::StorageEngine::Postgres;
        settings.server.database = database;
        settings.server.dataRoot = std::filesystem::temp_directory_path();
        // A child process of a test (two programs posting at once) works on its parent's
        // schemas, and leaves them to the parent to drop.
        if (const char* inherited = std::getenv("TESELA_TEST_SCHEMA_PREFIX")) {
            settings.server.schemaPrefix = inherited;
        } else {
            settings.server.schemaPrefix = "t" + std::to_string(::getpid()) + "_";
            ::setenv("TESELA_TEST_SCHEMA_PREFIX", settings.server.schemaPrefix.c_str(), 1);
            owner_ = true;
        }
        db::setStorage(settings);
    }

    void TearDown() override {
        if (!db::onPostgres() || !owner_)
            return;
        const auto& server = db::storage().server;
        const char* keys[] = {"dbname", nullptr};
        const char* values[] = {server.database.c_str(), nullptr};
        PGconn* conn = PQconnectdbParams(keys, values, 0);
        if (PQstatus(conn) == CONNECTION_OK) {
            PQclear(PQexec(conn, "SET client_min_messages TO warning"));
            // starts_with, not LIKE: "_" would also match the prefixes of other programs.
            const char* params[] = {server.schemaPrefix.c_str()};
            PGresult* names = PQexecParams(
                conn, "SELECT nspname FROM pg_namespace WHERE starts_with(nspname, $1)", 1, nullptr,
                params, nullptr, nullptr, 0);
            for (int i = 0; PQresultStatus(names) == PGRES_TUPLES_OK && i < PQntuples(names); ++i)
                PQclear(PQexec(
                    conn, ("DROP SCHEMA \"" + std::string(PQgetvalue(names, i, 0)) + "\" CASCADE")
                              .c_str()));
            PQclear(names);
        }
        PQfinish(conn);
    }

private:
    bool owner_ = false;
};

const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new PostgresStorageEnvironment); // gtest owns it

} // namespace
} // namespace tesela::test_support
