#pragma once
// Moving an installation's tables from one engine to the other (SQLite files to the data server
// and back): every folder that holds tables, each in one transaction on the destination,
// checked by row counts and a checksum per table before it commits. The source is only read.

#include "platform/db/storage.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tesela::maintenance {

struct TableMigration {
    std::string name;
    std::int64_t rows = 0;
    std::uint64_t checksum = 0; // the same on both sides, or the folder was not kept

    bool operator==(const TableMigration&) const = default;
};

struct FolderMigration {
    std::filesystem::path folder;
    std::vector<TableMigration> tables;
};

struct StorageMigrationRequest {
    std::filesystem::path dataRoot;
    // Walked besides the data root when the companies live elsewhere.
    std::filesystem::path companiesRoot;
    db::StorageSettings from;
    db::StorageSettings to;
    // Destination folders that already hold tables are replaced; else nothing is copied.
    bool replace = false;
    std::function<void(const std::filesystem::path& folder)> progress;
};

// Raises UserError naming the folder and table that could not be moved; a folder already
// moved stays moved (each folder commits on its own), the rest are left as they were.
std::vector<FolderMigration> migrateStorage(const StorageMigrationRequest& request);

// Row count and checksum of every table of a folder on an engine, by table name.
std::vector<TableMigration> folderDigest(const std::filesystem::path& folder,
                                         const db::StorageSettings& settings);

// The folders of the installation that hold tables on an engine, sorted.
std::vector<std::filesystem::path> foldersWithTables(const std::filesystem::path& dataRoot,
                                                     const std::filesystem::path& companiesRoot,
                                                     const db::StorageSettings& settings);

} // namespace tesela::maintenance
