#pragma once
// "Pago de Facturas": the payment of one sales invoice in up to five rows (cash, cheques,
// deposits, transfers), booked in one income voucher; the invoice is marked paid once what it
// has received reaches its total.

#include "platform/db/value.h"
#include "vouchers/voucher_posting.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tesela::common {
class CurrentUser;
}
namespace tesela::store {
class TBD;
struct SpecialAccounts;
} // namespace tesela::store

namespace tesela::payments {

inline constexpr const char* kInvoiceType = "FACTURA";
inline constexpr int kInvoicePaymentRows = 5;

struct SalesInvoice {
    std::string rut;
    double numero = 0;
    std::string nombre;
    db::Date fecha;
    double total = 0;
    double settled = 0; // credits on the customer for the invoice
    bool flaggedPaid = false;

    double saldo() const { return total - settled; }
};

// The invoice of type "FACTURA" with that number; nullopt when there is none.
std::optional<SalesInvoice> findSalesInvoice(store::TBD& bd, double numero);
// The nearest invoice after (or before) the number, for the arrow keys of the number field.
std::optional<SalesInvoice> neighbourSalesInvoice(store::TBD& bd, double numero, bool next);

// The row types: the company's list of payment document types, or the four usual means.
std::vector<std::string> invoicePaymentTypes(const std::vector<std::string>& companyTypes);

struct InvoicePaymentRow {
    std::string tipo;
    std::string cuenta;
    double numero = 0;
    double monto = 0;
};

struct InvoicePaymentRequest {
    double factura = 0;
    std::array<InvoicePaymentRow, kInvoicePaymentRows> rows;
    db::Date fecha; // the form's process date
    std::int64_t folio = 0;
};

struct InvoicePaymentOutcome {
    vouchers::PostOutcome posted;
    double saldo = 0; // what the invoice still owes
};

// "&ACEPTA": each row with an amount debits its account (a bank account with its "DEPOSITOS"
// row), one credit on the customers account carries the invoice's "FACTURA" row; the invoice
// gets sw1 = "S" when paid in full, empty otherwise, in the same store.
InvoicePaymentOutcome payInvoice(store::TBD& bd, const common::CurrentUser& user,
                                 const store::SpecialAccounts& accounts,
                                 const InvoicePaymentRequest& request);

} // namespace tesela::payments
