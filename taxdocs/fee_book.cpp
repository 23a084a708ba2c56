/*
 * Reads one month's fee receipts with a single query and prints them as a list grouped by type.
 * readFeeBookLines gives the rows sorted by type, and printFeeBook hands them one by one to
 * FeeBookPrint, which starts a new group when the type changes and keeps the running sums. The
 * sort is what makes the groups whole: rows out of order would give one type several headings and
 * subtotals. FeeBookRows draws the columns, while the printer carries the page position between
 * the two.
 */
#include "taxdocs/fee_book.h"

#include "common/core/month.h"
#include "common/printing/line_printer.h"
#include "platform/db/connection.h"
#include "store/audit/audit_log.h"
#include "taxdocs/document_store.h"
#include "taxdocs/fee_book_rows.h"
#include "taxdocs/fee_store.h"

namespace tesela::taxdocs {

namespace {

using common::LinePrinter;

// A NULL or a value that is not text gives an empty string, so a receipt without a registered name
// or cost centre still prints.
std::string textOf(const db::Value& value) {
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    return {};
}

// Accepts both numeric forms the database may return; NULL and text count as 0.
double numberOf(const db::Value& value) {
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    return 0;
}

// Draws one listing: start once, then receipt for each line, then finish once. type_ stays empty
// until the first receipt, which tells "no group open yet" apart from a group whose type is an
// empty text.
class FeeBookPrint {
public:
    FeeBookPrint(LinePrinter& printer, const FeeBookRequest& request)
        : printer_(printer), rows_(printer, request.rateText) {}

    void start() {
        rows_.defineColumns();
        printer_.openDocument();
        newPage();
    }

    void receipt(const FeeBookLine& line) {
        // The break is tested once per receipt, before a subtotal, heading or row is drawn, so the
        // bottom reserve has to hold whatever follows for this receipt.
        if (printer_.y() > printer_.pageHeight() - printer_.bottomReserve())
            newPage();
        if (!type_ || *type_ != line.tipo) {
            // The subtotal closes the previous group, so it must run while type_ and typeSums_
            // still hold that group's values.
            if (type_)
                subtotal();
            printer_.boldOn();
            printer_.leftInColumn(1, line.tipo);
            printer_.boldOff();
            printer_.nextLine();
            type_ = line.tipo;
            typeSums_ = {};
        }
        rows_.receipt(line);
        // Receipts of 100 000 / 10 750 / 89 250 and 50 000 / 5 375 / 44 625 in one type give the
        // subtotal 150 000 / 16 125 / 133 875; the grand sums go on across types.
        typeSums_.add(line);
        totals_.grand.add(line);
        ++totals_.receipts;
    }

    FeeBookTotals finish() {
        // Closes the last group, which no later type change would do. Without receipts there is no
        // subtotal, and the total line prints zeros with a count of 0.
        if (type_)
            subtotal();
        printer_.thinGrayRule();
        printer_.halfLine();
        printer_.boldOn();
        printer_.fittedInColumn(3, "TOTAL ");
        rows_.amounts(totals_.grand.neto, totals_.grand.valorIva, totals_.grand.total);
        printer_.boldOff();
        printer_.nextLine();
        printer_.leftInColumn(1, "Cantidad de Documentos  =  " + std::to_string(totals_.receipts));
        printer_.nextLine();
        return totals_;
    }

private:
    void newPage() {
        printer_.newPage();
        printer_.pageHeading();
        rows_.columnTitles();
        printer_.halfLine();
    }

    void subtotal() {
        printer_.boldOn();
        printer_.fittedInColumn(3, "Subtotal " + *type_);
        rows_.amounts(typeSums_.neto, typeSums_.valorIva, typeSums_.total);
        printer_.boldOff();
        printer_.nextLine();
        printer_.halfLine();
    }

