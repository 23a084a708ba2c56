/*
 * Expands a page range and a number of copies into the flat list of page indexes to paint, repeats
 * included.
 */
#include "platform/report/print_plan.h"

#include <algorithm>

namespace tesela::report {

std::vector<int> pagesToPaint(int pageCount, const PrintRange& range) {
    std::vector<int> result;
    if (pageCount <= 0) {
        return result;
    }
    int first = 1;
    int last = pageCount;
    if (range.fromPage > 0 || range.toPage > 0) {
        first = std::max(1, range.fromPage);
        // In a job of 10 pages, 3 to 0 means 3 to 10 and 8 to 20 means 8 to 10; 5 to 3 gives an
        // empty list.
        last = range.toPage > 0 ? std::min(pageCount, range.toPage) : pageCount;
    }
    const int copies = std::max(1, range.copies);
    if (range.collate) {
        for (int copy = 0; copy < copies; ++copy) {
            for (int page = first; page <= last; ++page) {
                result.push_back(page - 1);
            }
        }
    } else {
        for (int page = first; page <= last; ++page) {
            // Two copies of pages 1 and 2 give 0 0 1 1 here, and 0 1 0 1 when collated.
            result.insert(result.end(), static_cast<std::size_t>(copies), page - 1);
        }
    }
    return result;
}

} // namespace tesela::report
