#include "taxdocs/invoice_print.h"

namespace tesela::taxdocs {

void printSalesInvoice(store::TBD&, report::ReportPrinter&, const std::string&, double) {}

} // namespace tesela::taxdocs
