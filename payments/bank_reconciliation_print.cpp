/*
 * Prints three listings of bank lines: the reconciliation, the documents to deposit and the
 * payments by cheque. Each one begins the listing, defines its columns, and then asks PagedListing
 * for a line before placing any text on it, since that call opens the document and breaks the
 * pages. The row helpers write to fixed column numbers, so they depend on the columns that
 * printReconciliation() defines. The lines come already read and are printed in the order given;
 * nothing here queries or changes the books.
 */
#include "payments/bank_reconciliation_print.h"

#include "common/core/date_text.h"
#include "common/core/month.h"
#include "common/core/number_format.h"
#include "common/printing/line_printer.h"
#include "store/audit/audit_log.h"
#include "store/parameters/bank_list.h"

#include <fmt/format.h>

namespace tesela::payments {

namespace {

using common::ColumnAlignment;
using common::LinePrinter;

// The bank code that stands for a cash payment; it decides the section of a line in the listing of
// documents to deposit.
constexpr const char* kCash = "EFECTIVO";

// A code that is not in the list is printed itself, so the row still tells which bank it refers
// to.
std::string bankText(const store::BankList& banks, const std::string& code) {
    return banks.descriptionOf(code).value_or(code);
}

std::string rangeText(const db::Date& from, const db::Date& to) {
    return "Desde  " + common::dateToText(from) + " al " + common::dateToText(to);
}

// A listing whose pages carry the short heading and headings of its own (one or two lines):
// every printed line goes through line(), which opens the document and breaks pages.
class PagedListing {
public:
    // The printer is held by reference and must outlive the listing. `headings` runs again on each
    // new page, so whatever it captures must stay alive as well.
    PagedListing(LinePrinter& printer, std::function<void()> headings)
        : printer_(printer), headings_(std::move(headings)) {}

    // Call it before placing the text of a row, not after: the first call is what opens the
    // document and prints the first headings.
    void line() {
        if (!printer_.documentOpen()) {
            printer_.openDocument();
            // The break is decided before moving down. With a page height of 280 and a reserve of
            // 20, a position of 260 still takes another line on this page, while 261 starts a new
            // one.
            page();
        } else if (printer_.y() > printer_.pageHeight() - printer_.bottomReserve()) {
            page();
        }
        // Runs after a page break too, so that the row starts below the headings.
        printer_.nextLine();
    }

private:
    void page() {
        printer_.newPage();
        printer_.shortHeading();
        headings_();
    }

