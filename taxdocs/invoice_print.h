#pragma once
// A sales document printed on the company's pre-printed invoice form: each field drawn where
// the layout "Factura" of empresa.Ini places it, in page units, whatever the printer.

#include <string>

namespace tesela::report {
class ReportPrinter;
}
namespace tesela::store {
class TBD;
}

namespace tesela::taxdocs {

// The stored sales document (tipoDocumento, numero) of FacVentas with its items, on the form of
// the open company's layout, as one job of `engine` (the preview shows it first).
void printSalesInvoice(store::TBD& bd, report::ReportPrinter& engine,
                       const std::string& tipoDocumento, double numero);

} // namespace tesela::taxdocs
