/*
 * Reads the documents of a process month and prints them as the sales or purchase book, or as the
 * list of those not yet centralized. `readBookDocuments` brings both books to one record shape,
 * sorted so that groups are contiguous. `printTaxBook` then sets up the printer and feeds the
 * records to `TaxBookPrint`, which handles pages, groups and totals and leaves the columns to
 * `TaxBookRows`. Each book has a one-line and a two-line form, and titles, document lines and sums
 * must keep to the same columns in each.
 */
#include "taxdocs/tax_book_print.h"

#include "common/core/month.h"
#include "common/printing/line_printer.h"
#include "platform/db/connection.h"
#include "platform/db/sql_text.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"
#include "taxdocs/column_title_row.h"
#include "taxdocs/document_sql.h"
#include "taxdocs/document_store.h"
#include "taxdocs/document_types.h"

#include <cmath>

namespace tesela::taxdocs {

namespace {

using common::ColumnAlignment;
using common::LinePrinter;

bool sales(const TaxBookRequest& request) {
    return request.book == TaxBook::Sales;
}

// NULL gives an empty text, as happens with the name when the register has no row for the Rut.
std::string textOf(const db::Value& value) {
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    return {};
}

// Accepts both numeric types the engine may return; NULL or a text counts as 0.
double numberOf(const db::Value& value) {
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    return 0;
}

std::string dayText(const std::optional<db::Date>& date) {
    return date ? std::to_string(date->day) : std::string();
}

bool subtractsInGrandTotals(const TaxBookRequest& request, const std::string& type) {
    return sales(request) ? isSalesCreditNote(type) : isPurchaseCreditNote(type);
}

// The group a document belongs to: sales by the first 8 characters of the type and the branch,
// purchases by the whole type.
std::string groupOf(const TaxBookRequest& request, const BookDocument& d) {
    return sales(request) ? salesBookGroupType(d.tipo) + "  " + d.branchName : d.tipo;
}

// Call start once, then document for each record in order, then finish. The printer and the
// request are held by reference and must outlive this object.
class TaxBookPrint {
public:
    TaxBookPrint(LinePrinter& printer, const TaxBookRequest& request)
        : printer_(printer), request_(request), rows_(printer, request) {}

    void start() {
        // The columns must exist before newPage, which prints their titles.
        rows_.defineColumns();
        printer_.openDocument();
        newPage();
    }

    void document(const BookDocument& d) {
        // Checked before the group heading, so a heading that starts a new group lands on the new
        // page together with its first document.
        if (printer_.y() > printer_.pageHeight() - printer_.bottomReserve())
            newPage();
        const std::string group = groupOf(request_, d);
        // Only the previous group is remembered: documents of one group that do not arrive
        // together would print as separate groups with separate totals.
        if (!group_ || *group_ != group) {
            if (group_)
                closeGroup();
            printer_.nextLine();
            printer_.boldOn();
            printer_.leftInColumn(1, group);
            printer_.boldOff();
            printer_.nextLine();
            // `group_` is what the next document is compared with; `groupType_` is only the label
            // of the total line.
            group_ = group;
            groupType_ = sales(request_) ? salesBookGroupType(d.tipo) + " " + d.branchName : d.tipo;
            groupSums_ = {};
        }
        rows_.document(d);
        groupSums_.add(d);
        // Group sums are added as they are, but credit notes subtract from the grand total. An
        // invoice of 1000 and a credit note of 200 give group totals of 1000 and 200, a grand
        // total of 800 and 2 documents.
        totals_.grand.add(d, subtractsInGrandTotals(request_, d.tipo) ? -1 : 1);
        ++totals_.documents;
    }

    TaxBookTotals finish() {
        // Nothing else closes the last group. Without documents there is no group to close, and
        // the listing ends with zero sums and a count of 0.
        if (group_)
            closeGroup();
        printer_.nextLine();
        printer_.boldOn();
        rows_.sums("TOTAL", totals_.grand);
        printer_.boldOff();
        printer_.nextLine();
        printer_.leftInColumn(1, "Cantidad de Documentos  =  " + std::to_string(totals_.documents));
        printer_.nextLine();
        return totals_;
    }

private:
    void newPage() {
        printer_.newPage();
        printer_.pageHeading();
        rows_.columnTitles();
    }

    // Prints the sums but does not clear them; document() does that when it opens the next group.
    void closeGroup() {
        printer_.boldOn();
        rows_.sums("TOTAL " + groupType_, groupSums_);
        printer_.boldOff();
        printer_.nextLine();
    }

