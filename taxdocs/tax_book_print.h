#pragma once
// The monthly tax books: "LIBRO DE VENTAS" and "LIBRO DE COMPRAS" (centralized documents) and
// their lists of documents not yet centralized, in one or two lines per document, by groups
// of document type (sales also by branch), with group totals, grand totals where credit notes
// subtract, and the count of documents.

#include "ledgers/date_texts.h"
#include "platform/db/value.h"
#include "taxdocs/tax_book.h"

#include <optional>
#include <string>
#include <vector>

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class AuditLog;
class TBD;
} // namespace tesela::store

namespace tesela::taxdocs {

struct TaxBookRequest {
    TaxBook book = TaxBook::Sales;
    bool centralized = true; // the book; false: the documents not yet centralized
    bool oneLine = false;    // "En una línea"
    int year = 0;
    int month = 0;
    std::optional<std::string> branch; // sales: the branch filter of "&Sucursal"
    bool ilaOnSales = false;           // sales: the I.L.A. column
};

// One document as the book prints it.
struct BookDocument {
    std::string tipo;
    double numero = 0;
    std::string rut;
    std::string name; // customer's or supplier's Nombre
    std::optional<db::Date> fecha;
    double correlativo = 0; // purchases
    std::string branchName; // sales: the branch's description
    double neto = 0;
    double exento = 0;
    double iva = 0;
    double otherTax = 0; // sales: I.L.A.; purchases: other taxes
    double total = 0;
    double procesado = 0;
};

struct BookSums {
    double neto = 0;
    double exento = 0;
    double iva = 0;
    double otherTax = 0;
    double total = 0;

    void add(const BookDocument& d, double sign = 1);
};

struct TaxBookTotals {
    BookSums grand;
    int documents = 0;
};

std::string taxBookTitle(const TaxBookRequest& request);
// "Mes de Marzo de 2024".
std::string taxBookSubtitle(const TaxBookRequest& request);
// "Imprime  Libro de Ventas  Marzo" and the like.
std::string taxBookAuditText(const TaxBookRequest& request);

// The documents of the request's month in the book's order (sales by type, branch and number;
// purchases by the index "Mes": type and correlative), centralized or not as asked.
std::vector<BookDocument> readBookDocuments(store::TBD& bd, const TaxBookRequest& request);

// Prints the documents as one job of `printer`, whose title and paper mode the caller set up
// with taxBookTitle() and the paper question; writes the audit entry when `audit` is given.
TaxBookTotals printTaxBook(common::LinePrinter& printer, const TaxBookRequest& request,
                           const std::vector<BookDocument>& documents, store::AuditLog* audit);

// The rows of the book above, for the books that print the same documents over another span
// (the annual books): the columns, their titles (the second line too), one document's lines and
// total lines (the label in column 3). One instance draws a whole print, so what it makes once,
// as the texts of the dates, serves every row.
class TaxBookRows {
public:
    TaxBookRows(common::LinePrinter& printer, const TaxBookRequest& request);

    void defineColumns();
    // The column titles, bold between two rules; the second line of the two-line mode.
    void columnTitles();
    void document(const BookDocument& document);
    void sums(const std::string& label, const BookSums& sums);
    // The amounts of a total line, whose label the caller placed.
    void sumAmounts(const BookSums& sums);

private:
    bool sales() const { return request_.book == TaxBook::Sales; }
    void defineSalesColumns();
    void definePurchaseColumns();
    void salesLine(const BookDocument& d);
    void purchaseLine(const BookDocument& d);

    common::LinePrinter& printer_;
    TaxBookRequest request_;
    ledgers::DateTexts dates_;
};

} // namespace tesela::taxdocs
