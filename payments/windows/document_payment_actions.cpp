/*
 * Runs the two payment buttons as a chain of refusals, questions and one posting call, all inside
 * runShowingErrors. A cancelled question leaves the chain early with nothing posted. The result
 * starts as false and turns true only after the posting call has returned, so callers can use it
 * to decide whether to refresh.
 */
#include "payments/windows/document_payment_actions.h"

#include "common/access/current_user.h"
#include "common/core/date_text.h"
#include "output/windows/file_dialogs.h"
#include "output/windows/string_grid_window.h"
#include "payments/payment_voucher.h"
#include "payments/windows/tformpidepago.h"
#include "platform/ui/message_boxes.h"
#include "store/parameters/company_parameters.h"
#include "vouchers/voucher_numbering.h"

namespace tesela::payments {

namespace {

// The warnings come before the confirmation. The number shown is the one in the outcome, not the
// one asked for, because posting may have renumbered the voucher.
void showStored(QWidget* parent, const vouchers::PostOutcome& posted, const std::string& tipo) {
    if (posted.renumbered)
        ui::showWarning(parent, QString::fromStdString(*posted.renumbered));
    if (posted.libraryWarning)
        ui::showWarning(parent, QString::fromStdString(*posted.libraryWarning));
    ui::showInformation(parent, QString::fromStdString("Comprobante " + tipo + " " +
                                                       std::to_string(posted.folio) + " grabado"));
}

} // namespace

bool runDocumentPayment(QWidget* parent, store::TBD& bd, const store::CompanyParameters& parameters,
                        const common::CurrentUser& user, const DocumentKey& key, PaymentMeans means,
                        double numero, const db::Date& fecha, const VoucherNumberAsker& askNumber) {
    bool stored = false;
    output::runShowingErrors(parent, [&] {
        // payDocument makes these checks again; making them here spares the user the number
        // question when the payment would be refused anyway.
        refuseTypist(user);
        user.requireRight(common::Right::Insert);
        requireUnpaid(readPayableDocument(bd, key));
        const std::string tipo = singlePaymentType(key.book);
        const auto folio = askNumber(
            parent, key.book == DocumentBook::Sales ? 0 : 1, vouchers::nextVoucherNumber(bd, tipo),
            {QStringLiteral("Pago Facturas"),
             QString::fromStdString("Fecha Comprobante : " + common::dateToText(fecha))});
        // Leaves only the lambda; the function then returns false.
        if (!folio)
            return;
        const auto posted =
            payDocument(bd, user, parameters.accounts, {key, means, numero, fecha, *folio});
        // Set before the messages, so a failure while showing them would not report a stored
        // voucher as missing.
        stored = true;
        showStored(parent, posted, tipo);
    });
    return stored;
}

// The returned function keeps a reference to bd, so bd must outlive it. Each call builds a new
// dialog that is gone once it has answered.
ReceiptVoucherAsker defaultReceiptVoucherAsker(store::TBD& bd) {
    return [&bd](QWidget* parent, std::int64_t proposed, const db::Date& fecha) {
        Tformpidepago dialog(bd, parent);
        return dialog.ask(proposed, fecha);
    };
}

bool runReceiptPayments(QWidget* parent, store::TBD& bd, const store::CompanyParameters& parameters,
                        const common::CurrentUser& user, const ReceiptVoucherAsker& ask) {
    bool stored = false;
    output::runShowingErrors(parent, [&] {
        refuseTypist(user);
        user.requireRight(common::Right::Insert);
        // The voucher is asked before the file, and payReceipts comes last: cancelling either
        // dialog, or a workbook that cannot be read, leaves nothing booked.
        const auto request =
            ask(parent, vouchers::nextVoucherNumber(bd, "I"), paymentVoucherDate(bd));
        if (!request)
            return;
        const auto file = output::chooseFile(parent, output::spreadsheetOpenRequest());
        if (!file)
            return;
        const auto receipts =
            receiptPayments(readReceiptWorkbook(std::filesystem::path(file->toStdString())));
        const auto posted =
            payReceipts(bd, user, parameters.accounts.customers, receipts, *request);
        stored = true;
        showStored(parent, posted, "I");
    });
    return stored;
}

} // namespace tesela::payments
