#pragma once
// "Pago Boletas": receipt payments read from a workbook (first sheet, from row 2 while the
// first column holds the receipt number, the amount in the second) booked in one income
// voucher: one credit per receipt on the customers account, and the debit on the account
// chosen in "Especifica Comprobante".

#include "platform/db/value.h"
#include "platform/sheet/sheet_data.h"
#include "vouchers/voucher_posting.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tesela::common {
class CurrentUser;
}
namespace tesela::store {
class TBD;
}

namespace tesela::payments {

// The customer that stands for receipts.
inline constexpr const char* kReceiptCustomer = "  .  1.000-6";

struct ReceiptPayment {
    double boleta = 0;
    double monto = 0;
};

// The rows of the sheet; a receipt number or amount that is not a number refuses the whole
// sheet naming its row ("Fila 3: monto no numérico 'abc'").
std::vector<ReceiptPayment> receiptPayments(const sheet::SheetData& sheet);

// The workbook's first sheet; a file that cannot be read gives a UserError with the reason.
sheet::SheetData readReceiptWorkbook(const std::filesystem::path& file);

struct ReceiptVoucherRequest {
    std::int64_t folio = 0;
    std::string cuenta; // the debit: the account chosen in the dialog
};

// The voucher ("PAGO BOLETAS " + date, dated as generated vouchers are), stored as a new
// voucher. Refused to typists; the number must be free; the debit account must be in the chart.
vouchers::PostOutcome payReceipts(store::TBD& bd, const common::CurrentUser& user,
                                  const std::string& customersAccount,
                                  const std::vector<ReceiptPayment>& receipts,
                                  const ReceiptVoucherRequest& request);

} // namespace tesela::payments
