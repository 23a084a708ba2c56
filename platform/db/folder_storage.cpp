/*
 * Tests for, and removes, the whole storage of a folder, which is a file on SQLite and a schema on
 * PostgreSQL. The overloads without settings pass on those from storage(). On the server, schemaOf
 * derives the schema name from the folder, data root and prefix, so the check and the removal
 * address the same schema. Each server operation opens its own short-lived link.
 */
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
// Settings with another data root or prefix can lead to another schema for the same folder.
std::string schemaOf(const std::filesystem::path& folder, const PostgresServer& server) {
    return schemaForFolder(folder, server.dataRoot, server.schemaPrefix);
}
} // namespace

bool serverAnswers(const PostgresServer& server) {
    // A password the server asks for and nothing gives is told apart from a wrong address.
    pg_conn* conn = connectToServer(server);
    // Both answers are read before PQfinish, which frees the connection and accepts null.
    const bool answered = conn && PQstatus(conn) == CONNECTION_OK;
    const bool needsPassword = conn && !answered && PQconnectionNeedsPassword(conn);
    PQfinish(conn);
    if (answered)
        return true;
    // Only a missing password gives false. One that was given and refused goes on to the second
    // connection and its error.
    if (needsPassword && server.password.empty())
        return false;
    PgLink link(server, ""); // raises the error that names the server and port
    return true;
}

bool folderHasStorage(const std::filesystem::path& folder) {
    return folderHasStorage(folder, storage());
}

bool folderHasStorage(const std::filesystem::path& folder, const StorageSettings& settings) {
    if (settings.engine != StorageEngine::Postgres) {
        // The error_code overload keeps an unreadable path from throwing, so it counts as having
        // no storage.
        std::error_code error;
        return std::filesystem::is_regular_file(folder / Connection::kFileName, error);
    }
    PgLink link(settings.server, "");
    const std::string schema = schemaOf(folder, settings.server);
    // The name travels as a bound parameter and is compared as a value, so it needs no quoting
    // here, unlike in DROP SCHEMA below.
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
        // SQLite's side files go with the main one, since a leftover journal could be applied to a
        // new database of the same name. Files that are absent or cannot be removed are passed
        // over.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(folder / (file + suffix), ignored);
        return;
    }
    PgLink link(settings.server, "");
    // CASCADE takes the tables inside along, and IF EXISTS makes a repeated call harmless.
    link.run("DROP SCHEMA IF EXISTS \"" + schemaOf(folder, settings.server) + "\" CASCADE");
}

} // namespace tesela::db
