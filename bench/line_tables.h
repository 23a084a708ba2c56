#pragma once
// Line tables filled once per process and shared by the benchmarks that read them, each in
// its own scratch folder (one storage file per folder, as the engine keeps them).

#include <cstdint>
#include <filesystem>

namespace tesela::db {
class Session;
}

namespace tesela::bench {

// The database name tables are opened by, as the program opens the year's tables.
inline constexpr const char* kLinesDatabase = "CONTABILIDAD";

// Points the lines database of a session at a folder, through an alias.
void defineLinesDatabase(db::Session& session, const std::filesystem::path& folder);

struct LineTable {
    std::filesystem::path folder;
    std::filesystem::path file; // the folder's storage file
    std::int64_t rows = 0;
    int accounts = 0;
};

// An empty line table created by the engine, so both sides work on the engine's own schema.
void createLineTable(const std::filesystem::path& folder);

// A table of `rows` generated lines over `accounts` accounts, built on first use.
const LineTable& filledLineTable(std::int64_t rows, int accounts);

} // namespace tesela::bench
