#pragma once
// Which pages to paint, in which order, for a page range and a number of copies.

#include <vector>

namespace tesela::report {

struct PrintRange {
    int fromPage = 0; // 1-based; 0 with toPage 0: every page
    int toPage = 0;
    int copies = 1;      // copies the program paints itself (the printer may make the rest)
    bool collate = true; // 1 2 3 1 2 3 rather than 1 1 2 2 3 3
};

// Page indexes (0-based) to paint, one device page each.
std::vector<int> pagesToPaint(int pageCount, const PrintRange& range);

} // namespace tesela::report
