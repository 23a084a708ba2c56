/*
 * Lays the analysis rows out on a LinePrinter as four listings. Each one begins the listing, sets
 * subtitles and columns, asks nextRecord() before writing a row, and ends the listing after the
 * last. When nextRecord() refuses, the print returns at once, without closing lines, and leaves
 * the listing to its ListingGuard. The prints by auxiliary and by document share one class that
 * also keeps the running totals; the other two write their rows directly and print no totals.
 */
#include "ledgers/analysis_summary_print.h"

#include "common/core/date_text.h"
#include "common/core/number_format.h"
#include "common/core/rounding.h"
#include "common/printing/line_printer.h"

namespace tesela::ledgers {

namespace {

using common::ColumnAlignment;
using common::LinePrinter;

std::string screenAmount(double amount) {
    return common::formatNumber(amount, common::kAmountFormat);
}

// Rounding each figure before it is added keeps the totals equal to the sum of what is printed:
// two rows of 100.4 print as 100 and add up to 200, not 200.8.
double wholePesos(double amount) {
    return static_cast<double>(common::roundToWholeUnits(amount));
}

// Numbers the columns one after the other from `first`, so four titles from 3 define columns 3 to
// 6. The callers write to those numbers directly, so adding or moving a title shifts them.
void defineAmountColumns(LinePrinter& printer, int first, double units,
                         const std::vector<const char*>& titles) {
    int i = first;
    for (const char* title : titles) {
        printer.defineColumn(i, units, title);
        printer.setColumnAlignment(i, ColumnAlignment::Right);
        ++i;
    }
}

// The net of two figures on its side ("0" on the other; both "0" when they are equal).
void netInColumns(LinePrinter& printer, int debitColumn, double debits, double credits) {
    // The credit side goes to debitColumn + 1, so the two columns must be neighbours.
    const DebtorCreditor sides = debtorCreditorOf(debits, credits);
    printer.rightInColumn(debitColumn, screenAmount(sides.debtor.value_or(0)));
    printer.rightInColumn(debitColumn + 1, screenAmount(sides.creditor.value_or(0)));
}

// One summary row (an auxiliary or a document) and the running totals of the print.
class AccountSummaryPrint {
public:
    // Constructing the object already begins the listing, so titles and columns are in place
    // before the first row() call. The printer is kept by reference and must outlive it.
    AccountSummaryPrint(LinePrinter& printer, const std::string& accountHeading,
                        const AnalysisRange& range)
        : printer_(printer) {
        printer_.beginListing(kAccountSummaryTitle);
        printer_.setSubtitles(accountHeading, analysisRangeText(range));
        printer_.defineColumn(1, 2.3, "Rut");
        printer_.defineColumn(2, 6, "Nombre");
        defineAmountColumns(
            printer_, 3, 3,
            {"          Debe", "          Haber", "          Deudor", "         Acreedor"});
    }

    // Returns false when the printer takes no more records. Nothing has been written or added by
    // then, and the caller must stop without calling finish().
    bool row(const std::string& rut, const std::string& name, double debits, double credits) {
        if (!printer_.nextRecord())
            return false;
        const double debe = wholePesos(debits);
        const double haber = wholePesos(credits);
        // Taken from the rounded figures, the same ones netInColumns prints, so that the Deudor
        // and Acreedor totals match their columns.
        const DebtorCreditor sides = debtorCreditorOf(debe, haber);
        printer_.fittedInColumn(1, rut);
        printer_.fittedInColumn(2, name);
        printer_.rightInColumn(3, screenAmount(debe));
        printer_.rightInColumn(4, screenAmount(haber));
        netInColumns(printer_, 5, debe, haber);
        debits_ += debe;
        credits_ += haber;
        debtors_ += sides.debtor.value_or(0);
        creditors_ += sides.creditor.value_or(0);
        return true;
    }

