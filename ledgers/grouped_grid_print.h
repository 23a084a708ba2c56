#pragma once
// The print of a spreadsheet-like grid (the grouped income statement's window): a landscape
// listing in the grid's own font, as many leading columns as fit the page, each as wide on
// paper as on screen, every row as the grid shows it.

#include <string>
#include <vector>

namespace tesela::common {
class LinePrinter;
}

namespace tesela::ledgers {

inline constexpr const char* kNothingToPrint = "Sin registros a imprimir";
// The grid's font: the listing uses it instead of the configured one.
inline constexpr const char* kGridFontName = "MS Sans Serif";
inline constexpr int kGridFontSize = 8;

struct GridListingColumn {
    std::string title;
    int widthPixels = 0;
    bool amount = false; // right-aligned, title included
};

enum class GridListingOutcome { Printed, NoRows, Stopped };

// The visible columns in grid order and the rows' texts (amounts already formatted). The
// printer is back in portrait with the configured font afterwards, also after a failure.
GridListingOutcome printGridListing(common::LinePrinter& printer, const std::string& title,
                                    const std::vector<GridListingColumn>& columns,
                                    const std::vector<std::vector<std::string>>& rows);

} // namespace tesela::ledgers
