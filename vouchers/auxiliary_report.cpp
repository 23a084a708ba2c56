/*
 * Prints the four auxiliary reports from one stream of analysis lines, breaking it into documents
 * and groups as the keys change. `printAuxiliaryReport` sets up the listing and feeds the lines to
 * a `ReportPrinter`, which keeps the running balances, prints a row per line in the detail modes
 * or a row per open document in the balance modes, and starts pages as space runs out. A line is
 * compared with the one before it, so the lines must come sorted by the group in use. `begin`
 * comes first and `end` last, and `end` is left out once `line` has returned false.
 */
#include "vouchers/auxiliary_report.h"

#include "common/core/number_format.h"
#include "common/printing/line_printer.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"

namespace tesela::vouchers {

namespace {

using common::ColumnAlignment;
using common::LinePrinter;

// The keys a line is grouped by. Each is compared whole, field by field; "no group yet" is an
// empty optional, never a sentinel text that a real code could equal.
struct DocumentKey {
    std::string tipoReferencia;
    double referencia = 0;
    bool operator==(const DocumentKey&) const = default;
};
struct AuxiliaryKey {
    std::string tipoAuxiliar;
    std::string auxiliar;
    bool operator==(const AuxiliaryKey&) const = default;
};

bool countsQuantity(const std::string& tipoAuxiliar) {
    return tipoAuxiliar == "CONTROL" || tipoAuxiliar == "ACTIVOFIJO";
}

// Gives no text when both figures format to nothing, so callers can skip the column; if just one
// is empty the separator still stands.
std::string quantityText(double lineQuantity, double runningQuantity) {
    const std::string line = common::formatNumber(lineQuantity, common::kCountFormat);
    const std::string running = common::formatNumber(runningQuantity, common::kCountFormat);
    return line.empty() && running.empty() ? std::string() : line + "   " + running;
}

class ReportPrinter {
public:
    ReportPrinter(store::TBD& bd, LinePrinter& printer, const AuxiliaryReport& report)
        : bd_(bd), printer_(printer), report_(report), detail_(isDetailReport(report.mode)),
          byAuxiliary_(groupsByAuxiliary(report.mode)) {}

    // False when the user stopped the listing (already closed).
    bool line(const AnalysisLine& line) {
        // A line outside the dates is dropped before it touches a key, balance or count, and true
        // lets the reading go on.
        if (!report_.movements.holds(line.fecha))
            return true;
        // Set before any step below can open a page, because the page heading reads it.
        headingType_ = line.tipoAuxiliar;
        const DocumentKey document{line.tipoReferencia, line.referencia};
        const AuxiliaryKey auxiliary{line.tipoAuxiliar, line.auxiliar};
        // A document ends with its group too, so the same number under another account is not
        // merged. This must run before `startGroup`, which prints the old group's total, where the
        // pending row has to be counted, and then clears the balances and quantities that row
        // still needs.
        if (document != document_ || auxiliary != auxiliary_ || line.cuenta != account_)
            startDocument(document);
        if (groupChanged(auxiliary, line.cuenta))
            startGroup(line);
        // The keys move on after both tests above have compared the line with its predecessor.
        auxiliary_ = auxiliary;
        account_ = line.cuenta;
        pageHeadingWhenNeeded();

        documentBalance_ += line.debe - line.haber;
        // The sign follows the side: a debit line with quantity 5 counts +5, then a line without
        // debit and quantity 2 counts -2, leaving 3 running.
        lineQuantity_ = line.debe != 0 ? line.valor : -line.valor;
        runningQuantity_ += lineQuantity_;
        if (detail_) {
            movement(line, documentBalance_);
        } else if (!documentFirst_) {
            // A copy, because the document's row is printed later, once the next document or the
            // end shows its final balance.
            documentFirst_ = line;
        }
        groupDebe_ += line.debe;
        groupHaber_ += line.haber;
        // Balance reports add to these in `pendingBalance` instead, so that their totals cover
        // just the documents printed.
        if (detail_) {
            groupBalance_ += line.debe - line.haber;
            grandBalance_ += line.debe - line.haber;
        }
        grandDebe_ += line.debe;
        grandHaber_ += line.haber;

        printer_.progress().step();
        // On a stop the document is closed here, so the caller must neither send more lines nor
        // call `end`.
        if (printer_.progress().shouldContinue())
            return true;
        printer_.textAt(printer_.column(1).x, LinePrinter::kInterrupted);
        printer_.closeDocument();
        return false;
    }

