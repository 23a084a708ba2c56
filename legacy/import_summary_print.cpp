/*
 * Prints the lines that summaryLines builds for each company, in one column and with the company
 * headings in bold. Asking for each record first lets the listing end early with false.
 */
#include "legacy/import_summary_print.h"

#include "common/printing/line_printer.h"
#include "legacy/legacy_import.h"

#include <string>

namespace tesela::legacy {

bool printImportSummary(common::LinePrinter& printer, const LegacyImport& result) {
    common::ListingGuard guard(printer);
    printer.beginListing(std::string(kImportSummaryTitle));
    printer.setPageNumbering(true);
    printer.defineColumn(1, 18, "Detalle");
    for (const auto& company : result.companies) {
        for (const auto& line : summaryLines(company)) {
            if (!printer.nextRecord())
                return false;
            // Only the heading starts at the margin with "Empresa "; summaryLines indents its
            // other lines, so they stay plain.
            const bool heading = line.rfind("Empresa ", 0) == 0;
            if (heading)
                printer.boldOn();
            printer.fittedInColumn(1, line);
            if (heading)
                printer.boldOff();
        }
    }
    if (result.stopped && printer.nextRecord())
        printer.fittedInColumn(1, "Importación detenida: no se grabó nada");
    printer.endListing();
    return true;
}

} // namespace tesela::legacy
