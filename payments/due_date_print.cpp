/*
 * Prints the rows of one due-date listing, already read and ordered, as a report grouped by due
 * date. printDueDateListing sets the title, font and subtitles, then hands each row to a book
 * object that holds the running total, the current day and that day's sum. A change of day closes
 * one group and opens the next. Columns are defined before the first row, and the grand total
 * comes after the last. Each line first asks the printer for a record; a refusal travels back as
 * false and ends the listing with the totals so far, marked as stopped.
 */
#include "payments/due_date_print.h"

#include "common/core/date_text.h"
#include "common/core/number_format.h"
#include "common/printing/line_printer.h"

#include <fmt/format.h>

namespace tesela::payments {

namespace {

using common::ColumnAlignment;
using common::LinePrinter;

// Columns of the listing; `amount` is the "Monto" column, "Total" the one after it.
class DueDateBook {
public:
    // `kind` is kept by reference and must outlive the book, which entries of the constant table
    // do. The amount column, 6 or 8, must match defineColumns; the running total is the column
    // after it, 7 or 9.
    DueDateBook(LinePrinter& printer, const DueDateListingKind& kind)
        : printer_(printer), kind_(kind), amount_(kind.cheques ? 6 : 8) {}

    void defineColumns() {
        if (kind_.cheques) {
            printer_.defineColumn(1, 2, "Cheque");
            printer_.defineColumn(2, 9.5, "Detalle");
            printer_.defineColumn(3, 2, "F. Emisión");
            printer_.defineColumn(4, 1, "Tipo");
            printer_.defineColumn(5, 1, "Folio");
            printer_.defineColumn(6, 2.5, "Monto");
            printer_.defineColumn(7, 2.5, "Total");
            if (kind_.listing != DueDateListing::ChequesOnHand)
                printer_.setColumnAlignment(6, ColumnAlignment::Right);
            printer_.setColumnAlignment(7, ColumnAlignment::Right);
            return;
        }
        const bool toPay = kind_.listing == DueDateListing::DocumentsToPay;
        printer_.defineColumn(1, 2, "Tipo");
        printer_.defineColumn(2, 1.5, "Doc");
        printer_.defineColumn(3, 2, "Rut");
        printer_.defineColumn(4, 6, toPay ? "Nombre Proveedor" : "Nombre Cliente");
        printer_.defineColumn(5, 2, toPay ? "F. Doc." : "F. Emisión");
        printer_.defineColumn(6, 0.5, "Tipo");
        printer_.defineColumn(7, 0.5, "Folio");
        printer_.defineColumn(8, 2.5, "Monto");
        printer_.defineColumn(9, 2.5, "Total");
        printer_.setColumnAlignment(8, ColumnAlignment::Right);
        printer_.setColumnAlignment(9, ColumnAlignment::Right);
    }

    // Days are recognised by change alone, so rows must come ordered by due date; a day that
    // returns later gets another heading and total. Rows of 100 and 50 on one day and 30 on the
    // next show running totals of 100, 150 and 180, with a day total of 150 in between.
    bool row(const DueDateRow& row) {
        if (!day_ || row.fechaVencimiento != *day_) {
            if (day_ && !dayTotal())
                return false;
            if (!line())
                return false;
            printer_.boldOn();
            printer_.textAt(printer_.column(1).x, row.fechaVencimiento
                                                      ? common::longDateText(*row.fechaVencimiento)
                                                      : std::string());
            printer_.boldOff();
            day_ = row.fechaVencimiento;
            daySum_ = 0;
        }
        if (!line())
            return false;
        if (kind_.cheques) {
            printer_.fittedInColumn(1, common::wholeNumberText(row.referencia));
            printer_.fittedInColumn(2, row.descripcion);
            printer_.fittedInColumn(3, common::dateToText(row.fechaReferencia));
            printer_.fittedInColumn(4, row.tipo);
            printer_.fittedInColumn(5, common::wholeNumberText(row.folio));
        } else {
            printer_.fittedInColumn(1, row.tipoReferencia);
            printer_.fittedInColumn(2, common::wholeNumberText(row.referencia));
            printer_.fittedInColumn(3, row.auxiliar);
            printer_.fittedInColumn(4, row.nombre);
            printer_.fittedInColumn(5, common::dateToText(row.fechaReferencia));
            printer_.fittedInColumn(6, row.tipo);
            printer_.fittedInColumn(7, common::wholeNumberText(row.folio));
        }
        printer_.amountInColumn(amount_, row.monto);
        // Added only after the printer granted the line, so a stopped listing counts no unprinted
        // row.
        total_ += row.monto;
        daySum_ += row.monto;
        printer_.amountInColumn(amount_ + 1, total_);
        ++rows_;
        return true;
    }

    // The last day's total (document lists only when it is above zero) and the grand total.
    bool finish() {
        // With no rows there is no day to close, and just a TOTAL line of 0 is printed.
        if (day_ && (kind_.cheques || daySum_ > 0) && !dayTotal())
            return false;
        if (!line())
            return false;
        printer_.boldOn();
        printer_.rightInColumn(amount_, "TOTAL");
        printer_.amountInColumn(amount_ + 1, total_);
        printer_.boldOff();
        return true;
    }

    DueDateListingTotals totals(bool stopped) const { return {total_, rows_, stopped}; }

private:
    bool dayTotal() {
        if (!line())
            return false;
        printer_.boldOn();
        printer_.rightInColumn(amount_ - 1, "Total día");
        printer_.amountInColumn(amount_, daySum_);
        printer_.boldOff();
        return true;
    }

    // Every printed line goes through the toolkit's record step: page breaks with the short
    // heading, and the user's stop.
    bool line() { return printer_.nextRecord(); }

    LinePrinter& printer_;
    const DueDateListingKind& kind_;
    const int amount_;
    // The outer level is empty until the first row, the inner one for a row without a due date.
    // With a single level, a first row lacking a date would look like the current day and get no
    // heading.
    std::optional<std::optional<db::Date>> day_;
    double daySum_ = 0;
    double total_ = 0;
    int rows_ = 0;
};

} // namespace

DueDateListingTotals printDueDateListing(LinePrinter& printer, DueDateListing listing,
                                         const std::string& accountDescription,
                                         const db::Date& from, const db::Date& to,
                                         const std::vector<DueDateRow>& rows) {
    const DueDateListingKind& kind = dueDateListingKind(listing);
    // Its destructor runs on every return below, also when a stop skips endListing.
    common::ListingGuard guard(printer);
    printer.beginListing(kind.printedTitle);
    printer.setListingFont(printer.settings().fontName, printer.settings().fontSize - 1);
    printer.setSubtitles("Cuenta : " + accountDescription,
                         common::dateToText(from) + "  al  " + common::dateToText(to));
    DueDateBook book(printer, kind);
    book.defineColumns();
    for (const DueDateRow& row : rows)
        if (!book.row(row))
            return book.totals(true);
    if (!book.finish())
        return book.totals(true);
    printer.endListing();
    return book.totals(false);
}

} // namespace tesela::payments
