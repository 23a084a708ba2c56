/*
 * Prints the result lines of an archive run as a three-column listing, under a title that shows
 * the backup name's date digits as day/month/year. A guard covers the whole print, and endListing
 * is reached only when the printer accepted every record.
 */
#include "maintenance/archive_listing.h"

#include "common/core/number_format.h"
#include "common/printing/line_printer.h"

namespace tesela::maintenance {

namespace {

// Guards substr, which throws when the start lies past the end: the name "2024" has no characters
// for day or month and gives "Respaldo //2024" instead of an exception.
std::string part(const std::string& text, std::size_t from, std::size_t count) {
    return from < text.size() ? text.substr(from, count) : std::string();
}

} // namespace

std::string archiveListingTitle(const std::string& name, bool restored) {
    return std::string(restored ? "Recupera Respaldo " : "Respaldo ") + part(name, 6, 2) + "/" +
           part(name, 4, 2) + "/" + part(name, 0, 4);
}

void printArchiveResult(common::LinePrinter& printer, const std::string& title,
                        const std::vector<ArchiveLine>& lines) {
    common::ListingGuard guard(printer);
    printer.beginListing(title);
    printer.defineColumn(1, 5, "Archivo ");
    printer.defineColumn(2, 2, "Año ");
    // Wide enough for its title, which would otherwise run into "Año ".
    printer.defineColumn(3, 4, "Cantidad de registros");
    printer.setColumnAlignment(3, common::ColumnAlignment::Right);
    printer.openDocument();
    printer.newPage();
    printer.pageHeading();
    printer.columnHeadings();
    for (const ArchiveLine& line : lines) {
        if (!printer.nextRecord())
            return;
        printer.fittedInColumn(1, line.table);
        if (line.year)
            printer.leftInColumn(2, std::to_string(line.year));
        printer.rightInColumn(3, common::formatAmount(static_cast<double>(line.rows)));
    }
    printer.endListing();
}

} // namespace tesela::maintenance
