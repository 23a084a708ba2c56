#pragma once
// The engine's side of the walk and key-search cases, the same on either engine: the caller has
// filled the line table in `folder` and chosen the engine; these time the table and its fields.

#include "bench/voucher_lines.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tesela::bench {

// One account's lines walked through the "Cuenta" index with a range, every pass.
void walkAccountWithEngine(benchmark::State& state, const std::filesystem::path& folder,
                           const std::string& account);
// The counters of a walk: lines per pass and items processed.
void reportWalk(benchmark::State& state, std::int64_t walkedPerPass, double checksum);

// The lines whose keys the searches look for: the same on every run (a fixed seed), all there.
const std::vector<VoucherLine>& searchedLines(std::int64_t tableLines, int accounts);
// Each searched line found by its primary key with Table::findKey, every pass.
void findKeysWithEngine(benchmark::State& state, const std::filesystem::path& folder,
                        const std::vector<VoucherLine>& searched);
// Fails the case unless every searched key was found.
void requireAllFound(benchmark::State& state, int found, std::size_t searches);

} // namespace tesela::bench
