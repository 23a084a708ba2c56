#pragma once
// Stored sales and purchase documents: read one whole, store one whole (header, items and the
// audit entry in one transaction at "&Acepta"), delete one, and the duplicate-number look-up.
// Each operation checks the user's right and refuses a centralized document itself, whatever
// the window's buttons allow.

#include "taxdocs/tax_document.h"

#include <optional>
#include <string>
#include <vector>

namespace tesela::common {
class CurrentUser;
}
namespace tesela::db {
class Connection;
}
namespace tesela::store {
class TBD;
}

namespace tesela::taxdocs {

// The period of a stored document with the key.
struct StoredPeriod {
    int year = 0;
    int month = 0;
};

// The stored document with the key, header and items; nullopt when there is none.
std::optional<TaxDocument> loadDocument(store::TBD& bd, TaxBook book, const DocumentKey& key);

// Where a document with this key is already stored (by the header's key: sales by type and
// number, purchases also by RUT).
std::optional<StoredPeriod> findStoredDocument(store::TBD& bd, TaxBook book,
                                               const DocumentKey& key);
// " Documento de Ventas YA existe. Mes : 2024/Marzo" (Compras for purchases).
std::string duplicateMessage(TaxBook book, const StoredPeriod& period);
// "Documento de Ventas YA Centralizado" / "Documento de Compra YA Centralizado".
std::string centralizedMessage(TaxBook book);

enum class StoreMode { New, Modify };

struct StoreOptions {
    StoreMode mode = StoreMode::New;
    // Purchases: the correlative proposed at "&Ingresa". A document that still carries it gets
    // the next free one again inside the transaction, so two entries of the month never share
    // it; a correlative the user changed with the spin button is kept.
    std::optional<double> proposedCorrelative;
};

struct StoreOutcome {
    TaxDocument stored; // as written: items cleaned, correlative final
    std::string auditText;
};

// "&Acepta": the acceptance checks, the items checked against the registers (account, cost
// centre, expense item, auxiliary) and cleaned of a cost centre or expense item their account
// does not ask for, then header, items and audit entry in one transaction. New documents need
// the insert right and a free key; modified ones the modify right, a stored document and one
// not yet centralized.
StoreOutcome storeDocument(store::TBD& bd, const common::CurrentUser& user, TaxDocument document,
                           const StoreOptions& options);

// The items as they are stored: blank rows dropped, a cost centre or expense item the account
// does not ask for emptied, then the register rules of each item (account, and as the account
// asks cost centre, expense item and auxiliary) with their messages.
std::vector<DocumentItem> checkedItems(store::TBD& bd, TaxBook book,
                                       std::vector<DocumentItem> items);

// "&Elimina": items, audit entry and header in one transaction; needs the delete right and a
// document not yet centralized.
void deleteDocument(store::TBD& bd, const common::CurrentUser& user, TaxBook book,
                    const DocumentKey& key);

// The audit texts: "Ingresa  VENTAS " + RUT + " " + type + " " + number and the like.
std::string auditTextOf(TaxBook book, StoreMode mode, const TaxDocument& document);
std::string deletionAuditText(TaxBook book, const DocumentKey& key, const std::string& rut);

// Header and items written as they are, inside the caller's transaction on
// documentsConnection(): for the imports, which check each document themselves.
void insertDocument(store::TBD& bd, const TaxDocument& document);

// A whole number as the program writes document numbers ("1234").
std::string numberText(double number);

// The connection of the company folder, which holds the documents, the registers and the audit
// log; the caller's transactions span all of them.
db::Connection& documentsConnection(store::TBD& bd, TaxBook book);

// After a stored change: the module's datasets over the book's tables read it again.
void refreshBookDatasets(store::TBD& bd, TaxBook book);

} // namespace tesela::taxdocs
