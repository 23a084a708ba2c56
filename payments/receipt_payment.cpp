// "Pago Boletas". The sheet is read whole and checked before anything is written, so a bad row
// leaves the working tables and the books as they were.
#include "payments/receipt_payment.h"

#include "common/access/current_user.h"
#include "common/core/date_text.h"
#include "common/core/rounding.h"
#include "common/core/user_error.h"
#include "payments/payment_voucher.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/spreadsheet_reader.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"

#include <cmath>
#include <variant>

namespace tesela::payments {

using store::TBD;

namespace {

// A numeric cell is taken as it is. In text, spaces and dots are dropped as thousands separators
// and the comma becomes the decimal point: "1.234,5" gives 1234.5, and "12.50" gives 1250.
std::optional<double> numberIn(const sheet::SheetCell& cell) {
    if (const auto* number = std::get_if<double>(&cell))
        return *number;
    if (const auto* text = std::get_if<std::string>(&cell)) {
        std::string digits;
        for (char c : *text)
            if (c != ' ' && c != '.')
                digits += c == ',' ? '.' : c;
        if (digits.empty())
            return std::nullopt;
        std::size_t used = 0;
        try {
            const double value = std::stod(digits, &used);
            // stod stops at the first character it can't use, so the length test refuses "12abc"
            // and "1,2,3"; the finite test refuses "inf" and "nan". Its exceptions for no number
            // or one out of range end as nullopt too.
            if (used == digits.size() && std::isfinite(value))
                return value;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<ReceiptPayment> receiptPayments(const sheet::SheetData& sheet) {
    std::vector<ReceiptPayment> receipts;
    // Row 0 is the heading. The first blank receipt number ends the list, so rows below a gap are
    // not read.
    for (int row = 1; row < sheet.rowCount(); ++row) {
        const sheet::SheetCell& number = sheet.cell(row, 0);
        if (sheet::isEmpty(number) || sheet::cellText(number).empty())
            break;
        // Rows count from 0 here and from 1 in the spreadsheet: index 2 is reported as "Fila 3".
        const std::string rowName = "Fila " + std::to_string(row + 1) + ": ";
        const auto boleta = numberIn(number);
        if (!boleta)
            common::raiseUserError(rowName + "número de boleta no numérico '" +
                                   sheet::cellText(number) + "'");
        const auto monto = numberIn(sheet.cell(row, 1));
        if (!monto)
            common::raiseUserError(rowName + "monto no numérico '" +
                                   sheet::cellText(sheet.cell(row, 1)) + "'");
        // Rounded on reading, so payReceipts can add the amounts and have the debit match the
        // credits.
        receipts.push_back({*boleta, common::roundHalfEven(*monto)});
    }
    return receipts;
}

// Turns the reader's error into a user error, so callers meet the same kind as for a bad row.
sheet::SheetData readReceiptWorkbook(const std::filesystem::path& file) {
    try {
        return sheet::readSheet(file, "");
    } catch (const sheet::SheetError& error) {
        common::raiseUserError(error.what());
    }
}

// All the checks come first, as startPaymentVoucher discards the previous working voucher.
vouchers::PostOutcome payReceipts(TBD& bd, const common::CurrentUser& user,
                                  const std::string& customersAccount,
                                  const std::vector<ReceiptPayment>& receipts,
                                  const ReceiptVoucherRequest& request) {
    refuseTypist(user);
    user.requireRight(common::Right::Insert);
    if (receipts.empty())
        common::raiseUserError("La planilla no tiene boletas");
    const auto debitAccount = store::findAccount(bd.Cuentas(), request.cuenta);
    if (!debitAccount)
        common::raiseUserError("Cuenta " + request.cuenta + "  NO DEFINIDA ");
    // Taken from the process period and not from the request, so no separate check of the year is
    // needed.
    const db::Date fecha = paymentVoucherDate(bd);
    requireFreeNumber(bd, "I", request.folio, fecha);
    const std::string description = "PAGO BOLETAS " + common::dateToText(fecha);
    startPaymentVoucher(bd, "I", request.folio, fecha, description);
    double total = 0;
    // Receipts are not merged: a number listed twice gives two credits.
    for (const ReceiptPayment& receipt : receipts) {
        PaymentLine line;
        line.cuenta = customersAccount;
        line.descripcion = description;
        line.documento = numberText(receipt.boleta);
        line.haber = receipt.monto;
        PaymentAnalysis analysis;
        analysis.tipoAuxiliar = "CLIENTES";
        // Every receipt is booked on this one customer; the reference number tells them apart.
        analysis.auxiliar = kReceiptCustomer;
        analysis.descripcion = "PAGO BOLETA";
        analysis.tipoReferencia = "BOLETA";
        analysis.referencia = receipt.boleta;
        line.analysis = analysis;
        appendPaymentLine(bd, line);
        total += receipt.monto;
    }
    // Written last because its amount is known only after the loop: receipts of 1 000, 2 500 and 1
    // 500 give one debit of 5 000.
    PaymentLine debit;
    debit.cuenta = request.cuenta;
    debit.descripcion = description;
    debit.debe = total;
    // A bank account keeps its movement: the receipts' deposit, numbered as the voucher.
    if (debitAccount->auxiliaryType == kBankAuxiliary)
        debit.analysis = bankAnalysis("DEPOSITOS", static_cast<double>(request.folio), description);
    appendPaymentLine(bd, debit);
    // No marks are passed, so the store writes the voucher alone.
    return storePaymentVoucher(bd, user);
}

} // namespace tesela::payments
