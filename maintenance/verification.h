#pragma once
// The consistency checks of the open year ("Verifica la Información"). Each check reads the
// year's tables through SQL joins and indexed look-ups, writes one line per finding, repairs
// what is certain (amounts to whole pesos, derived rows, copies that disagree) and deletes
// orphans. Everything a check changes, and its audit entry, goes in one transaction: an error
// leaves the book as it was. Deletions the user did not ask for are listed first and asked.

#include "store/parameters/company_parameters.h"

#include <functional>
#include <string>
#include <vector>

namespace tesela::store {
class TBD;
class ProgressPanel;
} // namespace tesela::store

namespace tesela::maintenance {

struct CheckResult {
    std::vector<std::string> lines; // the memo, ending in "FIN" where the check lists
    int repairs = 0;
    int deletions = 0;
    bool declined = false; // the user refused the deletions: nothing was changed
};

// Shown the deletions the user did not tick; true lets them (and the check) go through.
using ConfirmDeletions = std::function<bool(const std::vector<std::string>&)>;

// How a check treats what it would change: the question about deletions, and whether it only
// reports (every change rolled back, no audit entry: the command line's "verifica").
struct ChangePolicy {
    ConfirmDeletions confirm;
    bool reportOnly = false;
};

class Verification {
public:
    // `panel` shows one step per record read; `confirm` is asked before deletions the user did
    // not choose (none given: they go through).
    explicit Verification(store::TBD& bd, store::ProgressPanel* panel = nullptr,
                          ConfirmDeletions confirm = {}, bool reportOnly = false);

    CheckResult checkVouchers();                                       // "Comprobante"
    CheckResult checkLinesAgainstAnalysis();                           // "Sus Análisis"
    CheckResult checkAnalysisAgainstVouchers(bool deleteOrphans);      // "Ver sus Comprobantes"
    CheckResult checkCentralizationAnalysis(bool rebuild);             // "Verifica análisis"
    CheckResult checkSales(store::VoucherNumbering numbering);         // "Ventas"
    CheckResult checkPurchases();                                      // "Compras"
    CheckResult checkFeeReceipts(store::VoucherNumbering numbering);   // "Boletas Honorarios"
    CheckResult checkDailyReceipts(store::VoucherNumbering numbering); // "Boletas"
    CheckResult checkChart();                                          // "Cuentas Contables"
    CheckResult checkAuxiliaries();                                    // "Auxiliares"

    // "Tipo boletas": the process year's fee receipts (and their items and analysis rows)
    // whose type is not "BOLETAS"; then their change.
    int feeReceiptsToRetype();
    CheckResult retypeFeeReceipts();

private:
    store::TBD& bd_;
    store::ProgressPanel* panel_;
    ChangePolicy confirm_;
};

} // namespace tesela::maintenance
