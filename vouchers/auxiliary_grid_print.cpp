/*
 * Prints the rows of the analysis grid as a seven-column listing, in the order received. Titles,
 * first body line, columns and alignment are set on the listing before the first row; then each
 * row asks for a line and fills the columns, an absent amount becoming empty text.
 */
#include "vouchers/auxiliary_grid_print.h"

#include "common/core/number_format.h"
#include "common/printing/line_printer.h"
#include "output/listing/tlistadofacil.h"

namespace tesela::vouchers {

std::string gridAmountText(const std::optional<double>& amount) {
    return amount ? common::formatAmount(*amount) : std::string();
}

void printAnalysisGrid(output::Tlistadofacil& listing, const GridTitles& titles,
                       const DateSpan& movements, const std::vector<AnalysisGridRow>& rows) {
    common::LinePrinter& printer = listing.printer();
    // Lives until the function returns, so it also covers the early exit from the loop.
    common::ListingGuard guard(printer);
    listing.reset();
    listing.setTitle(1, titles.title);
    listing.setTitle(2, titles.subtitle);
    listing.setTitle(3, dateText(movements.from) + "  al   " + dateText(movements.to));
    listing.setFirstBodyLine(5);
    const std::pair<const char*, double> columns[] = {
        {"Tipo", 1.5},      {"Documento - vencimiento", 4},
        {"Comprobante", 3}, {"Descripción", 4.5},
        {"Debe", 2.5},      {"Haber", 2.5},
        {"Saldo", 2.5}};
    for (int i = 1; i <= 7; ++i)
        listing.defineColumn(i, columns[i - 1].first, columns[i - 1].second);
    for (int i = 5; i <= 7; ++i)
        listing.setColumnAlignment(i, common::ColumnAlignment::Right);
    // Taken once before the loop, so the reduction by 2 is not applied again at each row.
    const int size = printer.settings().fontSize - 2;
    for (const AnalysisGridRow& row : rows) {
        // A refused line ends the printing at once, without the closing `end` that a full run
        // reaches.
        if (!listing.nextLine())
            return;
        printer.setFontSize(size);
        listing.text(1, row.tipo);
        listing.text(2, row.documento);
        listing.text(3, row.comprobante);
        listing.text(4, row.descripcion);
        listing.text(5, gridAmountText(row.debe));
        listing.text(6, gridAmountText(row.haber));
        listing.text(7, gridAmountText(row.saldo));
    }
    listing.end();
}

} // namespace tesela::vouchers
