#include "platform/db/folder_storage.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/pg_link.h"
#include "platform/db/storage.h"

#include <libpq-fe.h>
#include <string>
#include <vector>

namespace tesela::db {

namespace {
// Asked again with libpq's own answer, so a wrong address is never taken for a missing password.
bool passwordWasMissing(const PostgresServer& server) {
    if (!server.password.empty())
        return false;
    std::vector<const char*> keys, values;
    auto add = [&](const char* key, const std::string& value) {
        if (!value.empty()) {
            keys.push_back(key);
            values.push_back(value.c_str());
        }
    };
    add("host", server.host);
    add("port", server.port);
    add("dbname", server.database);
    add("user", server.user);
    add("sslmode", server.sslMode);
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(keys.data(), values.data(), 0);
    const bool missing = conn && PQconnectionNeedsPassword(conn);
    PQfinish(conn);
    return missing;
}

std::string schemaOf(const std::filesystem::path& folder, const PostgresServer& server) {
    return schemaForFolder(folder, server.dataRoot, server.schemaPrefix);
}
} // namespace

bool serverAnswers(const PostgresServer& server) {
    try {
        PgLink link(server, "");
        return true;
    } catch (const EngineError&) {
        if (passwordWasMissing(server))
            return false;
        throw;
    }
}

bool folderHasStorage(const std::filesystem::path& folder) {
    return folderHasStorage(folder, storage());
}

bool folderHasStorage(const std::filesystem::path& folder, const StorageSettings& settings) {
    if (settings.engine != StorageEngine::Postgres) {
        std::error_code error;
        return std::filesystem::is_regular_file(folder / Connection::kFileName, error);
    }
    PgLink link(settings.server, "");
    const std::string schema = schemaOf(folder, settings.server);
    const char* params[] = {schema.c_str()};
    PGresult* found = PQexecParams(link.raw(), "SELECT 1 FROM pg_namespace WHERE nspname = $1", 1,
                                   nullptr, params, nullptr, nullptr, 0);
    if (PQresultStatus(found) != PGRES_TUPLES_OK)
        raisePostgresError(link.raw(), found, "pg_namespace");
    const bool exists = PQntuples(found) > 0;
    PQclear(found);
    return exists;
}

void dropFolderStorage(const std::filesystem::path& folder) {
    dropFolderStorage(folder, storage());
}

void dropFolderStorage(const std::filesystem::path& folder, const StorageSettings& settings) {
    if (settings.engine != StorageEngine::Postgres) {
        std::error_code ignored;
        const std::string file = Connection::kFileName;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(folder / (file + suffix), ignored);
        return;
    }
    PgLink link(settings.server, "");
    link.run("DROP SCHEMA IF EXISTS \"" + schemaOf(folder, settings.server) + "\" CASCADE");
}

} // namespace tesela::db