    LinePrinter& printer_;
    FeeBookRows rows_;
    std::optional<std::string> type_;
    FeeBookSums typeSums_;
    FeeBookTotals totals_;
};

} // namespace

void FeeBookSums::add(const FeeBookLine& line) {
    neto += line.neto;
    valorIva += line.valorIva;
    total += line.total;
}

std::string feeBookTitle(const FeeBookRequest& request) {
    return request.centralized ? "LIBRO DE HONORARIOS" : "BOLETAS DE HONORARIOS SIN CENTRALIZAR";
}

std::string feeBookAuditText(const FeeBookRequest& request) {
    return std::string(request.centralized ? "Imprime  Libro de Honorarios  "
                                           : "Imprime  Documentos de Honorarios Sin Centralizar ") +
           std::string(common::monthName(request.month));
}

std::vector<FeeBookLine> readFeeBookLines(store::TBD& bd, const FeeBookRequest& request) {
    db::Connection& c = feeConnection(bd);
    const FeeSql sql = feeSql(bd);
    // NULL is tested by name because a SQL comparison with NULL is never true; a receipt with NULL
    // there belongs to the list not yet centralized.
    const std::string selection = request.centralized
                                      ? " AND b.Procesado IS NOT NULL AND b.Procesado <> 0"
                                      : " AND (b.Procesado IS NULL OR b.Procesado <= 0)";
    // The subquery takes the cost centre of the line with the lowest Corr. The left join keeps
    // receipts whose RUT is not registered. The loop below reads columns by position, so the
    // select list and the indexes must change together.
    const std::string query =
        "SELECT b.tipodocumento, b.Documento, b.Correlativo, b.Rut, h.Nombre, b.Fecha, "
        "(SELECT i.CentroCosto FROM " +
        sql.items +
        " AS i WHERE i.tipodocumento = b.tipodocumento AND i.Rut = b.Rut AND i.Documento = "
        "b.Documento ORDER BY i.Corr LIMIT 1), b.Neto, b.ValorIva, b.Total FROM " +
        sql.headers + " AS b LEFT JOIN " + sql.earners +
        " AS h ON h.Rut = b.Rut WHERE b.AnoProceso = ? AND b.MesProceso = ?" + selection +
        " ORDER BY b.tipodocumento, b.Correlativo, b.Rut, b.Documento";
    // Declared before the statement, so the statement is destroyed first and the read transaction
    // ends last.
    db::ReadTransaction snapshot(c);
    db::Statement st = c.prepare(query);
    st.bindAll({db::Value{static_cast<double>(request.year)},
                db::Value{static_cast<double>(request.month)}});
    std::vector<FeeBookLine> lines;
    while (st.step()) {
        FeeBookLine line;
        line.tipo = textOf(st.column(0));
        line.documento = numberOf(st.column(1));
        line.correlativo = numberOf(st.column(2));
        line.rut = textOf(st.column(3));
        line.nombre = textOf(st.column(4));
        line.fecha = db::Date::fromIso(textOf(st.column(5)));
        line.centroCosto = textOf(st.column(6));
        line.neto = numberOf(st.column(7));
        line.valorIva = numberOf(st.column(8));
        line.total = numberOf(st.column(9));
        lines.push_back(std::move(line));
    }
    return lines;
}

// The caller passes lines already sorted by type. The returned totals are those printed at the
// foot.
FeeBookTotals printFeeBook(common::LinePrinter& printer, const FeeBookRequest& request,
                           const std::vector<FeeBookLine>& lines, store::AuditLog* audit) {
    // A listing of its own: page count, columns and font start afresh.
    printer.beginListing(feeBookTitle(request));
    printer.setSubtitles("Mes de " + std::string(common::monthName(request.month)) + " de " +
                         std::to_string(request.year));
    // The destructor puts the paper mode back to Blank on normal return and on an exception alike.
    // It is declared before the listing guard, so it runs after the guard's destructor.
    struct Restore {
        LinePrinter& printer;
        ~Restore() { printer.setPaperMode(common::PaperMode::Blank); }
    } restore{printer};
    // The entry is written before the document opens: if it throws, nothing is printed, but a
    // later printing failure does not by itself take it back.
    if (audit)
        audit->grababitacora(feeBookAuditText(request));
    common::ListingGuard guard(printer);
    FeeBookPrint book(printer, request);
    book.start();
    for (const FeeBookLine& line : lines)
        book.receipt(line);
    const FeeBookTotals totals = book.finish();
    printer.closeDocument();
    return totals;
}

} // namespace tesela::taxdocs
