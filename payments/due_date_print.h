#pragma once
// "Imprime" of the due-date listings: the rows under a bold heading per due date written out
// in full, a "Total día" after each day, the amount and the running total of every row so far,
// and "TOTAL" at the end; one point smaller than the listings' font.

#include "payments/due_date_listing.h"

#include <string>
#include <vector>

namespace tesela::common {
class LinePrinter;
}

namespace tesela::payments {

struct DueDateListingTotals {
    double total = 0;
    int rows = 0;
    bool stopped = false; // the user stopped the listing
};

// `accountDescription` for the subtitle "Cuenta : " + description; the dates for the second.
DueDateListingTotals printDueDateListing(common::LinePrinter& printer, DueDateListing listing,
                                         const std::string& accountDescription,
                                         const db::Date& from, const db::Date& to,
                                         const std::vector<DueDateRow>& rows);

} // namespace tesela::payments
