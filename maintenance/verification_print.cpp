#include "maintenance/verification_print.h"

#include "common/printing/line_printer.h"

namespace tesela::maintenance {

void printVerificationMemo(common::LinePrinter& printer, const std::string& title,
                           const std::vector<std::string>& lines) {
    common::ListingGuard guard(printer);
    printer.beginListing(title);
    printer.defineColumn(1, 20, kMemoColumnTitle);
    for (const std::string& line : lines) {
        if (!printer.nextRecord())
            return;
        printer.leftInColumn(1, line);
    }
    printer.endListing();
}

} // namespace tesela::maintenance
