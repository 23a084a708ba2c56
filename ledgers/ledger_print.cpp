/*
 * Renders the general ledger in two forms from the same reader: on paper through a LinePrinter and
 * as a text grid for a spreadsheet. Both walk the chosen accounts in order, read each one and skip
 * it when the reader returns nothing. They then emit its opening balance, lines and period total,
 * summing debits and credits for the closing sample total. On paper a page class keeps those sums
 * and handles the page breaks.
 */
#include "ledgers/ledger_print.h"

#include "common/core/date_text.h"
#include "common/printing/line_printer.h"
#include "ledgers/general_ledger.h"
#include "ledgers/ledger_dates.h"
#include "store/audit/audit_log.h"

#include <cmath>

namespace tesela::ledgers {

namespace {

using common::ColumnAlignment;
using common::LinePrinter;

// The title over column 1 also serves columns 2 and 3, since a line's date, type and folio fill
// the three. LedgerPage writes to these numbers directly, so the two must change together.
void defineLedgerColumns(LinePrinter& printer) {
    printer.defineColumn(1, 1.5, "Comprobante");
    printer.defineColumn(2, 0.5);
    printer.defineColumn(3, 1);
    printer.defineColumn(4, 6.5, "Glosa");
    printer.defineColumn(5, 2, "Doc.");
    printer.defineColumn(6, 3, "Débitos");
    printer.defineColumn(7, 3, "Créditos");
    printer.defineColumn(8, 3, "Saldo");
    for (int i : {5, 6, 7, 8})
        printer.setColumnAlignment(i, ColumnAlignment::Right);
}

void accountHeading(LinePrinter& printer, const LedgerAccount& account, int blankLines) {
    printer.pageHeading();
    for (int i = 0; i < blankLines; ++i)
        printer.nextLine();
    printer.boldOn();
    printer.rightInColumn(7, "Cuenta " + account.code + "    " + account.description);
    printer.boldOff();
    printer.nextLine();
    printer.columnHeadings();
}

// A figure as the spreadsheet takes it: whole pesos, no grouping.
std::string plainFigure(double amount) {
    // Halves round away from zero, so 1234.5 gives "1235" and -2.5 gives "-3". Each figure is
    // rounded by itself: two lines of 0.4 show 0 and 0 while their total of 0.8 shows 1.
    return std::to_string(std::llround(amount));
}

// Call account() for each account and finish() once at the end. The sums and the count are never
// reset, so each print needs a fresh object.
class LedgerPage {
public:
    explicit LedgerPage(LinePrinter& printer) : printer_(printer) {}

    void account(const LedgerAccount& account) {
        printer_.newPage();
        accountHeading(printer_, account, 2);
        printer_.rightInColumn(7, "SALDO ANTERIOR");
        printer_.amountInColumn(8, account.openingBalance());
        printer_.nextLine();
        for (const LedgerLine& line : account.lines) {
            // Tested before a line is written, so a continuation page is opened only when a line
            // is waiting for it. The period total is not tested and may use the reserved strip at
            // the foot.
            if (printer_.y() > printer_.pageHeight() - printer_.bottomReserve()) {
                printer_.newPage();
                accountHeading(printer_, account, 3);
            }
            printer_.leftInColumn(1, dayAndMonth(line.date));
            printer_.leftInColumn(2, line.tipo);
            // The two trailing blanks keep the right-aligned number clear of the description in
            // the next column.
            printer_.rightInColumn(3, std::to_string(line.folio) + "  ");
            printer_.fittedInColumn(4, line.description);
            printer_.rightInColumn(5, line.document);
            printer_.amountInColumn(6, line.debe);
            printer_.amountInColumn(7, line.haber);
            printer_.amountInColumn(8, line.balance);
            printer_.nextLine();
        }
        printer_.boldOn();
        printer_.leftInColumn(4, "TOTAL PERIODO");
        printer_.amountInColumn(6, account.periodDebits);
        printer_.amountInColumn(7, account.periodCredits);
        printer_.amountInColumn(8, account.finalBalance());
        printer_.boldOff();
        printer_.nextLine();
        sampleDebits_ += account.periodDebits;
        sampleCredits_ += account.periodCredits;
        ++accounts_;
    }

