#pragma once
// Changes made to the whole working voucher at once: "Reversa" and "Trae Comrprobante". Each is
// one transaction on the working tables, with the line rules in bulk mode.

#include "common/access/user_rights.h"
#include "vouchers/voucher_key.h"

#include <string>
#include <vector>

namespace tesela::common {
class CurrentUser;
}
namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

inline constexpr const char* kReverseQuestion = "Seguro que desea Reversar el comprobante ?";
inline constexpr const char* kYearNotDefined = " Año Contable NO Definido ";

// Swaps Debe and Haber on every working line and working analysis line. `right` is the right
// of the edit in course: Insert for a new voucher, Modify for a modified one.
void reverseWorkingVoucher(store::TBD& bd, const common::CurrentUser& user, common::Right right);

// True when the company has the voucher tables of that year (comc and comd).
bool voucherYearDefined(store::TBD& bd, int year);

// The headers of a year, in date, type and number order, for Tformconsultacomprobantes.
// UserError kYearNotDefined when the year has no voucher tables.
std::vector<StoredVoucherHeader> voucherHeadersOfYear(store::TBD& bd, int year);

// Appends the lines (and their analysis rows) of a voucher of `year` to the working voucher,
// under the current voucher's type, number and date and the next line numbers. Needs the
// insert right; kYearNotDefined when the year has no voucher tables. Returns the copied
// voucher's description (the caller puts it in an empty description field) and the number of
// lines copied.
struct CopiedVoucher {
    std::string glosa;
    int lines = 0;
};
CopiedVoucher copyVoucherIntoWorking(store::TBD& bd, const common::CurrentUser& user, int year,
                                     const VoucherKey& source);

} // namespace tesela::vouchers
