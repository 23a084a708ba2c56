#pragma once
// "Desde Excel": complete vouchers from the sheet "Comprobantes Contables" (row 1 holds the
// titles). Columns: A date, B type, C number, E account, F description, G document, H cost
// centre, I expense item, J debit, K credit, M auxiliary RUT, N document type, O document
// number, P document date, Q due date. Consecutive rows with the same date, type and number
// are one voucher.
//
// Each voucher is checked as if it were entered and posted in new-voucher mode without
// renumbering, all or nothing; a refused voucher is reported with its sheet rows and the reason,
// and the others are stored.

#include "platform/sheet/sheet_data.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tesela::common {
class CurrentUser;
}
namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

inline constexpr const char* kVoucherSheetName = "Comprobantes Contables";

struct RefusedVoucher {
    std::string tipo;
    std::int64_t folio = 0;
    int firstRow = 0; // sheet rows, from 1
    int lastRow = 0;
    std::string reason;
};

struct VoucherImportResult {
    int stored = 0;
    std::vector<RefusedVoucher> refused;
};

// Vouchers handled so far and in all, after each one (for a progress panel).
using ImportProgress = std::function<void(int done, int total)>;

// Needs the insert right.
VoucherImportResult importVouchers(store::TBD& bd, const common::CurrentUser& user,
                                   const sheet::SheetData& sheet,
                                   const ImportProgress& progress = {});
// Reads the sheet kVoucherSheetName of the file first (a damaged or hostile file raises
// UserError with the reader's message and stores nothing).
VoucherImportResult importVouchersFromFile(store::TBD& bd, const common::CurrentUser& user,
                                           const std::filesystem::path& file,
                                           const ImportProgress& progress = {});

// The lines of ImportResultWindow: the count stored, then one line per refused voucher.
std::vector<std::string> importReportLines(const VoucherImportResult& result);

} // namespace tesela::vouchers