    // The first page heading waits for the first line: it titles the quantity column by the
    // account's type.
    void begin() { printer_.openDocument(); }

    // The last document has no successor to close it, so its row is printed here, before the group
    // total that counts it. Without lines no group total appears, but the movement count still
    // prints as 0.
    void end() {
        pageHeadingWhenNeeded();
        pendingBalance();
        if (groupStarted_) {
            printer_.nextLine();
            groupTotal();
        }
        if (report_.everyGroup) {
            pageHeadingWhenNeeded();
            printer_.boldOn();
            printer_.leftInColumn(3, byAuxiliary_ ? "Saldo Final Auxiliares "
                                                  : "Saldo Final Cuenta Contable ");
            if (detail_) {
                printer_.amountInColumn(5, grandDebe_);
                printer_.amountInColumn(6, grandHaber_);
            }
            printer_.amountInColumn(7, grandBalance_);
            printer_.boldOff();
            printer_.nextLine();
        }
        printer_.nextLine();
        printer_.leftInColumn(1, "Cantidad de Movimientos = " + std::to_string(movements_));
        printer_.nextLine();
        printer_.closeDocument();
    }

private:
    bool groupChanged(const AuxiliaryKey& auxiliary, const std::string& cuenta) const {
        if (!groupStarted_)
            return true;
        return byAuxiliary_ ? auxiliary != auxiliary_ : cuenta != account_;
    }

    void startDocument(const DocumentKey& document) {
        pendingBalance();
        if (detail_ && document_)
            printer_.nextLine();
        documentBalance_ = 0;
        documentFirst_.reset();
        document_ = document;
    }

    // Balance reports: the document just finished gets its line when it is still open (and,
    // with a due-date range, falls due within it).
    void pendingBalance() {
        if (detail_ || !documentFirst_)
            return;
        // The due date tested is that of the document's first line within the movement dates.
        const bool due =
            !report_.dueDates || report_.dueDates->holds(documentFirst_->fechaVencimiento);
        // A document with 100 debit and 60 credit prints 40; one ending at 0 is left out of the
        // rows and of both totals.
        if (documentBalance_ != 0 && due) {
            balanceLine(*documentFirst_);
            groupBalance_ += documentBalance_;
            grandBalance_ += documentBalance_;
        }
        // Clearing it marks the document as dealt with, so a second call prints nothing.
        documentFirst_.reset();
    }

    void startGroup(const AnalysisLine& line) {
        // The old total must go out while its sums and heading are still in place.
        if (groupStarted_)
            groupTotal();
        groupHeading_ = byAuxiliary_ ? auxiliaryHeading(line) : accountHeading(line);
        groupStarted_ = true;
        // Balance reports hold the heading back until the group has an open document to print, so
        // a fully settled group leaves no trace.
        headingPrinted_ = false;
        if (detail_)
            printGroupHeading();
        groupDebe_ = groupHaber_ = groupBalance_ = 0;
        documentBalance_ = 0;
        lineQuantity_ = runningQuantity_ = 0;
    }

    // The register is consulted once per group; a code it lacks leaves the label alone, without
    // the code.
    std::string auxiliaryHeading(const AnalysisLine& line) {
        const auto name = registeredAuxiliaryName(bd_, line.tipoAuxiliar, line.auxiliar);
        return name ? "AUXILIAR : " + line.auxiliar + "   " + *name : "AUXILIAR : ";
    }

    std::string accountHeading(const AnalysisLine& line) {
        const auto account = findAuxiliaryAccount(bd_, line.cuenta);
        return account ? "Cuenta Contable : " + line.cuenta + "   " + account->descripcion
                       : "Cuenta Contable : ";
    }

    void printGroupHeading() {
        // Any page break comes first, while `headingPrinted_` is still false, so the new page does
        // not show the group as continued.
        pageHeadingWhenNeeded();
        printer_.nextLine();
        printer_.boldOn();
        printer_.leftInColumn(1, groupHeading_);
        printer_.boldOff();
        printer_.nextLine();
        headingPrinted_ = true;
    }

