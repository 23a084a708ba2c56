#pragma once
// "Paga documento" and "Pago de Documentos": the open documents of one auxiliary on one account
// moved into a payment ("Tras&Lada"), the means of payment (up to five cheques, deposits or
// instalments) and "GENERA", which completes and stores the voucher. Collecting on an "ACTIVO"
// account makes an income voucher "I" with deposits; paying on a "PASIVO" account an expense
// voucher "E" with cheques.

#include "platform/db/value.h"
#include "vouchers/document_matching.h"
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
}

namespace tesela::payments {

inline constexpr const char* kPayableAccountsFilter =
    "tipoauxiliar = 'CLIENTES' or tipoauxiliar = 'PROVEEDORES' or tipoauxiliar = 'PERSONAL' or "
    "tipoauxiliar = 'HONORARIOS' or tipoauxiliar = 'OTROS' ";
inline constexpr const char* kTotalDiffers = "Total a pagar distinto a suma de documentos ";
inline constexpr const char* kBankMissing = "Ingrese banco ";
inline constexpr const char* kChequeNumberMissing = "Ingrese número cheque ";
inline constexpr int kPaymentRows = 5;

// Which way the account settles: collecting what is owed to the company ("ACTIVO") or paying
// what it owes ("PASIVO").
enum class PaymentSide { Collect, Pay };

// The side of an account by its `Equivalencia`; nullopt for any other account.
std::optional<PaymentSide> paymentSide(store::TBD& bd, const std::string& cuenta);
std::string voucherTypeOf(PaymentSide side);        // "I" or "E"
std::string voucherTypeCaptionOf(PaymentSide side); // "INGRESO" or "EGRESO"

// The grid's amount columns: "Debe", "Haber", "Saldo" for a collection, credit first for a
// payment.
struct GridAmounts {
    double first = 0;
    double second = 0;
    double saldo = 0;
};
GridAmounts gridAmounts(const vouchers::DocumentRow& row, PaymentSide side);

// "Tras&Lada": the working tables emptied, then one line and analysis row per marked document
// that cancel its balance (an overpaid one on the other side). Nothing is moved for an account
// that is neither "ACTIVO" nor "PASIVO". Returns the lines moved.
int moveToPayment(store::TBD& bd, const vouchers::TransferRequest& request,
                  const std::vector<vouchers::DocumentRow>& grid);

struct PaymentRow {
    double numero = 0;
    db::Date vencimiento;
    double monto = 0;
    std::string banco; // the bank account's code
};

struct PaymentPlan {
    std::array<PaymentRow, kPaymentRows> rows;
    double total = 0; // "A pagar"
    db::Date fechaPago;
};

// On opening: the payment date (today in the current month, else the last day of the process
// month), numbers and amounts 0, due dates today and 30, 60, 90, 120 days later.
PaymentPlan openPaymentPlan(store::TBD& bd);

// "Totaliza": what the moved documents settle, credits less debits for a collection and debits
// less credits for a payment.
double movedTotal(store::TBD& bd, PaymentSide side);

// n instalments (1..5) of the total; a total of 0 is first filled by "Totaliza".
void splitIntoInstalments(store::TBD& bd, PaymentSide side, PaymentPlan& plan, int count);

// Leaving the number of row k (0-based): the following rows take consecutive numbers.
void numberFollowingRows(PaymentPlan& plan, int row);
// A due date changed on row k: each following row falls 30 days after the one before.
void spaceFollowingDueDates(PaymentPlan& plan, int row);
// A bank chosen on row k: that row and every following row still without one.
void fillBankFrom(PaymentPlan& plan, int row, const std::string& banco);

// "GENERA" before any number is asked, in order: the total, the payment date in the process
// year, the first row's bank and number. UserError with the message.
void checkPayment(store::TBD& bd, PaymentSide side, const PaymentPlan& plan);

struct Payee {
    std::string cuenta;
    std::string tipoAuxiliar;
    std::string auxiliar;
    std::string nombre;
};

// "GENERA" with the confirmed number: the checks again, the number free ("Comprobante Ya
// existe"), the moved lines under the voucher's key, one bank line and analysis row per row with
// an amount, the voucher stored with "Pago " + the payee's name, and the sales and purchase
// documents it settles marked paid.
vouchers::PostOutcome generatePayment(store::TBD& bd, const common::CurrentUser& user,
                                      const Payee& payee, PaymentSide side, const PaymentPlan& plan,
                                      std::int64_t folio);

} // namespace tesela::payments
