#pragma once
// Cell references of the A1 style ("C7"): column letters, then the row number from 1.

#include <optional>
#include <string>
#include <string_view>

namespace tesela::sheet {

struct CellPosition {
    int row = 0;    // from 0
    int column = 0; // from 0
    auto operator<=>(const CellPosition&) const = default;
};

// Nullopt for anything that is not a reference inside the sheet grid (A1..XFD1048576).
std::optional<CellPosition> parseCellReference(std::string_view reference);
// Column letters alone ("C"), for row-less references; nullopt beyond XFD.
std::optional<int> parseColumnLetters(std::string_view letters);
std::string columnLetters(int column); // 0 -> "A", 26 -> "AA"

} // namespace tesela::sheet
