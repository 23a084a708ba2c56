/*
 * Lays out the fee book in six printer columns and draws its titles, receipts and amounts in them.
 * defineColumns has to run before the other methods, since they address columns by number. Titles
 * and receipts share a two-line layout, so a change in one needs the same change in the other.
 */
#include "taxdocs/fee_book_rows.h"

#include "common/core/date_text.h"
#include "common/printing/line_printer.h"
#include "taxdocs/column_title_row.h"
#include "taxdocs/document_store.h"

namespace tesela::taxdocs {

using common::ColumnAlignment;

FeeBookRows::FeeBookRows(common::LinePrinter& printer, std::string rateText)
    : printer_(printer), rateText_(std::move(rateText)) {}

void FeeBookRows::defineColumns() {
    const double widths[] = {2, 1, 8.5, 3, 3, 3};
    const std::string titles[] = {"Número", "Corr.", "Rut", "Neto", "% " + rateText_, "Total"};
    // Printer columns count from 1, the arrays from 0.
    for (int i = 1; i <= 6; ++i)
        printer_.defineColumn(i, widths[i - 1], titles[i - 1]);
    for (int i : {2, 4, 5, 6})
        printer_.setColumnAlignment(i, ColumnAlignment::Right);
}

void FeeBookRows::columnTitles() {
    printer_.thickRule();
    printer_.boldOn();
    printer_.halfLine();
    printColumnTitleRow(printer_);
    printer_.rightInColumn(3, "C.Costo");
    printer_.nextLine();
    printer_.leftInColumn(1, "Fecha     ");
    printer_.leftInColumn(3, "Profesional");
    printer_.nextLine();
    printer_.thickRule();
    printer_.boldOff();
}

// Column 3 is used three times: RUT at the left and cost centre at the right of the first line,
// then the name below.
void FeeBookRows::receipt(const FeeBookLine& line) {
    printer_.fittedInColumn(1, numberText(line.documento));
    printer_.rightInColumn(2, numberText(line.correlativo));
    printer_.fittedInColumn(3, line.rut);
    printer_.rightInColumn(3, line.centroCosto);
    amounts(line.neto, line.valorIva, line.total);
    printer_.nextLine();
    // A receipt without a date prints just the two trailing spaces, so the name keeps its place on
    // the second line.
    printer_.rightInColumn(1, (line.fecha ? common::dateToText(*line.fecha) : "") + "  ");
    printer_.fittedInColumn(3, line.nombre);
    printer_.nextLine();
    printer_.thinGrayRule();
    printer_.halfLine();
}

void FeeBookRows::amounts(double neto, double retention, double total) {
    printer_.amountInColumn(4, neto);
    printer_.amountInColumn(5, retention);
    printer_.amountInColumn(6, total);
}

} // namespace tesela::taxdocs
