#pragma once
// "RECUPERA ": a library copy written back into the year tables as the stored voucher of its
// key. One transaction on the company file replaces whatever is stored under that key (header,
// lines, analysis lines) with the copy and writes the audit entry: a failure at any point
// leaves the stored voucher as it was.

#include "vouchers/voucher_key.h"

#include <functional>
#include <string>

namespace tesela::common {
class CurrentUser;
}
namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

class VoucherView;

// Whether a header with the copy's key is stored in the process year: which question to ask.
bool voucherIsStored(store::TBD& bd, const VoucherKey& key);

// The confirmation before writing the copy back: the overwrite question when the voucher is
// stored, else the plain one.
std::string restoreQuestion(const VoucherKey& key, bool stored);

struct RestoreHooks {
    // Runs inside the transaction once the stored voucher is deleted (tests inject failures).
    std::function<void()> afterDelete;
};

// Needs "Puede Modificar". Refuses (UserError, nothing written) a copy that does not balance
// (posting's message), a copy dated outside the process year, and rows of another voucher.
// The header takes the copy's description and today's FechaIngreso; Centralizacion stays as
// the overwritten header had it (false for a voucher that was gone). Audit entry
// "Recupera Comprobante " + type + " " + folio + " " + date.
void restoreLibraryCopy(store::TBD& bd, const common::CurrentUser& user, const VoucherView& view,
                        const RestoreHooks& hooks = {});

} // namespace tesela::vouchers
