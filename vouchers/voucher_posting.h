#pragma once
// Posting the working voucher into the year tables.

#include <optional>
#include <string>

namespace tesela::store {
class TBD;
class ProgressPanel;
} // namespace tesela::store

namespace tesela::vouchers {

// What posting a voucher leaves for the caller to show. The voucher is stored either way.
struct [[nodiscard]] PostOutcome {
    // Set when the voucher library copy failed: the text to show as a warning.
    std::optional<std::string> libraryWarning;
};

// Moves the working voucher into the year tables: refused when unbalanced; otherwise the
// stored lines, analysis lines and header of the voucher are replaced by the working ones
// in one transaction with the audit entry, the voucher library gets its copy, and the
// working tables are emptied. Centralization mode is off afterwards on every path.
PostOutcome postVoucher(store::TBD& bd, store::ProgressPanel* panel = nullptr);

} // namespace tesela::vouchers