    void finish() {
        // No open document means that no row was printed, so the total lines are left out and the
        // listing is just ended.
        if (!printer_.documentOpen()) {
            printer_.endListing();
            return;
        }
        printer_.nextLine();
        printer_.thickRule();
        printer_.nextLine();
        printer_.leftInColumn(2, "Total Cuenta");
        printer_.amountInColumn(3, debits_);
        printer_.amountInColumn(4, credits_);
        printer_.amountInColumn(5, debtors_);
        printer_.amountInColumn(6, creditors_);
        printer_.nextLine();
        printer_.leftInColumn(2, "Saldo Cuenta");
        // Both nets come to the same figure. Rows of 500/200 and 100/150 total 600 and 350, with
        // 300 debtor and 50 creditor: 600 - 350 and 300 - 50 are both 250, on the debit side.
        netInColumns(printer_, 3, debits_, credits_);
        netInColumns(printer_, 5, debtors_, creditors_);
        printer_.endListing();
    }

private:
    LinePrinter& printer_;
    double debits_ = 0;
    double credits_ = 0;
    // Sums of each row's own net, not the net of the sums, so both can be above zero at once.
    double debtors_ = 0;
    double creditors_ = 0;
};

// Fits the document into the name column: "Comercial Sur", "FACTURA" and 1234 give "Comercial Sur
// FAC 1234". A type shorter than three characters is used whole.
std::string documentText(const DocumentBalanceRow& row) {
    return row.nombre + "  " + row.tipoReferencia.substr(0, 3) + " " +
           common::formatNumber(row.referencia, "0");
}

} // namespace

std::string analysisRangeText(const AnalysisRange& range) {
    return common::dateToText(range.from) + "  al  " + common::dateToText(range.to);
}

void printAuxiliarySummary(LinePrinter& printer, const std::string& accountHeading,
                           const AnalysisRange& range,
                           const std::vector<AuxiliarySummaryRow>& rows) {
    // Declared before the listing begins, so it is in scope on the early return as well as at the
    // normal end.
    common::ListingGuard guard(printer);
    AccountSummaryPrint print(printer, accountHeading, range);
    for (const AuxiliarySummaryRow& row : rows)
        if (!print.row(row.auxiliar, row.nombre, row.deb, row.hab))
            return;
    print.finish();
}

// Same layout and totals as printAuxiliarySummary, but an auxiliary takes one line per document.
// Prints the rows it is given, so zero balances must be filtered out beforehand.
void printDocumentBalances(LinePrinter& printer, const std::string& accountHeading,
                           const AnalysisRange& range,
                           const std::vector<DocumentBalanceRow>& rows) {
    common::ListingGuard guard(printer);
    AccountSummaryPrint print(printer, accountHeading, range);
    for (const DocumentBalanceRow& row : rows)
        if (!print.row(row.auxiliar, documentText(row), row.deb, row.hab))
            return;
    print.finish();
}

// Sums are formatted as they come, without wholePesos, since no running total has to agree with
// them.
void printAccountAnalysisTotals(LinePrinter& printer, const AnalysisRange& range,
                                const std::vector<AccountAnalysisRow>& rows) {
    common::ListingGuard guard(printer);
    printer.beginListing(kAccountTotalsTitle);
    printer.setSubtitles(analysisRangeText(range));
    printer.defineColumn(1, 2.3, "Cuenta");
    printer.defineColumn(2, 6, "Descripcion");
    defineAmountColumns(
        printer, 3, 3,
        {"          Debe", "          Haber", "          Deudor", "         Acreedor"});
    for (const AccountAnalysisRow& row : rows) {
        if (!printer.nextRecord())
            return;
        printer.fittedInColumn(1, row.cuenta);
        printer.fittedInColumn(2, row.descripcion);
        printer.rightInColumn(3, screenAmount(row.deb));
        printer.rightInColumn(4, screenAmount(row.hab));
        netInColumns(printer, 5, row.deb, row.hab);
    }
    // The closing rule is drawn only if a row opened the document; endListing() is called either
    // way.
    if (printer.documentOpen()) {
        printer.nextLine();
        printer.thickRule();
    }
    printer.endListing();
}

void printBalanceComparison(LinePrinter& printer, const AnalysisRange& range,
                            const std::vector<BalanceComparisonRow>& rows) {
    common::ListingGuard guard(printer);
    printer.beginListing(kBalanceComparisonTitle);
    printer.setSubtitles(analysisRangeText(range));
    printer.defineColumn(1, 2, "Cuenta");
    printer.defineColumn(2, 6, "Descripcion");
    // Five amounts instead of four, so each column is narrower: 2 + 6 + 5 x 2.5 = 20.5 units,
    // close to the 20.3 of the other layouts.
    defineAmountColumns(
        printer, 3, 2.5,
        {"          Debe", "         Haber", "  Balance Debe", "  Balance Haber", "  Diferencia"});
    for (const BalanceComparisonRow& row : rows) {
        if (!printer.nextRecord())
            return;
        printer.fittedInColumn(1, row.cuenta);
        printer.fittedInColumn(2, row.descripcion);
        printer.rightInColumn(3, screenAmount(row.deb));
        printer.rightInColumn(4, screenAmount(row.hab));
        printer.rightInColumn(5, screenAmount(row.balanceDebe));
        printer.rightInColumn(6, screenAmount(row.balanceHaber));
        // Printed with its sign, as compareWithBalance worked it out, not split into a debtor and
        // a creditor column.
        printer.rightInColumn(7, screenAmount(row.diferencia));
    }
    printer.endListing();
}

} // namespace tesela::ledgers
