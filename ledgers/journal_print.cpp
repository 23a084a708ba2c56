/*
 * Prints the voucher lines of a date range in two layouts, one with the glosa closing each voucher
 * and one with cost centres. Both printing functions drive a small class in the same order: start
 * once, line for each row of the stream, finish once, and only then close the document. Each class
 * remembers the current voucher key and takes a changed key as a new voucher, so the lines of a
 * voucher must arrive together. Voucher sums restart at each change, while the totals of the whole
 * run go back to the caller.
 */
#include "ledgers/journal_print.h"

#include "common/core/date_text.h"
#include "common/printing/line_printer.h"
#include "ledgers/journal.h"
#include "store/audit/audit_log.h"

#include <optional>

namespace tesela::ledgers {

namespace {

using common::ColumnAlignment;
using common::LinePrinter;

// The page is full only once the position has passed the reserve: with a height of 28 and a
// reserve of 2, a row may still start at exactly 26. Rows printed between two tests run into the
// reserve.
bool pageFull(const LinePrinter& printer) {
    return printer.y() > printer.pageHeight() - printer.bottomReserve();
}

std::string dateText(const db::Date& date) {
    return date.valid() ? common::dateToText(date) : std::string();
}

// Keeps two sets of sums, one per voucher and one for the run. Debits of 100 and 50 in one voucher
// and 30 in the next close with 150 and 30, and the final row shows 180 with two vouchers counted.
class JournalBook {
public:
    JournalBook(LinePrinter& printer, const JournalReader& reader)
        : printer_(printer), reader_(reader) {}

    void start() {
        // Columns 1 to 3 have no width: the voucher heading and the glosa start at the left
        // margin with the account. The voucher heading names the voucher, so column 1 carries
        // no title that would print over "Cuenta Contable".
        printer_.defineColumn(1, 0);
        printer_.defineColumn(2, 0);
        printer_.defineColumn(3, 0);
        printer_.defineColumn(4, 6.5, "Cuenta Contable");
        printer_.defineColumn(5, 7, "  Glosa");
        printer_.defineColumn(6, 1.5, "Doc.");
        printer_.defineColumn(7, 3, "Debe");
        printer_.defineColumn(8, 3, "Haber");
        for (int i : {6, 7, 8})
            printer_.setColumnAlignment(i, ColumnAlignment::Right);
        printer_.openDocument();
        printer_.newPage();
        printer_.pageHeading();
        printer_.columnHeadings();
        printer_.nextLine();
        printer_.nextLine();
    }

    void line(const JournalLine& line) {
        // This test runs before a voucher change is handled, so the closing row of the previous
        // voucher can be the first thing on the new page.
        if (pageFull(printer_)) {
            printer_.newPage();
            printer_.pageHeading();
            printer_.nextLine();
            printer_.columnHeadings();
            printer_.nextLine();
        }
        if (!current_) {
            openVoucher(keyOf(line));
        } else if (!(keyOf(line) == *current_)) {
            // Must come before openVoucher, which overwrites the glosa and the sums that the
            // closing row prints.
            closeVoucher();
            printer_.nextLine();
            printer_.thinGrayRule();
            printer_.halfLine();
            printer_.nextLine();
            printer_.nextLine();
            openVoucher(keyOf(line));
        }
        printer_.fittedInColumn(4, line.account + "  " + line.accountName);
        printer_.fittedInColumn(5, "  " + line.description);
        printer_.rightInColumn(6, line.document);
        printer_.amountInColumn(7, line.debe);
        printer_.amountInColumn(8, line.haber);
        printer_.nextLine();
        voucherDebits_ += line.debe;
        voucherCredits_ += line.haber;
        totals_.debits += line.debe;
        totals_.credits += line.haber;
    }

    JournalTotals finish() {
        // No voucher was opened, so the glosa is empty and the sums are still 0. The closing row
        // then prints zeros, and the voucher count stays 0 because openVoucher is bypassed.
        if (!current_)
            heading(VoucherKey{}); // an empty range: the heading with empty values
        closeVoucher();
        printer_.nextLine();
        printer_.thinGrayRule();
        printer_.halfLine();
        printer_.boldOn();
        printer_.fittedInColumns(1, 6, "Total Muestra");
        printer_.amountInColumn(7, totals_.debits);
        printer_.amountInColumn(8, totals_.credits);
        printer_.boldOff();
        printer_.nextLine();
        return totals_;
    }

private:
    void openVoucher(const VoucherKey& key) {
        current_ = key;
        // Runs a header query while the line query is still being read, since this is reached from
        // inside forEachLine. It runs once per voucher, not once per line.
        glosa_ = reader_.glosaOf(key);
        voucherDebits_ = 0;
        voucherCredits_ = 0;
        ++totals_.vouchers;
        heading(key);
    }

    void heading(const VoucherKey& key) {
        printer_.boldOn();
        // The number is left blank when the type is empty; otherwise the heading of an empty range
        // would show Folio 0.
        printer_.leftInColumn(
            1, "Fecha : " + dateText(key.date) + "    Tipo : " + key.tipo +
                   "    Folio : " + (key.tipo.empty() ? std::string() : std::to_string(key.folio)));
        printer_.boldOff();
        printer_.nextLine();
    }

    void closeVoucher() {
        printer_.thinGrayRule();
        printer_.halfLine();
        printer_.boldOn();
        printer_.fittedInColumns(1, 6, glosa_);
        printer_.amountInColumn(7, voucherDebits_);
        printer_.amountInColumn(8, voucherCredits_);
        printer_.boldOff();
        printer_.nextLine();
    }

