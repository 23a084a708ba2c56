#pragma once
// Printing a job on a printer chosen in the print dialog: the configured printer by its
// number in the list of installed printers, and the dialog's page range and copies.

#include "platform/report/job.h"

#include <QStringList>

class QPrinter;

namespace tesela::report {

// Installed printers, in the order whose position is the configured printer number.
QStringList installedPrinterNames();

// Selects the installed printer at `index`; past the list (or -1) keeps the system default.
void selectPrinter(QPrinter& printer, int index);

// Paints the job on the printer honouring its page range, copies and collation. The
// printer keeps its paper; each page sets portrait or landscape. Throws ReportError.
void printJob(const Job& job, QPrinter& printer);

} // namespace tesela::report
