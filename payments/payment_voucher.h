#pragma once
// What every payment and collection has in common: the voucher it writes, line by line, into the
// working tables; its date; its number, which must be free; and its store, after which the
// documents it settles are marked paid. Amounts are numbers from the query to the lines.

#include "platform/db/value.h"
#include "vouchers/voucher_posting.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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

namespace tesela::payments {

inline constexpr const char* kVoucherExists = "Comprobante Ya existe";
inline constexpr const char* kVoucherDuplicate = "Comprobante Duplicado";
inline constexpr const char* kNotProcessYear = "No corresponde Año Proceso Contable ";
inline constexpr const char* kInvoicePaid = "Factura Pagada ";
inline constexpr std::string_view kBankAuxiliary = "BANCO";

// The analysis row of a payment line.
struct PaymentAnalysis {
    std::string tipoAuxiliar;
    std::string auxiliar;
    std::string descripcion;
    std::string tipoReferencia;
    double referencia = 0;
    std::optional<db::Date> fechaReferencia; // nullopt: the voucher date
    std::optional<db::Date> fechaVencimiento;
};

struct PaymentLine {
    std::string cuenta;
    std::string descripcion;
    std::string documento;
    double debe = 0;
    double haber = 0;
    std::optional<PaymentAnalysis> analysis;
};

// A bank line's analysis: auxiliary "BANCO", the means and its number.
PaymentAnalysis bankAnalysis(std::string_view movement, double number, std::string descripcion,
                             std::optional<db::Date> dueDate = std::nullopt);

// A document or cheque number as a line's `Documento`: "1234".
std::string numberText(double number);

// The date of a generated voucher: today when the process month is the current month, else the
// last day of the process month.
db::Date paymentVoucherDate(store::TBD& bd);

// True when the date lies in the process year.
bool inProcessYear(store::TBD& bd, const db::Date& date);

// A total split into n instalments: each of the first n - 1 is total / n rounded half to even,
// the last takes the rest. 100 000 in three: 33 333, 33 333, 33 334.
std::vector<double> instalments(double total, int count);

// "Pago" and "Pago Boletas" are not for typists.
void refuseTypist(const common::CurrentUser& user);

// UserError kVoucherExists when the number is taken in the type's scope.
void requireFreeNumber(store::TBD& bd, std::string_view tipo, std::int64_t folio,
                       const db::Date& fecha);

// Starts the working voucher (the working tables emptied) under its final key.
void startPaymentVoucher(store::TBD& bd, std::string_view tipo, std::int64_t folio,
                         const db::Date& fecha, const std::string& glosa);

// Appends a line (and its analysis row, dated with the voucher's date where none is given) to
// the working voucher.
void appendPaymentLine(store::TBD& bd, const PaymentLine& line);

// Marks written once the voucher is stored (a sales document paid, a purchase sent).
using PaidMarks = std::function<void(db::Connection& company)>;

// Stores the working voucher as a new voucher (insert right checked; a number taken meanwhile
// gives kVoucherDuplicate, nothing stored) and writes the marks in the same transaction: when
// they fail, neither stays.
vouchers::PostOutcome storePaymentVoucher(store::TBD& bd, const common::CurrentUser& user,
                                          const PaidMarks& marks = {});

// Sales documents (FacVentas) get sw1 = "S", purchases (facCompras) Enviado = 1.
void markSalesDocumentPaid(db::Connection& company, store::TBD& bd, std::string_view rut,
                           std::string_view tipo, double numero);
void markPurchaseDocumentPaid(db::Connection& company, store::TBD& bd, std::string_view rut,
                              std::string_view tipo, double numero);

} // namespace tesela::payments
