/*
 * Selects a month's day rows and prints them as a grouped listing with running sums.
 * readDailyBookRows filters the loaded rows; printDailyBook sets the headings, writes the audit
 * entry and drives one DailyBookPrint through start(), row() for each row and finish(). A group
 * ends when type or branch differs from the row before, so rows must arrive sorted by both. Group
 * sums restart at each break while the grand sums run on to finish().
 */
#include "taxdocs/daily_book.h"

#include "common/core/date_text.h"
#include "common/core/month.h"
#include "common/printing/line_printer.h"
#include "store/audit/audit_log.h"
#include "taxdocs/document_store.h"

namespace tesela::taxdocs {

namespace {

using common::ColumnAlignment;
using common::LinePrinter;

// Holds the state of one print job: start() must come first, since it defines the columns that
// row() and finish() write into, and finish() comes once, after the last row.
class DailyBookPrint {
public:
    DailyBookPrint(LinePrinter& printer, const DailyBookRequest& request)
        : printer_(printer), request_(request) {}

    void start() {
        const double widths[] = {2, 2, 2.2, 2.2, 2.1, 2.1, 2.1, 2.1, 2.1, 2.1};
        const char* titles[] = {"Fecha",  "Tipo", "Desde",  "Hasta", "NºBoletas",
                                "Exento", "Neto", "I.V.A.", "Bruto", "Sin Boletas"};
        // Printer columns count from 1 and the arrays from 0, hence i - 1. The two arrays and this
        // bound must change together.
        for (int i = 1; i <= 10; ++i)
            printer_.defineColumn(i, widths[i - 1], titles[i - 1]);
        for (int i = 3; i <= 10; ++i)
            printer_.setColumnAlignment(i, ColumnAlignment::Right);
        printer_.openDocument();
        newPage();
    }

    // The page check comes before anything of the row is printed, so the row's own line never
    // separates from its amounts.
    void row(const DailyReceiptRow& r) {
        if (printer_.y() > printer_.pageHeight() - printer_.bottomReserve())
            newPage();
        // The line break between the parts keeps pairs apart that would join to the same text,
        // such as "AB" + "C" and "A" + "BC". A new type under the same branch also opens a group.
        const std::string group = r.tipo + '\n' + r.sucursal;
        if (!group_ || *group_ != group) {
            // Empty only before the first row, when there is no group to total. closeGroup() must
            // run before branch_ and groupSums_ are replaced, because it prints both.
            if (group_)
                closeGroup();
            printer_.boldOn();
            printer_.leftInColumn(1, r.sucursal);
            printer_.boldOff();
            printer_.nextLine();
            group_ = group;
            branch_ = r.sucursal;
            groupSums_ = {};
        }
        printer_.leftInColumn(1, r.fecha ? common::dateToText(*r.fecha) : std::string());
        printer_.fittedInColumn(2, r.tipo);
        printer_.rightInColumn(3, numberText(r.desde));
        printer_.rightInColumn(4, numberText(r.hasta));
        printer_.amountInColumn(5, r.valor1);
        printer_.amountInColumn(6, r.valor3);
        printer_.amountInColumn(7, r.neto);
        printer_.amountInColumn(8, r.iva);
        printer_.amountInColumn(9, r.monto);
        printer_.amountInColumn(10, r.valor2);
        printer_.nextLine();
        groupSums_.add(r);
        totals_.grand.add(r);
        ++totals_.rows;
    }

    // With no rows there is no group total, but the TOTAL line still prints with zeros and a count
    // of 0.
    DailyBookTotals finish() {
        if (group_)
            closeGroup();
        printer_.nextLine();
        printer_.boldOn();
        sums("TOTAL", totals_.grand);
        printer_.boldOff();
        printer_.nextLine();
        printer_.nextLine();
        printer_.leftInColumn(1, "Cantidad de Registros  =  " + std::to_string(totals_.rows));
        printer_.nextLine();
        return totals_;
    }

private:
    // Leaves bold off, as row() expects when it goes on with a day line after a page change.
    void newPage() {
        printer_.newPage();
        printer_.pageHeading();
        if (request_.month.branch) {
            printer_.leftInColumn(1, "Sucursal : " + *request_.month.branch);
            printer_.nextLine();
        }
        printer_.thickRule();
        printer_.boldOn();
        printer_.halfLine();
        for (int i = 1; i <= printer_.columnCount(); ++i) {
            const auto& c = printer_.column(i);
            if (c.alignment == ColumnAlignment::Right)
                printer_.rightInColumn(i, c.title);
            else
                printer_.leftInColumn(i, c.title);
        }
        printer_.nextLine();
        printer_.thickRule();
        printer_.boldOff();
        printer_.halfLine();
    }

