/*
 * Carries the choices held by a QPrinter over to the painting of a job. printJob reads range,
 * copies and collation from the printer, has pagesToPaint expand them into a page list and paints
 * that list, so selectPrinter and any dialog must have run before it.
 */
#include "platform/report/preview/printer_output.h"

#include "platform/report/job_painter.h"
#include "platform/report/print_plan.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace tesela::report {

QStringList installedPrinterNames() {
    return QPrinterInfo::availablePrinterNames();
}

void selectPrinter(QPrinter& printer, int index) {
    const QStringList names = installedPrinterNames();
    if (index >= 0 && index < names.size()) {
        printer.setPrinterName(names.at(index));
    }
}

void printJob(const Job& job, QPrinter& printer) {
    PrintRange range;
    // For any other choice both ends stay 0, which pagesToPaint takes as every page.
    if (printer.printRange() == QPrinter::PageRange) {
        range.fromPage = printer.fromPage();
        range.toPage = printer.toPage();
    }
    // Where the driver makes the copies itself, paint one; otherwise paint them all.
    range.copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    range.collate = printer.collateCopies();
    const std::vector<int> pages = pagesToPaint(static_cast<int>(job.pages.size()), range);
    paintPages(printer, job, pages, PaperChoice::DevicePaper);
}

} // namespace tesela::report
