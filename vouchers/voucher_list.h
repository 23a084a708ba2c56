#pragma once
// The list of the "Menu" page: the year's headers in `Folio;Tipo` order with the totals of their
// lines, a page at a time, filtered by tab (type) and, when the company asks for it, by the
// process month.

#include "vouchers/voucher_key.h"

#include <optional>
#include <string>
#include <vector>

namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

struct VoucherListFilter {
    std::string tipo;              // "" for "TODOS", else "I", "E" or "T"
    bool processMonthOnly = false; // "Solo muestra comprobantes del mes de proceso"
};

struct VoucherListRow {
    StoredVoucherHeader header;
    std::optional<db::Date> fechaIngreso;
    double debe = 0; // totals of the voucher's lines
    double haber = 0;
    // Painted yellow in the list.
    bool unbalanced() const { return debe != haber; }
};

// Up to `limit` rows after `after` (the last row of the previous page; nullopt for the first),
// in `Folio;Tipo` order (then date, for one number in two months under monthly numbering).
std::vector<VoucherListRow> voucherListPage(store::TBD& bd, const VoucherListFilter& filter,
                                            const std::optional<VoucherKey>& after, int limit);

// The totals of one stored voucher's lines (Debe, Haber).
std::pair<double, double> storedVoucherTotals(store::TBD& bd, const VoucherKey& key);

} // namespace tesela::vouchers
