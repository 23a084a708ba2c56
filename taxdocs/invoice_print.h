#pragma once
// A sales document printed on the company's pre-printed invoice form: each field drawn where
// the layout "Factura" of empresa.Ini places it, in page units, whatever the printer.

#include "platform/report/recording_canvas.h"

#include <string>

namespace tesela::common {
struct PrinterSettings;
}
namespace tesela::report {
class ReportPrinter;
}
namespace tesela::store {
class TBD;
}

namespace tesela::taxdocs {

struct InvoiceLayout;

// The stored sales document (tipoDocumento, numero) of FacVentas with its items, on the form of
// the open company's layout, as one job of `engine` (the preview shows it first). UserError when
// the document does not exist; nothing is handed to the preview then.
void printSalesInvoice(store::TBD& bd, report::ReportPrinter& engine,
                       const std::string& tipoDocumento, double numero);

// The job of an invoice: the configured printer and page, in the layout's font (the listings'
// font for what the layout leaves empty).
report::JobSetup invoiceJobSetup(const common::PrinterSettings& printer,
                                 const InvoiceLayout& layout, std::string title);

} // namespace tesela::taxdocs