    LinePrinter& printer_;
    const TaxBookRequest& request_;
    TaxBookRows rows_;
    std::optional<std::string> group_;
    std::string groupType_;
    BookSums groupSums_;
    TaxBookTotals totals_;
};

} // namespace

// The sign applies to all five amounts alike, so a subtracted document stays consistent across the
// columns.
void BookSums::add(const BookDocument& d, double sign) {
    neto += sign * d.neto;
    exento += sign * d.exento;
    iva += sign * d.iva;
    otherTax += sign * d.otherTax;
    total += sign * d.total;
}

std::string taxBookTitle(const TaxBookRequest& request) {
    if (sales(request))
        return request.centralized ? "LIBRO DE VENTAS" : "DOCUMENTOS DE VENTAS SIN CENTRALIZAR";
    return request.centralized ? "LIBRO DE COMPRAS" : "DOCUMENTOS DE COMPRAS SIN CENTRALIZAR";
}

std::string taxBookSubtitle(const TaxBookRequest& request) {
    return "Mes de " + std::string(common::monthName(request.month)) + " de " +
           std::to_string(request.year);
}

std::string taxBookAuditText(const TaxBookRequest& request) {
    std::string head;
    if (sales(request))
        head = request.centralized ? "Imprime  Libro de Ventas  "
                                   : "Imprime  Documentos de Ventas Sin Centralizar ";
    else
        head = request.centralized ? "Imprime  Libro de Compras  "
                                   : "Imprime  Documentos de Compras Sin Centralizar ";
    return head + std::string(common::monthName(request.month));
}

// The two queries return the same 13 columns in the same order, because the loop below reads them
// by position. A column added to one must be added to the other at the same place.
std::vector<BookDocument> readBookDocuments(store::TBD& bd, const TaxBookRequest& request) {
    db::Connection& c = documentsConnection(bd, request.book);
    const BookSql sql = bookSql(bd, request.book);
    std::vector<db::Value> params = {db::Value{static_cast<double>(request.year)},
                                     db::Value{static_cast<double>(request.month)}};
    std::string query;
    // The parentheses keep the OR inside the month condition; without them documents of other
    // months would be listed.
    const std::string selection = request.centralized
                                      ? " AND d.Procesado IS NOT NULL AND d.Procesado <> 0"
                                      : " AND (d.Procesado IS NULL OR d.Procesado <= 0)";
    if (sales(request)) {
        // The left joins keep a document whose customer or branch is not registered; it prints
        // with an empty name. The constant 0 stands where purchases have their correlative.
        query = "SELECT d.TipoDocumento, d.Documento, d.Rut, r.Nombre, d.Fecha, 0, b.Descripcion, "
                "d.Neto, d.Exento, d.ValorIva, d.imp1, d.Total, d.Procesado FROM " +
                sql.headers + " AS d LEFT JOIN " + sql.registers +
                " AS r ON r.Rut = d.Rut LEFT JOIN " +
                db::quoteIdentifier(bd.CCostos().tableName()) +
                " AS b ON b.CentroCosto = d.Vendedor WHERE d.AnoProceso = ? AND d.MesProceso = ?" +
                selection;
        // The branch's question mark comes last in the text, so its value is appended last.
        // Purchases have no such filter.
        if (request.branch) {
            query += " AND d.Vendedor = ?";
            params.emplace_back(*request.branch);
        }
        // Sorting by type and then by branch keeps the documents of a group together, as the
        // printing requires.
        query += " ORDER BY d.TipoDocumento, d.Vendedor, d.Documento";
    } else {
        // The empty text fills the branch name's place, and the other tax comes from `Impuestos`
        // where sales take `imp1`.
        query = "SELECT d.TipoDocumento, d.Documento, d.Rut, r.Nombre, d.Fecha, d.Correlativo, '', "
                "d.Neto, d.Exento, d.ValorIva, d.Impuestos, d.Total, d.Procesado FROM " +
                sql.headers + " AS d LEFT JOIN " + sql.registers +
                " AS r ON r.Rut = d.Rut WHERE d.AnoProceso = ? AND d.MesProceso = ?" + selection +
                " ORDER BY d.AnoProceso, d.MesProceso, d.TipoDocumento, d.Correlativo, d.Rut, "
                "d.Documento";
    }
    // Declared before the statement, so it is still open when the statement is destroyed.
    db::ReadTransaction snapshot(c);
    db::Statement st = c.prepare(query);
    st.bindAll(params);
    std::vector<BookDocument> documents;
    while (st.step()) {
        BookDocument d;
        d.tipo = textOf(st.column(0));
        d.numero = numberOf(st.column(1));
        d.rut = textOf(st.column(2));
        d.name = textOf(st.column(3));
        const std::string fecha = textOf(st.column(4));
        d.fecha = db::Date::fromIso(fecha);
        d.correlativo = numberOf(st.column(5));
        d.branchName = textOf(st.column(6));
        d.neto = numberOf(st.column(7));
        d.exento = numberOf(st.column(8));
        d.iva = numberOf(st.column(9));
        d.otherTax = numberOf(st.column(10));
        d.total = numberOf(st.column(11));
        d.procesado = numberOf(st.column(12));
        documents.push_back(std::move(d));
    }
    return documents;
}

TaxBookRows::TaxBookRows(LinePrinter& printer, const TaxBookRequest& request)
    : printer_(printer), request_(request) {}

void TaxBookRows::defineColumns() {
    if (sales())
        defineSalesColumns();
    else
        definePurchaseColumns();
}

void TaxBookRows::defineSalesColumns() {
    // Both forms use the same six columns, 20.5 wide in all. In the two-line form column 3 has no
    // title here because columnTitles prints "Cliente" on the second title line.
    const bool one = request_.oneLine;
    printer_.defineColumn(1, 2, one ? "Día - Núm." : "Número");
    printer_.defineColumn(2, 2, "Rut");
    printer_.defineColumn(3, 7.5, one ? "Cliente" : "");
    printer_.defineColumn(4, 3, "Afecto");
    printer_.defineColumn(5, 3, "I.V.A.");
    printer_.defineColumn(6, 3, "Total");
    for (int i : {4, 5, 6})
        printer_.setColumnAlignment(i, ColumnAlignment::Right);
}

void TaxBookRows::definePurchaseColumns() {
    if (request_.oneLine) {
        // Widths and titles are parallel arrays counted from 0 while columns count from 1, hence
        // the i - 1. The loop bound must match their length.
        const double widths[] = {2.2, 2, 7, 2, 2, 2, 2, 2};
        const char* titles[] = {"Día - Número", "Corr.", "  Proveedor", "Iesp.",
                                "Exento",       "Neto",  "I.V.A.",      "Total"};
        for (int i = 1; i <= 8; ++i)
            printer_.defineColumn(i, widths[i - 1], titles[i - 1]);
        for (int i : {2, 4, 5, 6, 7, 8})
            printer_.setColumnAlignment(i, ColumnAlignment::Right);
    } else {
        // Six columns are enough here because exempt amount and taxes go on the second line, under
        // the net amount and the I.V.A.
        const double widths[] = {2, 1, 8.5, 3, 3, 3};
        const char* titles[] = {"Número", "Corr.", "Rut", "Afecto", "I.V.A.", "Total"};
        for (int i = 1; i <= 6; ++i)
            printer_.defineColumn(i, widths[i - 1], titles[i - 1]);
        for (int i : {2, 4, 5, 6})
            printer_.setColumnAlignment(i, ColumnAlignment::Right);
    }
}

void TaxBookRows::columnTitles() {
    printer_.thickRule();
    printer_.boldOn();
    printer_.halfLine();
    printColumnTitleRow(printer_);
    printer_.nextLine();
    // The second title line describes the second line of each document, so its columns must match
    // those used in salesLine and purchaseLine.
    if (!request_.oneLine) {
        printer_.leftInColumn(1, "Fecha     ");
        if (sales()) {
            printer_.leftInColumn(3, "Cliente");
            printer_.rightInColumn(4, "Exento");
            if (request_.ilaOnSales)
                printer_.rightInColumn(5, "I.L.A.");
        } else {
            printer_.leftInColumn(3, "Proveedor");
            printer_.rightInColumn(4, "Exento");
            printer_.rightInColumn(5, "Impuestos");
        }
        printer_.nextLine();
    }
    printer_.thickRule();
    printer_.boldOff();
}

void TaxBookRows::document(const BookDocument& d) {
    if (sales())
        salesLine(d);
    else
        purchaseLine(d);
}

// The label goes in column 3, the widest one in every form. The line is left open, and the caller
// moves to the next one.
void TaxBookRows::sums(const std::string& label, const BookSums& s) {
    printer_.fittedInColumn(3, label);
    sumAmounts(s);
}

void TaxBookRows::sumAmounts(const BookSums& s) {
    // Only the one-line purchase form has a column for each amount. The one-line sales form falls
    // through to the two-line sums, so its totals show the exempt amount although its document
    // lines do not.
    if (!sales() && request_.oneLine) {
        printer_.amountInColumn(4, s.otherTax);
        printer_.amountInColumn(5, s.exento);
        printer_.amountInColumn(6, s.neto);
        printer_.amountInColumn(7, s.iva);
        printer_.amountInColumn(8, s.total);
        return;
    }
    printer_.amountInColumn(4, s.neto);
    printer_.amountInColumn(5, s.iva);
    printer_.amountInColumn(6, s.total);
    printer_.nextLine();
    printer_.amountInColumn(4, s.exento);
    if (!sales() || request_.ilaOnSales)
        printer_.amountInColumn(5, s.otherTax);
}

void TaxBookRows::salesLine(const BookDocument& d) {
    if (request_.oneLine) {
        // Only the day is printed, since the month is in the subtitle: number 1234 dated the 5th
        // starts with "5". A document without a date starts with the blank.
        printer_.fittedInColumn(1, dayText(d.fecha) + " " + numberText(d.numero));
        printer_.fittedInColumn(2, d.rut);
        printer_.fittedInColumn(3, d.name);
        printer_.amountInColumn(4, d.neto);
        printer_.amountInColumn(5, d.iva);
        printer_.amountInColumn(6, d.total);
        printer_.nextLine();
        return;
    }
    printer_.fittedInColumn(1, numberText(d.numero));
    printer_.fittedInColumn(2, d.rut);
    printer_.amountInColumn(4, d.neto);
    printer_.amountInColumn(5, d.iva);
    printer_.amountInColumn(6, d.total);
    printer_.nextLine();
    printer_.rightInColumn(1, dates_.of(d.fecha) + "  ");
    printer_.fittedInColumn(3, d.name);
    printer_.amountInColumn(4, d.exento);
    // Follows the same flag as the "I.L.A." title and the sums, so the amount never appears
    // without its heading.
    if (request_.ilaOnSales)
        printer_.amountInColumn(5, d.otherTax);
    printer_.nextLine();
    printer_.thinGrayRule();
    printer_.halfLine();
}

void TaxBookRows::purchaseLine(const BookDocument& d) {
    // The trailing blanks hold the right-aligned number away from the supplier column that
    // follows.
    const std::string correlative = numberText(d.correlativo) + "    ";
    if (request_.oneLine) {
        printer_.leftInColumn(1, dates_.of(d.fecha) + "  " + numberText(d.numero));
        printer_.rightInColumn(2, correlative);
        // The one-line form has no Rut column, so the Rut shares column 3 with the name.
        printer_.fittedInColumn(3, d.rut + "   " + d.name);
        printer_.amountInColumn(4, d.otherTax);
        printer_.amountInColumn(5, d.exento);
        printer_.amountInColumn(6, d.neto);
        printer_.amountInColumn(7, d.iva);
        printer_.amountInColumn(8, d.total);
        printer_.nextLine();
        return;
    }
    printer_.fittedInColumn(1, numberText(d.numero));
    printer_.rightInColumn(2, correlative);
    printer_.fittedInColumn(3, d.rut);
    printer_.amountInColumn(4, d.neto);
    printer_.amountInColumn(5, d.iva);
    printer_.amountInColumn(6, d.total);
    printer_.nextLine();
    printer_.rightInColumn(1, dates_.of(d.fecha) + "  ");
    printer_.fittedInColumn(3, d.name);
    printer_.amountInColumn(4, d.exento);
    printer_.amountInColumn(5, d.otherTax);
    printer_.nextLine();
    printer_.thinGrayRule();
    printer_.halfLine();
}

// A null `audit` prints without leaving an audit entry.
TaxBookTotals printTaxBook(common::LinePrinter& printer, const TaxBookRequest& request,
                           const std::vector<BookDocument>& documents, store::AuditLog* audit) {
    printer.setTitle(taxBookTitle(request));
    printer.setSubtitles(taxBookSubtitle(request));
    // The purchase book prints one point smaller, to fit its eight columns; the listing font
    // and blank paper come back however the print ends.
    struct Restore {
        LinePrinter& printer;
        // A copy made before the font changes, so the destructor restores the original values.
        common::PrinterSettings settings;
        ~Restore() {
            printer.setListingFont(settings.fontName, settings.fontSize);
            printer.setPaperMode(common::PaperMode::Blank);
        }
    } restore{printer, printer.settings()};
    // A listing font of 10 prints the purchase book at 9; the sales book keeps its size.
    if (!sales(request))
        printer.setListingFont(restore.settings.fontName, restore.settings.fontSize - 1);
    if (audit)
        audit->grababitacora(taxBookAuditText(request));
    // Declared after `restore`, so it is destroyed first: on an error the listing is dealt with
    // before font and paper are put back.
    common::ListingGuard guard(printer);
    TaxBookPrint book(printer, request);
    book.start();
    for (const BookDocument& d : documents)
        book.document(d);
    const TaxBookTotals totals = book.finish();
    printer.closeDocument();
    return totals;
}

} // namespace tesela::taxdocs
