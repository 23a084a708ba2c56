#pragma once
// The chart of accounts' state beside the data module: the accounts window its rules talk to.
// installChartRules() hangs the rules of the chart on TBD's `Cuentas` once and keeps this
// state in it.

#include "store/datamodule/book_rules.h"

namespace tesela::store {
class TBD;
}

namespace tesela::registers {

class AccountsWindowHooks;

class ChartBook : public store::BookRules {
public:
    void setAccountsWindow(AccountsWindowHooks* window) { window_ = window; }
    // The window while it is set and shown; nullptr otherwise.
    AccountsWindowHooks* shownAccountsWindow() const;

private:
    AccountsWindowHooks* window_ = nullptr;
};

// Installs the chart rules (once; later calls only return the state).
ChartBook& installChartRules(store::TBD& bd);
// The state installChartRules() left; std::logic_error when the rules were never installed.
ChartBook& chartBook(store::TBD& bd);

} // namespace tesela::registers