    void finish() {
        // The count decides, not the sums: an account whose period adds up to zero still counts as
        // printed. With no accounts no page has been started, so one is opened here to carry the
        // message.
        if (accounts_ == 0) {
            printer_.newPage();
            printer_.pageHeading();
            printer_.nextLine();
            printer_.leftInColumn(4, kNoLedgerMovements);
            printer_.nextLine();
            return;
        }
        printer_.nextLine();
        printer_.boldOn();
        printer_.leftInColumn(4, "TOTAL MUESTRA");
        printer_.amountInColumn(6, sampleDebits_);
        printer_.amountInColumn(7, sampleCredits_);
        printer_.boldOff();
        printer_.nextLine();
    }

private:
    LinePrinter& printer_;
    double sampleDebits_ = 0;
    double sampleCredits_ = 0;
    int accounts_ = 0;
};

} // namespace

std::string ledgerSubtitle(const GeneralLedgerReader& reader) {
    return "Desde " + common::dateToText(reader.from()) + " a " + common::dateToText(reader.to());
}

void printGeneralLedger(LinePrinter& printer, GeneralLedgerReader& reader,
                        const std::vector<MarkedAccount>& accounts, store::AuditLog* audit) {
    const std::string subtitle = ledgerSubtitle(reader);
    if (audit != nullptr)
        audit->grababitacora(std::string("Imprime  ") + kLedgerTitle + " " + subtitle);
    common::ListingGuard guard(printer);
    printer.beginListing(kLedgerTitle);
    printer.setSubtitles(subtitle);
    defineLedgerColumns(printer);
    printer.openDocument();
    LedgerPage page(printer);
    for (const MarkedAccount& chosen : accounts)
        if (const auto account = reader.read(chosen.code, chosen.description))
            page.account(*account);
    page.finish();
    printer.closeDocument();
}

common::StringGrid generalLedgerGrid(GeneralLedgerReader& reader,
                                     const std::vector<MarkedAccount>& accounts) {
    common::StringGrid grid{
        {"Fecha", "Tipo", "Folio", "Glosa", "Doc.", "Débitos", "Créditos", "Saldo"}};
    double sampleDebits = 0;
    double sampleCredits = 0;
    for (const MarkedAccount& chosen : accounts) {
        const auto account = reader.read(chosen.code, chosen.description);
        if (!account)
            continue;
        grid.push_back({"Cuenta " + account->code, "", "", account->description, "", "", "", ""});
        grid.push_back(
            {"", "", "", "SALDO ANTERIOR", "", "", "", plainFigure(account->openingBalance())});
        for (const LedgerLine& line : account->lines)
            grid.push_back({common::dateToText(line.date), line.tipo, std::to_string(line.folio),
                            line.description, line.document, plainFigure(line.debe),
                            plainFigure(line.haber), plainFigure(line.balance)});
        grid.push_back({"", "", "", "TOTAL PERIODO", "", plainFigure(account->periodDebits),
                        plainFigure(account->periodCredits), plainFigure(account->finalBalance())});
        sampleDebits += account->periodDebits;
        sampleCredits += account->periodCredits;
    }
    // Has eight cells like every other row, with the balance left blank. Without accounts the grid
    // is just the titles and this row with zeros.
    grid.push_back({"", "", "", "TOTAL MUESTRA", "", plainFigure(sampleDebits),
                    plainFigure(sampleCredits), ""});
    return grid;
}

// Follows the order of the grid's title row; a new column must be added to both.
std::vector<std::string> generalLedgerKinds() {
    return {"ftString", "ftString", "ftString", "ftString",
            "ftString", "ftFloat",  "ftFloat",  "ftFloat"};
}

} // namespace tesela::ledgers
