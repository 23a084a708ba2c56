#pragma once
// "Cambia Numeración": a stored voucher given a new number, or every voucher of the year numbered
// again consecutively from a starting number. A voucher's number lives in its header, its
// lines, its analysis rows and, for a transfer voucher made by a centralization, in the
// Procesado mark of the documents it took; all of them move together in one transaction, so a
// failure leaves the book exactly as it was.

#include "vouchers/voucher_key.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace tesela::common {
class CurrentUser;
}
namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

// The voucher "Número Comprobante Actual" stands for: the first header with that number in
// the order of the header key (date, number, type); nullopt when none has it.
std::optional<VoucherKey> findVoucherNumbered(store::TBD& bd, std::int64_t folio);

// Gives the stored voucher `key` the number `newFolio`: its header, lines and analysis rows
// and, for a "T" voucher, the documents of its month whose Procesado holds its number. Needs the
// modify right; "Debe ingresar valores " for a number 0, "Comprobante NO Existe" when the voucher
// is not stored, "Comprobante YA existe " when the number is out of 1 … 99 999 999 or taken under
// voucher entry's numbering rule (same scope as a new voucher of that type and date). The same
// number changes nothing. Audited "Renumera Comprobante " + type + " " + old + " a " + new +
// " " + date. Returns true when something changed.
bool renumberVoucher(store::TBD& bd, const common::CurrentUser& user, const VoucherKey& key,
                     std::int64_t newFolio);

// Steps done of the total, after each statement of the run.
using RenumberProgress = std::function<void(int done, int total)>;

// "Todos": every voucher of the year numbered start, start + 1, … in the order date, former
// number, type, whatever its type; the Procesado marks of the "T" vouchers follow. Needs the
// modify right; "Debe ingresar valores " for a start below 1; refused when the last number would
// pass 99 999 999. Audited "Renumera Comprobantes desde " + start. Returns the vouchers
// renumbered (the headers of the year).
std::int64_t renumberAllVouchers(store::TBD& bd, const common::CurrentUser& user,
                                 std::int64_t start, const RenumberProgress& progress = {});

} // namespace tesela::vouchers