    LinePrinter& printer_;
    const JournalReader& reader_;
    std::optional<VoucherKey> current_;
    std::string glosa_;
    double voucherDebits_ = 0;
    double voucherCredits_ = 0;
    JournalTotals totals_;
};

// Follows the same voucher changes as JournalBook but prints no glosa, so it needs only the
// printer and the lines it is given.
class VoucherListing {
public:
    explicit VoucherListing(LinePrinter& printer) : printer_(printer) {}

    void start() {
        printer_.defineColumn(1, 7.5, "Cuenta Contable");
        printer_.defineColumn(2, 2.5, "  Centro Costo");
        printer_.defineColumn(3, 4.5, "  Detalle");
        printer_.defineColumn(4, 3, "Debe");
        printer_.defineColumn(5, 3, "Haber");
        for (int i : {4, 5})
            printer_.setColumnAlignment(i, ColumnAlignment::Right);
        printer_.openDocument();
        printer_.newPage();
        printer_.pageHeading();
        printer_.columnHeadings();
    }

    void line(const JournalLine& line) {
        if (!current_ || !(keyOf(line) == *current_)) {
            // The total is printed before the page test, so it stays on the page of its own
            // voucher and only the new heading moves to the next one.
            if (current_) {
                voucherTotal();
                printer_.nextLine();
                printer_.nextLine();
            }
            if (pageFull(printer_)) {
                printer_.newPage();
                printer_.pageHeading();
                printer_.columnHeadings();
            }
            // The key is a copy, because the line object is refilled for the next row.
            current_ = keyOf(line);
            printer_.boldOn();
            printer_.leftInColumn(1, "Folio : " + std::to_string(line.folio) + "     Tipo : " +
                                         line.tipo + "     Fecha : " + dateText(line.date));
            printer_.boldOff();
            printer_.nextLine();
            debits_ = 0;
            credits_ = 0;
            ++totals_.vouchers;
        } else if (pageFull(printer_)) {
            // A voucher that runs over the page repeats the page and column headings only; its own
            // heading is not printed again, and its sums carry on.
            printer_.newPage();
            printer_.pageHeading();
            printer_.columnHeadings();
        }
        printer_.fittedInColumn(1, line.account + "  " + line.accountName);
        printer_.fittedInColumn(2, "  " + line.costCentre);
        printer_.fittedInColumn(3, "  " + line.description);
        printer_.amountInColumn(4, line.debe);
        printer_.amountInColumn(5, line.haber);
        printer_.nextLine();
        debits_ += line.debe;
        credits_ += line.haber;
        totals_.debits += line.debe;
        totals_.credits += line.haber;
    }

    JournalTotals finish() {
        // Closes the last voucher, which no change of key has closed. With no lines at all, this
        // row and the one below show zeros.
        voucherTotal();
        printer_.nextLine();
        printer_.boldOn();
        printer_.rightInColumn(3, "TOTAL MUESTRA ");
        printer_.amountInColumn(4, totals_.debits);
        printer_.amountInColumn(5, totals_.credits);
        printer_.boldOff();
        printer_.nextLine();
        return totals_;
    }

private:
    // Leaves the printer on the same row, so the caller has to advance: line does it twice to
    // leave a gap before the next voucher, finish once.
    void voucherTotal() {
        printer_.boldOn();
        printer_.rightInColumn(3, "TOTAL ");
        printer_.amountInColumn(4, debits_);
        printer_.amountInColumn(5, credits_);
        printer_.boldOff();
    }

    LinePrinter& printer_;
    std::optional<VoucherKey> current_;
    double debits_ = 0;
    double credits_ = 0;
    JournalTotals totals_;
};

} // namespace

std::string journalSubtitle(const JournalReader& reader) {
    return "Desde " + common::dateToText(reader.from()) + " a " + common::dateToText(reader.to());
}

std::string voucherListingSubtitle(const JournalReader& reader) {
    return "Desde  " + common::dateToText(reader.from()) + "  al  " +
           common::dateToText(reader.to());
}

JournalTotals printJournal(LinePrinter& printer, const JournalReader& reader,
                           store::AuditLog* audit) {
    const std::string subtitle = journalSubtitle(reader);
    // The entry is written before printing starts, so it is there even if the printing then fails.
    // A null audit skips it.
    if (audit != nullptr)
        audit->grababitacora(std::string("Imprime  ") + kJournalTitle + " " + subtitle);
    common::ListingGuard guard(printer);
    printer.beginListing(kJournalTitle);
    printer.setSubtitles(subtitle);
    JournalBook book(printer, reader);
    book.start();
    reader.forEachLine([&](const JournalLine& line) { book.line(line); });
    const JournalTotals totals = book.finish();
    printer.closeDocument();
    return totals;
}

JournalTotals printVoucherListing(LinePrinter& printer, const JournalReader& reader) {
    common::ListingGuard guard(printer);
    printer.beginListing(kJournalTitle);
    printer.setSubtitles(voucherListingSubtitle(reader));
    VoucherListing listing(printer);
    listing.start();
    reader.forEachLine([&](const JournalLine& line) { listing.line(line); });
    const JournalTotals totals = listing.finish();
    printer.closeDocument();
    return totals;
}

} // namespace tesela::ledgers
