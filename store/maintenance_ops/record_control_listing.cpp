/*
 * Prints one line per counted table: its name, the year if it has one, and the row count or a text
 * saying it could not be read. Title, subtitle and columns are set before the document opens, and
 * the headings come before the first record.
 */
#include "store/maintenance_ops/record_control_listing.h"

#include "common/core/number_format.h"
#include "common/printing/line_printer.h"

namespace tesela::store {

namespace {

void defineColumns(common::LinePrinter& printer) {
    printer.defineColumn(1, 6, "Archivo ");
    printer.defineColumn(2, 3, "Año ");
    printer.defineColumn(3, 6, "Cantidad de registros");
    printer.setColumnAlignment(3, common::ColumnAlignment::Right);
}

} // namespace

void printRecordControl(common::LinePrinter& printer, const RecordControlHeading& heading,
                        const std::vector<RecordCount>& counts) {
    common::ListingGuard guard(printer);
    printer.beginListing("Control de registro al : " + heading.date);
    printer.setSubtitles("Empresa : " + heading.company);
    defineColumns(printer);
    printer.openDocument();
    printer.newPage();
    printer.pageHeading();
    printer.columnHeadings();
    for (const RecordCount& count : counts) {
        // A false result stops the listing early: endListing is skipped and only the guard's
        // destructor runs.
        if (!printer.nextRecord())
            return;
        printer.fittedInColumn(1, count.table);
        if (count.year)
            printer.leftInColumn(2, std::to_string(*count.year));
        // A count of 0 still goes through formatAmount; only an absent count prints the missing
        // text.
        printer.rightInColumn(3, count.records
                                     ? common::formatAmount(static_cast<double>(*count.records))
                                     : kRecordControlMissing);
    }
    printer.endListing();
}

} // namespace tesela::store
