#pragma once
// The annual tax books: the sales, purchase and fee-receipt books of a span of months of the
// process year, month after month, with totals per document type (sales and purchases), per
// month ("TOTAL MES") and for the span ("TOTAL"). Documents belong to the tax period they were
// processed in (`AnoProceso`, `MesProceso`), as in the monthly books, whatever their date, and
// every document prints, centralized or not. Sales and purchase documents are drawn with the
// monthly books' own row code.

#include "common/export/string_grid_export.h"
#include "taxdocs/tax_book_print.h"

#include <string>
#include <vector>

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
}

namespace tesela::taxdocs {

enum class AnnualBook { Sales, Purchases, Fees };

struct AnnualBookRequest {
    AnnualBook book = AnnualBook::Sales;
    int year = 0;
    int fromMonth = 1; // the months of "&Desde" and "&Hasta"
    int toMonth = 12;
    bool oneLine = false;                  // "En una línea" (sales and purchases)
    std::string withholdingText = "10,75"; // fees: the rate in the column title "% 10,75"
};

// One document of the span with the tax period it belongs to.
struct AnnualDocument {
    taxdocs::BookDocument document;
    int month = 0;          // MesProceso
    std::string costCentre; // fees: the cost centre of the receipt's first item line
};

// The caption of the book choice, the name the exports propose and the printed title.
std::string annualBookName(AnnualBook book);  // "Libro de Ventas", ...
std::string annualBookTitle(AnnualBook book); // "LIBRO DE VENTAS", ...

// The documents of the span in the order of the book's monthly index: sales by period, type
// and number; purchases by period, type and correlative; fee receipts by period and
// correlative.
std::vector<AnnualDocument> readAnnualDocuments(store::TBD& bd, const AnnualBookRequest& request);

// The sums a printed book ends with.
struct AnnualBookTotals {
    std::vector<std::pair<int, taxdocs::BookSums>> months; // every "TOTAL MES", in order
    taxdocs::BookSums span;                                // "TOTAL"
    int documents = 0;
};

// Prints the book as one job; the caller has asked for the paper.
AnnualBookTotals printAnnualBook(common::LinePrinter& printer, const AnnualBookRequest& request,
                                 const std::vector<AnnualDocument>& documents);

// The window's grid of the book: the book's columns, one row a document; row 0 the headings.
common::StringGrid annualBookGrid(store::TBD& bd, const AnnualBookRequest& request);
std::vector<std::string> annualBookGridKinds(AnnualBook book);

} // namespace tesela::taxdocs
