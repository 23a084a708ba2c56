/*
 * Prints numbered lines as a two-column listing; a stop by the user leaves the loop but still
 * reaches endListing, while an exception leaves the cleanup to the guard.
 */
#include "output/listing/read_report_listing.h"

namespace tesela::output {

void printReadReport(common::LinePrinter& printer, const std::vector<std::string>& lines) {
    common::ListingGuard guard(printer);
    printer.beginListing(kReadReportTitle);
    printer.defineColumn(1, 2, "Linea");
    printer.defineColumn(2, 19, "Detalle");
    int number = 0;
    for (const std::string& line : lines) {
        if (!printer.nextRecord()) {
            break;
        }
        printer.leftInColumn(1, std::to_string(++number));
        printer.fittedInColumn(2, line);
    }
    printer.endListing();
}

} // namespace tesela::output