    // The label spans columns 1 to 4, which have no sums; columns 5 to 10 follow the same order as
    // the amounts in row().
    void sums(const std::string& label, const DailyBookSums& s) {
        printer_.fittedInColumns(1, 4, label);
        printer_.amountInColumn(5, s.receipts);
        printer_.amountInColumn(6, s.exento);
        printer_.amountInColumn(7, s.neto);
        printer_.amountInColumn(8, s.iva);
        printer_.amountInColumn(9, s.bruto);
        printer_.amountInColumn(10, s.sinBoletas);
    }

    void closeGroup() {
        printer_.boldOn();
        sums("Total " + branch_, groupSums_);
        printer_.boldOff();
        printer_.nextLine();
        printer_.halfLine();
    }

    // Both references are kept, not copied, so printer and request must outlive this object.
    LinePrinter& printer_;
    const DailyBookRequest& request_;
    std::optional<std::string> group_;
    std::string branch_;
    DailyBookSums groupSums_;
    DailyBookTotals totals_;
};

} // namespace

void DailyBookSums::add(const DailyReceiptRow& row) {
    receipts += row.valor1;
    exento += row.valor3;
    neto += row.neto;
    iva += row.iva;
    bruto += row.monto;
    sinBoletas += row.valor2;
}

std::string dailyBookTitle(bool centralized) {
    return centralized ? "LIBRO DE VENTAS DIARIAS" : "LIBRO DE VENTAS DIARIAS SIN CENTRALIZAR";
}

std::string dailyBookSubtitle(int year, int month) {
    return "Mes de " + std::string(common::monthName(month)) + " de " + std::to_string(year);
}

// Keeps the order in which loadDailyMonth returns the rows, on which the grouping in
// DailyBookPrint depends.
std::vector<DailyReceiptRow> readDailyBookRows(store::TBD& bd, const DailyBookRequest& request) {
    std::vector<DailyReceiptRow> taken;
    for (DailyReceiptRow& row : loadDailyMonth(bd, request.month))
        if (request.centralized ? row.procesado != 0 : row.procesado <= 0)
            taken.push_back(std::move(row));
    return taken;
}

DailyBookTotals printDailyBook(common::LinePrinter& printer, const DailyBookRequest& request,
                               const std::vector<DailyReceiptRow>& rows, store::AuditLog* audit) {
    // Title and subtitle are set before book.start(), which already prints the first page heading.
    printer.setTitle(dailyBookTitle(request.centralized));
    printer.setSubtitles(dailyBookSubtitle(request.month.year, request.month.month));
    // Blank paper comes back however the print ends.
    struct Restore {
        LinePrinter& printer;
        ~Restore() { printer.setPaperMode(common::PaperMode::Blank); }
    } restore{printer};
    // Written before printing begins, so the entry exists even if the print then throws.
    if (audit)
        audit->grababitacora(std::string(request.centralized
                                             ? "Imprime  Libro de Ventas Diarias  "
                                             : "Imprime  Ventas Diarias Sin Centralizar ") +
                             std::string(common::monthName(request.month.month)));
    // Declared after restore and therefore destroyed before it: the guard ends while the caller's
    // paper mode is still set.
    common::ListingGuard guard(printer);
    DailyBookPrint book(printer, request);
    book.start();
    for (const DailyReceiptRow& row : rows)
        book.row(row);
    const DailyBookTotals totals = book.finish();
    printer.closeDocument();
    return totals;
}

} // namespace tesela::taxdocs
