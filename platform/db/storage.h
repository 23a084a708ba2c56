#pragma once
// Where the tables of a folder are kept: in the folder's own SQLite file (one machine), or in
// one schema per folder of a PostgreSQL database that several machines share. Chosen once at
// start-up, before any connection opens; every connection opened afterwards follows it.

#include <filesystem>
#include <string>

namespace tesela::db {

enum class StorageEngine { Sqlite, Postgres };

struct PostgresServer {
    std::string host;               // name, address or socket folder; empty: libpq's default
    std::string port;               // empty: libpq's default
    std::string database;           // one database per installation
    std::string user;               // empty: libpq's default (the system user)
    std::string sslMode = "prefer"; // libpq sslmode; "verify-full" across networks
    // Given at a prompt when the password file has none; kept in memory only.
    std::string password;
    // Schema names are the folders' paths relative to this one; outside it, absolute paths.
    std::filesystem::path dataRoot;
    // Starts every schema name ("f_" for an installation; test runs use their own, so they
    // can drop what they made).
    std::string schemaPrefix = "f_";
};

struct StorageSettings {
    StorageEngine engine = StorageEngine::Sqlite;
    PostgresServer server;
};

void setStorage(StorageSettings settings);
const StorageSettings& storage();
bool onPostgres();

// The schema that holds a folder's tables: its path relative to the data root, in lower
// case, with every character outside [a-z0-9] turned into "_"; long paths keep their end and
// a hash of the whole so two folders never share a schema. Always quoted where used.
std::string schemaForFolder(const std::filesystem::path& folder,
                            const std::filesystem::path& dataRoot,
                            const std::string& prefix = "f_");

} // namespace tesela::db
