#pragma once
// The demo company: "Comercial Demostración Ltda." with its chart, registers and a whole year of
// work, made by the program's own operations from a fixed seed in an empty data root. The same
// size and seed give the same company, byte for byte in its company folder: nothing reads the
// wall clock, the generator's calendar runs through the year it is given.

#include "democompany/demo_activity.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace tesela::demo {

inline constexpr std::uint64_t kDemoSeed = 20260101;
inline constexpr int kDemoYear = 2026;

// Stage caption, steps done, steps in all.
using DemoProgress = std::function<void(std::string_view stage, int done, int total)>;

struct DemoSize {
    int vouchers = 2000; // about; the month's documents and payments count among them
    std::uint64_t seed = kDemoSeed;
    int year = kDemoYear;
};

struct DemoCompany {
    std::filesystem::path companyFolder;
    int year = 0;
};

// Makes the company in `dataRoot`, which must be missing or empty: UserError
// "La carpeta de demostración no está vacía: " + dataRoot otherwise. The company is left with
// December of the year as its process month.
DemoCompany generateDemoCompany(const std::filesystem::path& dataRoot, const DemoSize& size = {},
                                const DemoProgress& progress = {});

inline constexpr const char* kDemoRootNotEmpty = "La carpeta de demostración no está vacía: ";

} // namespace tesela::demo
