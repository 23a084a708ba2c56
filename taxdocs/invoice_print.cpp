/*
 * Prints one stored sales document as a single job: it reads the layout and the document, opens
 * the job with the merged font, draws one portrait page and closes the job, or abandons it if
 * drawing fails.
 */
#include "taxdocs/invoice_print.h"

#include "common/config/program_state.h"
#include "platform/report/report_printer.h"
#include "store/datamodule/data_module.h"
#include "taxdocs/invoice_data.h"
#include "taxdocs/invoice_drawing.h"
#include "taxdocs/invoice_layout.h"

#include <fmt/format.h>

namespace tesela::taxdocs {

report::JobSetup invoiceJobSetup(const common::PrinterSettings& printer,
                                 const InvoiceLayout& layout, std::string title) {
    report::FontStyle font{printer.fontName, static_cast<double>(printer.fontSize), false};
    // Family and size are replaced independently: a layout with size 12 and no font name prints
    // the printer settings' family at 12 points. A size of zero or less keeps the configured one.
    if (!layout.fontName.empty())
        font.family = layout.fontName;
    if (layout.fontSize > 0)
        font.pointSize = layout.fontSize;
    return report::JobSetup{std::move(title), printer.printerIndex,
                            report::PageSize{static_cast<double>(printer.pageWidth),
                                             static_cast<double>(printer.pageHeight)},
                            std::move(font)};
}

void printSalesInvoice(store::TBD& bd, report::ReportPrinter& engine,
                       const std::string& tipoDocumento, double numero) {
    // Everything is read before the job starts: a missing document or an unreadable layout
    // leaves no half-drawn job behind.
    const InvoiceLayout layout = loadInvoiceLayout(bd.state().companyFolder());
    const InvoiceData invoice = readSalesInvoice(bd, tipoDocumento, numero);
    report::Canvas& canvas = engine.beginDocument(invoiceJobSetup(
        bd.state().printer, layout, fmt::format("Factura {} {:.0f}", tipoDocumento, numero)));
    try {
        canvas.newPage(report::Orientation::Portrait);
        drawInvoice(canvas, layout, invoice);
    } catch (...) {
        // An open job has to be closed one way or the other before the error goes on to the
        // caller. endDocument stays outside the try, so a failure there does not also abandon the
        // job.
        engine.abandonDocument();
        throw;
    }
    engine.endDocument();
}

} // namespace tesela::taxdocs
