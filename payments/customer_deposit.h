#pragma once
// "Documentos de Ventas": the open documents on the customers account, the amount to deposit of
// each ("descuento2"), "&Sumar" over the ticked ones and "Deposita", which books the deposit in
// one income voucher, with a line "Diferencia depósito " on the account "1.1" when the amount
// deposited is not the selected sum.

#include "platform/db/value.h"
#include "vouchers/voucher_posting.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tesela::common {
class CurrentUser;
}
namespace tesela::store {
class TBD;
}

namespace tesela::payments {

inline constexpr const char* kDifferenceAccount = "1.1";
inline constexpr const char* kNegativeValue = "Valor negativo ";
inline constexpr const char* kNoRecords = "Sin registros ";
inline constexpr const char* kSelectOne = "Debe seleccionar al menos una factura";
inline constexpr const char* kAmountMissing = "Debe Ingresar monto a depositar";
inline constexpr const char* kNotSummed = "Debe seleccionar facturas y presionar botón Refresca";
inline constexpr const char* kDepositNumberMissing = "Ingrese número depósito ";

struct CustomerDocument {
    std::string cuenta;
    std::string rut;
    std::string tipoDocumento;
    double documento = 0;
    std::optional<db::Date> fecha;
    std::optional<db::Date> fechaVencimiento;
    std::string nombre; // empty when the auxiliary is not registered
    double total = 0;
    double totalPagado = 0;
    double descuento2 = 0;   // what is deposited for it
    bool ticked = false;     // the user's tick
    bool considerar = false; // "S": in the last "&Sumar"

    double open() const { return total - totalPagado; }
};

// The documents with a balance on the account, by customer, type and number; each with
// descuento2 = its balance.
std::vector<CustomerDocument> customerDocuments(store::TBD& bd, const std::string& cuenta);

// The amount typed for a document; kNegativeValue when below 0 (the amount is kept).
void setDepositAmount(CustomerDocument& document, double amount);

// "&Sumar": the ticked documents become the selection; returns their sum of descuento2.
// kNoRecords on an empty list, kSelectOne with nothing ticked.
double sumSelection(std::vector<CustomerDocument>& documents);

// "$    " + the amount in the display format.
std::string depositTotalCaption(double total);

struct DepositRequest {
    double monto = 0;             // the amount typed to deposit
    std::optional<double> summed; // the last "&Sumar" total; nullopt when none since
    std::string banco;            // the bank account's code
    std::string bancoNombre;      // as the drop-down shows it
    double numero = 0;            // the deposit number
    std::optional<db::Date> fecha;
    std::int64_t folio = 0;
};

// "Deposita" before any number is asked, in order: the amount, the selection summed, the bank,
// the deposit number and the date in the process year.
void checkDeposit(store::TBD& bd, const DepositRequest& request);

// The deposit voucher: the bank debit for the amount typed ("Deposito Ventas", with its
// "DEPOSITOS" analysis row), one credit per selected document for its descuento2 with its
// "CLIENTES" row, and the difference on "1.1" (which must exist and take lines); the documents
// it brings to 0 are marked paid with it. Needs the insert right and a free number.
vouchers::PostOutcome depositDocuments(store::TBD& bd, const common::CurrentUser& user,
                                       const std::vector<CustomerDocument>& documents,
                                       const DepositRequest& request);

} // namespace tesela::payments
