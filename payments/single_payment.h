#pragma once
// "Pago" on the document page of the sales and purchase windows: that one document settled at
// once, in cash, by transfer, or by deposit (sales) or cheque (purchases).

#include "platform/db/value.h"
#include "vouchers/voucher_posting.h"

#include <cstdint>
#include <string>

namespace tesela::common {
class CurrentUser;
}
namespace tesela::store {
class TBD;
struct SpecialAccounts;
} // namespace tesela::store

namespace tesela::payments {

enum class DocumentBook { Sales, Purchases };
enum class PaymentMeans { Cash, Transfer, DepositOrCheque };

struct DocumentKey {
    DocumentBook book = DocumentBook::Sales;
    std::string rut;
    std::string tipoDocumento;
    double documento = 0;
};

// A sales or purchase document as its payment sees it.
struct PayableDocument {
    DocumentKey key;
    std::string nombre;
    db::Date fecha;
    double total = 0;
    bool flaggedPaid = false; // sw1 = "S" (sales), Enviado > 0 (purchases)
    double settled = 0;       // credits on the customer, debits on the supplier, for the document

    double rest() const { return total - settled; }
};

// The document by its key; UserError "Documento no existe" when it is not stored.
PayableDocument readPayableDocument(store::TBD& bd, const DocumentKey& key);

// "Factura Pagada " when the document is flagged paid or its settling lines reach its total.
void requireUnpaid(const PayableDocument& document);

// The means' captions, in the payment panel's order.
std::string meansCaption(DocumentBook book, PaymentMeans means);

struct SinglePaymentRequest {
    DocumentKey key;
    PaymentMeans means = PaymentMeans::Cash;
    double numero = 0; // the number typed in the payment panel
    db::Date fecha;    // the deposit or cheque date: the voucher's date
    std::int64_t folio = 0;
};

// The voucher type of the book's payments ("I" sales, "E" purchases).
std::string singlePaymentType(DocumentBook book);

// Settles the document: refused to typists and when paid; the cash ("CAJA") or bank ("BANCO")
// account of the parameters must be in the chart ("Cuenta Banco o Caja :" + account + "  NO
// DEFINIDA "); the number must be free. The cash or bank line (with its bank analysis row unless
// cash) and the document's line on the customers or suppliers account for what is still open,
// stored as "Pago " + type + number + " " + name, the document marked paid with it.
vouchers::PostOutcome payDocument(store::TBD& bd, const common::CurrentUser& user,
                                  const store::SpecialAccounts& accounts,
                                  const SinglePaymentRequest& request);

} // namespace tesela::payments