    void groupTotal() {
        // In a balance report a total of 0 is omitted, whether nothing was open or the open
        // balances cancelled out, as +40 and -40 do.
        if (!detail_ && groupBalance_ == 0)
            return;
        pageHeadingWhenNeeded();
        printer_.boldOn();
        printer_.leftInColumn(3, byAuxiliary_ ? "Total Auxiliar " : "Total Cuenta Contable ");
        printer_.amountInColumn(4, runningQuantity_);
        if (detail_) {
            printer_.amountInColumn(5, groupDebe_);
            printer_.amountInColumn(6, groupHaber_);
        }
        printer_.amountInColumn(7, groupBalance_);
        printer_.boldOff();
        printer_.nextLine();
    }

    void movement(const AnalysisLine& line, double balance) {
        printer_.leftInColumn(1, line.tipoReferencia);
        printer_.leftInColumn(2, dateText(line.fechaReferencia));
        printer_.leftInColumn(3, voucherColumnText(line));
        const std::string quantities = quantityText(lineQuantity_, runningQuantity_);
        if (!quantities.empty())
            printer_.rightInColumn(4, quantities);
        printer_.amountInColumn(5, line.debe);
        printer_.amountInColumn(6, line.haber);
        printer_.amountInColumn(7, balance);
        secondRow(line);
    }

    // The texts come from the document's first line, while the quantities stand as its last line
    // left them.
    void balanceLine(const AnalysisLine& first) {
        if (!headingPrinted_)
            printGroupHeading();
        pageHeadingWhenNeeded();
        printer_.leftInColumn(1, first.tipoReferencia);
        printer_.leftInColumn(2, dateText(first.fechaReferencia));
        printer_.leftInColumn(3, voucherColumnText(first));
        const std::string quantities = quantityText(lineQuantity_, runningQuantity_);
        if (!quantities.empty())
            printer_.rightInColumn(4, quantities);
        printer_.amountInColumn(7, documentBalance_);
        secondRow(first);
    }

    void secondRow(const AnalysisLine& line) {
        printer_.nextLine();
        printer_.leftInColumn(1, plainNumber(line.referencia));
        printer_.leftInColumn(2, dateText(line.fechaVencimiento));
        printer_.fittedInColumns(3, 7, line.descripcion);
        printer_.nextLine();
        printer_.thinGrayRule();
        printer_.halfLine();
        // Counts printed entries: lines in a detail report, open documents in a balance report.
        ++movements_;
    }

    void pageHeadingWhenNeeded() {
        if (printer_.y() > printer_.pageHeight() - printer_.bottomReserve())
            pageHeading();
    }

    void pageHeading() {
        printer_.newPage();
        printer_.pageHeading();
        printer_.boldOn();
        printer_.centred("Desde " + dateText(report_.movements.from) + " al " +
                         dateText(report_.movements.to));
        printer_.nextLine();
        printer_.nextLine();
        printer_.thickRule();
        printer_.halfLine();
        printer_.leftInColumn(1, "Documento");
        printer_.leftInColumn(2, "Fecha");
        printer_.leftInColumn(3, "Comprobante");
        if (countsQuantity(headingType_))
            printer_.rightInColumn(4, "Cantidad y Saldo");
        // Every detail report titles its debit and credit columns, whatever the account type.
        if (detail_) {
            printer_.rightInColumn(5, "Debe");
            printer_.rightInColumn(6, "Haber");
        }
        printer_.rightInColumn(7, "Saldo");
        printer_.nextLine();
        printer_.leftInColumn(1, "Tipo Núm.");
        printer_.leftInColumn(2, "Fecha Ven.");
        printer_.leftInColumn(3, "Descripción");
        printer_.nextLine();
        printer_.thickRule();
        printer_.boldOff();
        // The heading is repeated just when the group's own heading is already out on an earlier
        // page.
        if (groupStarted_ && headingPrinted_) {
            printer_.boldOn();
            printer_.nextLine();
            printer_.leftInColumn(1, groupHeading_ + "  ( Continuación ) ");
            printer_.nextLine();
            printer_.boldOff();
        }
    }

