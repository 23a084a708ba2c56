#pragma once
// What the buttons of the sales and purchase windows call: "Pago" settles the document on
// screen, "Pago Boletas" books receipt payments read from a workbook. Each refuses typists,
// asks the voucher's number, shows its errors and its result, and says whether a voucher was
// stored.

#include "payments/receipt_payment.h"
#include "payments/single_payment.h"
#include "payments/windows/payment_widgets.h"

#include <functional>
#include <optional>

class QWidget;

namespace tesela::common {
class CurrentUser;
}
namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::payments {

// "Pago": "Factura Pagada " when the document is paid; otherwise the number of the "I" (sales)
// or "E" (purchases) voucher is asked with the title "Pago Facturas" and "Fecha Comprobante : " +
// the date of the payment panel, and the document is settled by `means`, with the panel's
// number and date.
bool runDocumentPayment(QWidget* parent, store::TBD& bd, const store::CompanyParameters& parameters,
                        const common::CurrentUser& user, const DocumentKey& key, PaymentMeans means,
                        double numero, const db::Date& fecha,
                        const VoucherNumberAsker& askNumber = defaultVoucherNumberAsker());

// "Especifica Comprobante" (Tformpidepago) by default; a test answers it.
using ReceiptVoucherAsker = std::function<std::optional<ReceiptVoucherRequest>(
    QWidget* parent, std::int64_t proposed, const db::Date& fecha)>;
ReceiptVoucherAsker defaultReceiptVoucherAsker(store::TBD& bd);

// "Pago Boletas": the voucher asked, the workbook chosen in the open dialog, its rows booked.
bool runReceiptPayments(QWidget* parent, store::TBD& bd, const store::CompanyParameters& parameters,
                        const common::CurrentUser& user, const ReceiptVoucherAsker& ask);

} // namespace tesela::payments
