#pragma once
// Bounds on what reading one spreadsheet may cost, so a damaged or hostile file ends in an
// error instead of exhausting the memory: a small zip can expand to gigabytes and a tiny file
// can name cell XFD1048576.

#include <cstddef>
#include <cstdint>

namespace tesela::sheet {

struct SheetLimits {
    // Bytes read from the file, counting every part of an .xlsx once decompressed.
    std::uint64_t maxBytes = 200ull * 1024 * 1024;
    std::size_t maxZipEntries = 10000;
    // Cells holding a value; empty cells cost nothing.
    std::size_t maxCells = 5'000'000;
};

// The grid of the newest spreadsheet programs; a reference beyond it is a damaged file.
inline constexpr int kMaxSheetRows = 1048576;
inline constexpr int kMaxSheetColumns = 16384;

} // namespace tesela::sheet
