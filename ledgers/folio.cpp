/*
 * Prints numbered sheets and a listing of voucher numbers through a LinePrinter. The two jobs are
 * independent. For the listing, numbers read from the year's header table are condensed into runs,
 * and the print routine only lays those out. Both jobs write their audit entry, when a log is
 * given, before the first page opens, so the entry does not show that printing reached its end.
 */
#include "ledgers/folio.h"

#include "common/printing/line_printer.h"
#include "ledgers/year_tables.h"
#include "platform/db/connection.h"
#include "store/audit/audit_log.h"

#include <algorithm>

namespace tesela::ledgers {

namespace {

void folioAndHeading(common::LinePrinter& printer, const std::string& text) {
    const double x = printer.pageWidth() - printer.rightMargin() - 6.0 * printer.columnUnit();
    printer.textAt(x, text);
    printer.pageHeading();
}

void folioControlHeading(common::LinePrinter& printer) {
    printer.pageHeading();
    printer.centredInColumns(2, 3, "NUMERO");
    printer.nextLine();
    printer.thickRule();
    printer.halfLine();
    printer.rightInColumn(2, "Desde");
    printer.rightInColumn(3, "Hasta");
    printer.nextLine();
    printer.thickRule();
    printer.halfLine();
}

} // namespace

// Zeros pad the digits alone: the sign is taken off first and put back in front, so -5 at three
// digits gives "Folio : -005". A number longer than the width is kept whole.
std::string folioText(std::int64_t folio, int digits) {
    const int width = std::clamp(digits, kMinFolioDigits, kMaxFolioDigits);
    std::string number = std::to_string(folio < 0 ? -folio : folio);
    if (static_cast<int>(number.size()) < width)
        number.insert(0, static_cast<std::size_t>(width) - number.size(), '0');
    return "Folio : " + std::string(folio < 0 ? "-" : "") + number;
}

std::string foliatedSheetsAuditText(std::int64_t from, std::int64_t to) {
    return "Imprime   Hojas Foliadas   Desde " + std::to_string(from) + "   Hasta " +
           std::to_string(to);
}

void printFoliatedSheets(common::LinePrinter& printer, std::int64_t from, std::int64_t to,
                         int digits, store::AuditLog* audit) {
    // Declared before the listing guard and so destroyed after it: the guard finishes first, then
    // the paper returns to blank, also when an exception unwinds.
    struct BlankPaperAfter {
        common::LinePrinter& printer;
        ~BlankPaperAfter() { printer.setPaperMode(common::PaperMode::Blank); }
    } blankAfter{printer};
    common::ListingGuard guard(printer);
    printer.beginListing({});
    printer.setPaperMode(common::PaperMode::FoliatedSheets);
    if (audit != nullptr)
        audit->grababitacora(foliatedSheetsAuditText(from, to));
    printer.openDocument();
    printer.newPage();
    folioAndHeading(printer, folioText(from, digits));
    // The first sheet is already out, so 10 to 12 adds 11 and 12 here, and 10 to 5 adds nothing.
    for (std::int64_t folio = from + 1; folio <= to; ++folio) {
        printer.newPage();
        folioAndHeading(printer, folioText(folio, digits));
    }
    printer.closeDocument();
}

// 5, 3, 4, 4, 8 sorts to 3, 4, 4, 5, 8 and gives 3-4, 4-5 and 8-8: the second 4 opens a run that 5
// then continues.
std::vector<FolioRun> folioRuns(std::vector<std::int64_t> folios) {
    std::sort(folios.begin(), folios.end());
    std::vector<FolioRun> runs;
    for (std::int64_t folio : folios) {
        if (!runs.empty() && folio == runs.back().to + 1)
            runs.back().to = folio;
        else
            runs.push_back({folio, folio});
    }
    return runs;
}

std::vector<std::int64_t> voucherFolios(db::Session& session, int year, const db::Date& from,
                                        const db::Date& to) {
    const YearTables tables = yearTables(session, year);
    db::Statement st = tables.connection.prepare("SELECT Folio FROM " + tables.headers +
                                                 " WHERE Fecha >= :desde AND Fecha <= :hasta");
    bindNamed(st, "desde", db::Value{from.toIso()});
    bindNamed(st, "hasta", db::Value{to.toIso()});
    std::vector<std::int64_t> folios;
    while (st.step()) {
        // The number may arrive as a double, which loses any fraction, or as an integer; a row
        // holding anything else is skipped.
        const db::Value v = st.column(0);
        if (const auto* d = std::get_if<double>(&v))
            folios.push_back(static_cast<std::int64_t>(*d));
        else if (const auto* i = std::get_if<std::int64_t>(&v))
            folios.push_back(*i);
    }
    return folios;
}

void printFolioControl(common::LinePrinter& printer, const std::vector<FolioRun>& runs,
                       const std::string& monthName, store::AuditLog* audit) {
    common::ListingGuard guard(printer);
    printer.beginListing(kFolioControlTitle);
    for (int i = 1; i <= 3; ++i)
        printer.defineColumn(i, 2);
    if (audit != nullptr)
        audit->grababitacora(std::string("Imprime  ") + kFolioControlTitle + "  " + monthName);
    printer.openDocument();
    printer.newPage();
    folioControlHeading(printer);
    for (const FolioRun& run : runs) {
        // Checked before each row, so a row that would reach into the bottom reserve moves to a
        // new page under a repeated heading.
        if (printer.y() + printer.lineHeight() > printer.pageHeight() - printer.bottomReserve()) {
            printer.newPage();
            folioControlHeading(printer);
        }
        printer.rightInColumn(2, std::to_string(run.from));
        printer.rightInColumn(3, std::to_string(run.to));
        printer.nextLine();
    }
    printer.closeDocument();
}

} // namespace tesela::ledgers
