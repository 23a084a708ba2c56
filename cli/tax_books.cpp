/*
 * Reads one month of the process year and hands it over as a printed book or as a text grid. Fees
 * have their own request, reader, printer and grid and leave the function early; sales and
 * purchases share the other path and differ in the book named in the request. On both paths the
 * lines are read once, before delivery, so print and grid list the same ones, and just the print
 * receives the audit log.
 */
#include "cli/tax_books.h"

#include "cli/cli_failure.h"
#include "cli/headless_company.h"
#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/number_format.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"
#include "taxdocs/fee_book.h"
#include "taxdocs/tax_book_print.h"

#include <cmath>

namespace tesela::cli {

namespace {

std::string wholeNumber(double value) {
    return std::to_string(static_cast<long long>(std::llround(value)));
}

common::StringGrid taxBookGrid(const std::vector<taxdocs::BookDocument>& documents) {
    // The headings are row 0, so a month without documents still gives a grid of one row. The
    // cells below must keep this column order.
    common::StringGrid grid{{"Tipo", "Número", "Rut", "Nombre", "Fecha", "Neto", "Exento", "IVA",
                             "Otros Impuestos", "Total"}};
    for (const taxdocs::BookDocument& d : documents)
        grid.push_back({d.tipo, wholeNumber(d.numero), d.rut, d.name, common::dateToText(d.fecha),
                        common::formatAmount(d.neto), common::formatAmount(d.exento),
                        common::formatAmount(d.iva), common::formatAmount(d.otherTax),
                        common::formatAmount(d.total)});
    return grid;
}

common::StringGrid feeBookGrid(const std::vector<taxdocs::FeeBookLine>& lines) {
    // Fee lines hold their amounts under invoice names: neto fills the "Bruto" column, valorIva
    // fills "Retención" and total fills "Líquido".
    common::StringGrid grid{{"Tipo", "Documento", "Correlativo", "Rut", "Nombre", "Fecha",
                             "Centro de Costo", "Bruto", "Retención", "Líquido"}};
    for (const taxdocs::FeeBookLine& l : lines)
        grid.push_back({l.tipo, wholeNumber(l.documento), wholeNumber(l.correlativo), l.rut,
                        l.nombre, common::dateToText(l.fecha), l.centroCosto,
                        common::formatAmount(l.neto), common::formatAmount(l.valorIva),
                        common::formatAmount(l.total)});
    return grid;
}

} // namespace

void writeMonthBook(HeadlessCompany& company, MonthBook book, int month, const BookTarget& target) {
    // Checked before any table is read; 0 and 13 are refused as usage errors.
    if (month < 1 || month > 12)
        failUsage("Mes fuera de rango: " + std::to_string(month));
    store::TBD& bd = company.bd();
    const int year = company.state().process.year();
    const store::CompanyParameters& parameters = company.parameters();
    if (book == MonthBook::Fees) {
        taxdocs::FeeBookRequest request;
        request.year = year;
        request.month = month;
        request.rateText = parameters.vouchers.withholdingRateText;
        const std::vector<taxdocs::FeeBookLine> lines = taxdocs::readFeeBookLines(bd, request);
        deliverBook(company.state(), target,
                    {[&](common::LinePrinter& printer) {
                         taxdocs::printFeeBook(printer, request, lines, &bd.audit());
                     },
                     [&] {
                         return feeBookGrid(lines);
                     }});
        return;
    }
    taxdocs::TaxBookRequest request;
    // Fees have already returned, so whatever is not Sales here is Purchases. A new MonthBook
    // value would need its own branch above, or it would come out as purchases.
    request.book = book == MonthBook::Sales ? taxdocs::TaxBook::Sales : taxdocs::TaxBook::Purchases;
    request.year = year;
    request.month = month;
    request.ilaOnSales = parameters.documents.ilaOnSales;
    const std::vector<taxdocs::BookDocument> documents = taxdocs::readBookDocuments(bd, request);
    deliverBook(company.state(), target,
                {[&](common::LinePrinter& printer) {
                     taxdocs::printTaxBook(printer, request, documents, &bd.audit());
                 },
                 [&] {
                     return taxBookGrid(documents);
                 }});
}

} // namespace tesela::cli
