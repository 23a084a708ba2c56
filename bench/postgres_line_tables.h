#pragma once
// Line tables on the server, filled once per process and shared by the cases that read them:
// each in the schema of its own scratch folder, created by the engine (so both sides work on
// the engine's own columns and indexes) and filled with COPY.

#include <cstdint>
#include <filesystem>
#include <string>

namespace tesela::bench {

struct PgLineTable {
    std::filesystem::path folder;
    std::string schema;
    std::int64_t rows = 0;
    int accounts = 0;
};

// An empty line table made by the engine in the folder's schema (any old one replaced).
void createPgLineTable(const std::filesystem::path& folder);

// A table of `rows` generated lines over `accounts` accounts, built on first use. Needs the
// bench server (see postgres_bench_server.h).
const PgLineTable& filledPgLineTable(std::int64_t rows, int accounts);

} // namespace tesela::bench
