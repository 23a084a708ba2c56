#pragma once
// The four due-date listings over the analysis lines: cheques issued and not yet due, cheques
// received and not yet deposited, documents to collect and documents to pay. They differ only
// in the accounts offered, the query, the rows kept, the order and the printed title; the rows
// of one account and a due-date range are read here, grouped by document (or by cheque).

#include "platform/db/value.h"

#include <optional>
#include <string>
#include <vector>

namespace tesela::store {
class TBD;
}

namespace tesela::payments {

enum class DueDateListing { ChequesToPay, ChequesOnHand, DocumentsToCollect, DocumentsToPay };

struct DueDateListingKind {
    DueDateListing listing;
    const char* caption;      // of the window
    const char* printedTitle; // of the listing
    bool cheques;             // grouped by cheque number, else by auxiliary and document
    const char* movement;     // TipoReferencia of the cheque lists
    bool creditMinusDebit;    // documents to pay
    bool keepZero;            // "Cheques por Vencer" lists groups whose sum is 0
    bool doubleClickOpensVoucher;
};

const DueDateListingKind& dueDateListingKind(DueDateListing listing);

// An account offered by the listing's account list.
struct ListingAccount {
    std::string cuenta;
    std::string descripcion;
};

// The accounts of the process year's chart that the listing offers, in code order.
std::vector<ListingAccount> dueDateAccounts(store::TBD& bd, DueDateListing listing);

struct DueDateRow {
    std::string cuenta;
    std::string auxiliar;                     // document lists
    std::string tipoReferencia;               // document lists
    double referencia = 0;                    // cheque or document number
    std::string descripcion;                  // cheque lists: the lines' description
    std::string nombre;                       // document lists: the auxiliary's name
    std::optional<db::Date> fechaReferencia;  // issue: the earliest of the group
    std::optional<db::Date> fechaVencimiento; // due: the earliest of the group
    std::optional<db::Date> fecha;            // voucher date, type and number: the least
    std::string tipo;
    double folio = 0;
    double monto = 0;
};

// Columns a listing can be ordered by (a click on the grid's column title).
enum class DueDateOrder {
    Listing,
    Cuenta,
    Auxiliar,
    TipoReferencia,
    Referencia,
    Descripcion,
    Nombre,
    FechaReferencia,
    FechaVencimiento,
    Fecha,
    Tipo,
    Folio,
    Monto
};

// The groups of `cuenta` whose due date lies from `from` to `to`, in the listing's order (due
// date, then auxiliary for the document lists) or in `order`, ties kept in the listing's order.
std::vector<DueDateRow> readDueDateRows(store::TBD& bd, DueDateListing listing,
                                        const std::string& cuenta, const db::Date& from,
                                        const db::Date& to,
                                        DueDateOrder order = DueDateOrder::Listing);

} // namespace tesela::payments
