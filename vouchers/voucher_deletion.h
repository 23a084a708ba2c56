#pragma once
// "&Elimina": a stored voucher removed in one transaction (lines, analysis rows, the release of
// the documents a centralization voucher took, header and audit entry), or nothing at all.

#include "vouchers/voucher_key.h"

#include <string>

namespace tesela::common {
class CurrentUser;
}
namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

// The question asked before deleting (OK/Cancel).
std::string deleteQuestion(const StoredVoucherHeader& header);

struct DeleteOutcome {
    // The information box shown afterwards.
    std::string message;
    bool centralization = false;
};

// Needs the delete right and the voucher dated in the process month ("Comprobante corresponde
// a otro mes de proceso " + date); "Comprobante no existe" when it is not stored. For a
// centralization voucher the documents of the process month marked with its number get
// Procesado = 0 in BolVentas, BolHonorarios, bolhonventas, FacVentas and facCompras.
DeleteOutcome deleteVoucher(store::TBD& bd, const common::CurrentUser& user, const VoucherKey& key);

} // namespace tesela::vouchers
