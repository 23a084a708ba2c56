#pragma once
// The open documents of one auxiliary on one account, as the analysis entry lists them, and
// "Tras&Lada", which turns marked documents into the voucher lines that settle them.
//
// A document is the run of analysis rows of `Analisis` sharing account, auxiliary type,
// auxiliary, document type and number (index `analisis`); its balance is ΣDebe − ΣHaber.

#include "platform/db/value.h"

#include <optional>
#include <string>
#include <vector>

namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

struct DocumentQuery {
    std::string cuenta;
    std::string tipoAuxiliar;
    std::string auxiliar;
    // "Muestra Documentos Pagados": settled documents are listed too.
    bool showPaid = false;
    // "Sólo " + date: only documents falling due that day.
    std::optional<db::Date> dueOn;
};

struct DocumentRow {
    std::string tipoReferencia;
    double referencia = 0;
    std::optional<db::Date> fecha;            // the voucher date of its first row
    std::optional<db::Date> fechaVencimiento; // the due date of its first row
    double debe = 0;
    double haber = 0;
    bool marked = false; // "M" shows "X"

    double saldo() const { return debe - haber; }
};

// The document grid, in the order of the index `analisis` (document type, then number).
std::vector<DocumentRow> documentGrid(store::TBD& bd, const DocumentQuery& query);

// The voucher line's `Documento` for a document: the first two characters of the type, a
// blank and the number ("FA 120").
std::string documentReference(std::string_view tipoReferencia, double referencia);

// "Tras&Lada": for each marked document with a balance, in grid order, one working line on the
// query's account (Haber = a positive balance, Debe = a negative one's opposite) with its
// complete analysis row. `auxiliaryName` becomes the lines' description; for CONTROL and
// ACTIVOFIJO `costCentre` goes to TipoMoneda and `secondRut` to the analysis Descripcion.
// The line the grid is inserting (if any) is replaced by the first document's line, which takes
// its number. One transaction on the working tables. Returns the number of lines added.
struct TransferRequest {
    DocumentQuery query;
    std::string auxiliaryName;
    std::string costCentre;
    std::string secondRut;
};
int transferDocuments(store::TBD& bd, const TransferRequest& request,
                      const std::vector<DocumentRow>& grid);

} // namespace tesela::vouchers