    LinePrinter& printer_;
    std::function<void()> headings_;
};

// Bold is turned off again at once, or the rows that follow would be bold as well.
void boldText(LinePrinter& printer, int column, const std::string& text) {
    printer.boldOn();
    printer.textAt(printer.column(column).x, text);
    printer.boldOff();
}

// The caller must have called line() already, and columns 5 and 6 must be the debit and credit
// ones.
void boldTotals(LinePrinter& printer, const std::string& label, double debe, double haber) {
    printer.boldOn();
    printer.textAt(printer.column(1).x, label);
    printer.amountInColumn(5, debe);
    printer.amountInColumn(6, haber);
    printer.boldOff();
}

void lineRow(LinePrinter& printer, const BankLine& line, const store::BankList& banks) {
    printer.fittedInColumn(1, common::dateToText(line.fecha));
    printer.fittedInColumn(2, line.tipoReferencia);
    printer.fittedInColumn(3, common::wholeNumberText(line.referencia));
    printer.fittedInColumn(4, bankText(banks, line.banco));
    printer.amountInColumn(5, line.debe);
    printer.amountInColumn(6, line.haber);
}

// Unlike lineRow() and boldTotals(), this opens its own line, so the caller must not call line()
// for it.
void summaryLine(PagedListing& listing, LinePrinter& printer, const std::string& text,
                 double amount) {
    listing.line();
    printer.textAt(printer.column(1).x, text);
    printer.rightInColumn(6, common::formatAmount(amount));
}

} // namespace

std::string reconciliationWindowTitle(ReconciliationView view, int statement) {
    switch (view) {
    case ReconciliationView::Reconciled:
        return "Movimientos Conciliados";
    case ReconciliationView::NotReconciled:
        return "Movimientos NO Conciliados";
    case ReconciliationView::All:
        return "Conciliación Bancaria";
    case ReconciliationView::Statement:
        return "Movimientos Cartola " + std::to_string(statement);
    }
    // Reached only by a value outside the enumeration.
    return {};
}

std::string reconciliationPrintTitle(ReconciliationView view, int statement) {
    switch (view) {
    case ReconciliationView::Reconciled:
        return "MOVIMIENTOS CONCILIADOS";
    case ReconciliationView::NotReconciled:
        return "MOVIMIENTOS NO CONCILIADOS";
    case ReconciliationView::All:
        return "TODOS LOS MOVIMIENTOS";
    case ReconciliationView::Statement:
        return reconciliationWindowTitle(view, statement);
    }
    return {};
}

// `print.ledgerBalance` and `print.outstanding` are used only by the view of all movements; the
// other views print the rows and one total.
void printReconciliation(LinePrinter& printer, const ReconciliationPrint& print,
                         const std::vector<BankLine>& lines, const store::BankList& banks,
                         store::AuditLog* audit) {
    const std::string title = reconciliationPrintTitle(print.view, print.statement);
    common::ListingGuard guard(printer);
    printer.beginListing(title);
    printer.setSubtitles(rangeText(print.from, print.to));
    printer.defineColumn(1, 2, "Fecha");
    printer.defineColumn(2, 2, "Tipo ");
    printer.defineColumn(3, 2, "Documento");
    printer.defineColumn(4, 5, "Banco");
    printer.defineColumn(5, 3, "Debe ");
    printer.defineColumn(6, 3, "Haber ");
    printer.setColumnAlignment(5, ColumnAlignment::Right);
    printer.setColumnAlignment(6, ColumnAlignment::Right);
    PagedListing listing(printer, [&] { printer.columnHeadings(); });
    double debe = 0;
    double haber = 0;
    if (print.view != ReconciliationView::All) {
        for (const BankLine& line : lines) {
            listing.line();
            lineRow(printer, line, banks);
            debe += line.debe;
            haber += line.haber;
        }
        // With no rows this is the first line() call, so an empty listing still gets its page, its
        // headings and a zero total.
        listing.line();
        boldTotals(printer, "TOTAL ", debe, haber);
    } else {
        listing.line();
        boldText(printer, 1, "NO CONCILIADOS");
        for (const BankLine& line : lines) {
            // Reconciled lines are passed over here, so they enter neither the rows nor the total
            // under this heading.
            if (line.reconciled())
                continue;
            listing.line();
            lineRow(printer, line, banks);
            debe += line.debe;
            haber += line.haber;
        }
        listing.line();
        boldTotals(printer, "TOTAL No Conciliado", debe, haber);
        listing.line();
        // Taken from `outstanding` and not from `lines`, which follow the dates of the listing: a
        // cheque from before that range must still count in the bank's balance.
        const ReconciliationSummary summary =
            reconciliationSummary(print.ledgerBalance, print.outstanding);
        // The label says January to the month of `to`, so the caller must have computed the ledger
        // balance over those same months.
        summaryLine(listing, printer,
                    "Balance libro mayor Desde " + std::string(common::monthName(1)) + " a " +
                        std::string(common::monthName(print.to.month)),
                    summary.ledger);
        summaryLine(listing, printer, "Más cheques pagados y no cobrados",
                    summary.chequesNotCashed);
        // The amount brings its own sign: a pending deposit of 50 in debit arrives as -50, and
        // bank() adds it rather than subtracting it.
        summaryLine(listing, printer, "Menos pagos recibidos y no depositados",
                    summary.depositsPending);
        summaryLine(listing, printer, "Balance actual Cuenta Bancaria", summary.bank());
    }
    printer.endListing();
    // Logged after the listing has ended, so a print that fails with an exception leaves no entry.
    if (audit)
        audit->grababitacora("Imprime  " + title);
}

double printDocumentsToDeposit(LinePrinter& printer, const db::Date& from, const db::Date& to,
                               const std::vector<BankLine>& deposits,
                               const store::BankList& banks) {
    common::ListingGuard guard(printer);
    printer.beginListing("DOCUMENTOS POR DEPOSITAR");
    printer.setSubtitles(rangeText(from, to));
    printer.defineColumn(1, 8, "Glosa ");
    printer.defineColumn(2, 2, "Fecha ");
    printer.defineColumn(3, 5.5, "Banco ");
    printer.defineColumn(4, 2, "Cheque ");
    printer.defineColumn(5, 3, "Monto");
    printer.setColumnAlignment(5, ColumnAlignment::Right);
    PagedListing listing(printer, [&] { printer.columnHeadings(); });
    struct Section {
        const char* heading;
        const char* total;
        std::function<bool(const BankLine&)> holds;
    };
    // The three conditions exclude one another and together cover every line, so each deposit is
    // printed once and the grand total misses none. A change to one condition has to be matched in
    // the others.
    const Section sections[] = {
        {"Pagos Efectuados Cheques al Día", "Total Cheques al Dia",
         [](const BankLine& l) {
             // A cheque counts as payable now unless both dates are known and the due date is
             // later. Dated 1 March and due 1 March it belongs here, as does one with either date
             // missing.
             return l.banco != kCash && !(l.fechaReferencia && l.fechaVencimiento &&
                                          *l.fechaReferencia < *l.fechaVencimiento);
         }},
        {"Pagos efectuados Cheques a Fecha", "Total Cheques a Fecha",
         [](const BankLine& l) {
             // The exact opposite of the test above for lines that are not cash: dated 1 March and
             // due 31 March, the cheque falls here.
             return l.banco != kCash && l.fechaReferencia && l.fechaVencimiento &&
                    *l.fechaReferencia < *l.fechaVencimiento;
         }},
        {"Pagos en Efectivo", "Total Efectivo",
         [](const BankLine& l) {
             return l.banco == kCash;
         }},
    };
    double all = 0;
    // The whole list is walked once per section, which keeps the given order inside each. A
    // section without lines still prints its heading and a zero total.
    for (const Section& section : sections) {
        listing.line();
        boldText(printer, 1, section.heading);
        double total = 0;
        for (const BankLine& line : deposits) {
            if (!section.holds(line))
                continue;
            listing.line();
            printer.fittedInColumn(1, line.descripcion);
            printer.fittedInColumn(2, common::dateToText(line.fechaVencimiento));
            printer.fittedInColumn(3, bankText(banks, line.banco));
            printer.fittedInColumn(4, common::wholeNumberText(line.referencia));
            printer.amountInColumn(5, line.debe);
            total += line.debe - line.haber;
        }
        listing.line();
        printer.boldOn();
        printer.rightInColumn(4, section.total);
        printer.rightInColumn(5, common::formatAmount(total));
        printer.boldOff();
        all += total;
    }
    listing.line();
    printer.boldOn();
    printer.rightInColumn(4, "Total ");
    printer.rightInColumn(5, common::formatAmount(all));
    printer.boldOff();
    printer.endListing();
    return all;
}

double printPaymentReport(LinePrinter& printer, const db::Date& from, const db::Date& to,
                          const std::vector<BankLine>& cheques, const AccountName& accountName) {
    common::ListingGuard guard(printer);
    printer.beginListing("REPORTES DE PAGOS");
    printer.setSubtitles(rangeText(from, to));
    // The columns get no titles here because the headings take two rows, which the lambda below
    // draws itself. Columns are numbered from 1 and the array from 0, hence the i + 1.
    const double widths[] = {2, 2, 5.5, 3, 5, 3};
    for (int i = 0; i < 6; ++i)
        printer.defineColumn(i + 1, widths[i]);
    printer.setColumnAlignment(6, ColumnAlignment::Right);
    auto headings = [&] {
        printer.thickRule();
        printer.boldOn();
        printer.halfLine();
        const char* first[] = {"Fecha ", "Fecha ", "Detalle", "", "Cheque ", ""};
        const char* second[] = {"Compr. ", "Cheque ",     "Proveedor ",
                                "Cuenta",  "Des. Cuenta", "Monto"};
        for (const auto* row : {first, second}) {
            for (int i = 0; i < 6; ++i) {
                // The last title is right-aligned to stand over the amounts, which are
                // right-aligned too.
                if (i == 5)
                    printer.rightInColumn(6, row[i]);
                else
                    printer.textAt(printer.column(i + 1).x, row[i]);
            }
            // Moves down after each of the two rows, so the closing rule is drawn below the second
            // one.
            printer.nextLine();
        }
        printer.thickRule();
        printer.boldOff();
    };
    PagedListing listing(printer, headings);
    double total = 0;
    for (const BankLine& line : cheques) {
        listing.line();
        printer.fittedInColumn(1, common::dateToText(line.fecha));
        printer.fittedInColumn(2, common::dateToText(line.fechaReferencia));
        printer.fittedInColumn(3, line.descripcion);
        printer.fittedInColumn(5, common::wholeNumberText(line.referencia));
        printer.amountInColumn(6, line.haber);
        // Each cheque takes two lines, the second for its account. This call checks the page end
        // again, as the first did.
        listing.line();
        printer.fittedInColumn(4, line.cuenta);
        // The name comes from the caller's function, which is asked once for each cheque, even
        // when the account repeats.
        printer.fittedInColumn(5, accountName(line.cuenta));
        // Cheques are credits of the bank account, so the total is credit minus debit, the reverse
        // of the deposits listing.
        total += line.haber - line.debe;
    }
    listing.line();
    printer.boldOn();
    printer.rightInColumn(3, "Total Cheques");
    printer.rightInColumn(4, common::formatAmount(total));
    printer.boldOff();
    printer.endListing();
    // The same figure as printed, so the caller need not add up the list again.
    return total;
}

} // namespace tesela::payments