    store::TBD& bd_;
    LinePrinter& printer_;
    const AuxiliaryReport& report_;
    const bool detail_;
    const bool byAuxiliary_;

    // Keys of the previous line taken; empty until the first one, which therefore differs from
    // them.
    std::optional<DocumentKey> document_;
    std::optional<AuxiliaryKey> auxiliary_;
    std::optional<std::string> account_;
    bool groupStarted_ = false;
    bool headingPrinted_ = false;
    std::string groupHeading_;
    std::string headingType_;
    std::optional<AnalysisLine> documentFirst_;

    double documentBalance_ = 0;
    double lineQuantity_ = 0;
    double runningQuantity_ = 0;
    double groupDebe_ = 0, groupHaber_ = 0, groupBalance_ = 0;
    double grandDebe_ = 0, grandHaber_ = 0, grandBalance_ = 0;
    int movements_ = 0;
};

void defineReportColumns(LinePrinter& printer) {
    const double widths[] = {2.5, 2.5, 3.5, 3, 3, 3, 3};
    for (int i = 1; i <= 7; ++i)
        printer.defineColumn(i, widths[i - 1]);
    for (int i = 4; i <= 7; ++i)
        printer.setColumnAlignment(i, ColumnAlignment::Right);
}

} // namespace

// Together with `groupsByAuxiliary` it splits the four modes into two independent choices: rows
// per line or per document, and groups by auxiliary or by account.
bool isDetailReport(AuxiliaryReportMode mode) {
    return mode == AuxiliaryReportMode::AuxiliaryDetail ||
           mode == AuxiliaryReportMode::AccountDetail;
}

bool groupsByAuxiliary(AuxiliaryReportMode mode) {
    return mode == AuxiliaryReportMode::AuxiliaryDetail ||
           mode == AuxiliaryReportMode::AuxiliaryBalances;
}

std::string auxiliaryReportTitle(AuxiliaryReportMode mode,
                                 const std::optional<DateSpan>& dueDates) {
    std::string title;
    switch (mode) {
    // The detail titles return at once, so the due-date suffix reaches just the balance reports,
    // which are the ones that filter by it.
    case AuxiliaryReportMode::AuxiliaryDetail:
        return "ANALISIS DE AUXILIARES";
    case AuxiliaryReportMode::AccountDetail:
        return "MAYOR ANALITICO DE AUXILIARES";
    case AuxiliaryReportMode::AuxiliaryBalances:
        title = "SALDOS DE MOVIMIENTOS DE AUXILIARES";
        break;
    case AuxiliaryReportMode::AccountBalances:
        title = "MAYOR DE AUXILIARES";
        break;
    }
    if (dueDates) {
        title += "  VENCIMIENTOS  ";
        title += dueDates->from == dueDates->to
                     ? dateText(dueDates->from)
                     : "desde " + dateText(dueDates->from) + " al " + dateText(dueDates->to);
    }
    return title;
}

std::string accountReportSubtitle(const std::string& cuenta, const std::string& descripcion) {
    return "Cuenta Nº : " + cuenta + "   " + descripcion;
}

std::string auxiliaryReportSubtitle(const std::string& rut, const std::string& nombre) {
    return "Auxiliar  : " + rut + "   " + nombre;
}

void printAuxiliaryReport(store::TBD& bd, LinePrinter& printer, const AuxiliaryReport& report) {
    const std::string title = auxiliaryReportTitle(
        report.mode, isDetailReport(report.mode) ? std::nullopt : report.dueDates);
    // Logged before printing, so a listing the user stops is recorded as well.
    bd.audit().grababitacora("Imprime  " + title + "  " + report.subtitle);
    common::ListingGuard guard(printer);
    printer.beginListing(title);
    printer.setSubtitles(report.subtitle);
    defineReportColumns(printer);
    ReportPrinter pages(bd, printer, report);
    pages.begin();
    bool going = true;
    forEachAnalysisLine(bd, report.lines, [&](const AnalysisLine& line) {
        // The visitor has no way to report a stop, so after one the remaining lines are still
        // visited and ignored.
        if (going)
            going = pages.line(line);
    });
    if (going)
        pages.end();
}

} // namespace tesela::vouchers
