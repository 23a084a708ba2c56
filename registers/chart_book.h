#pragma once
// The chart of accounts' state beside the data module: the accounts window its rules talk to
// and what a new account starts with. installChartRules() hangs the rules of the chart on TBD's
// `Cuentas` once and keeps this state in it, so it lives as long as the program.

#include "store/datamodule/book_rules.h"

#include <string>

namespace tesela::store {
class TBD;
}

namespace tesela::registers {

class AccountsWindowHooks;

// A new account starts at the level and with the classification of the last one accepted.
struct NewAccountDefaults {
    int level = 1;
    std::string classification;
};

class ChartBook : public store::BookRules {
public:
    void setAccountsWindow(AccountsWindowHooks* window) { window_ = window; }
    // The window while it is set and shown; nullptr otherwise.
    AccountsWindowHooks* shownAccountsWindow() const;

    NewAccountDefaults& newAccountDefaults() { return defaults_; }

private:
    AccountsWindowHooks* window_ = nullptr;
    NewAccountDefaults defaults_;
};

// Installs the chart rules (once; later calls only return the state).
ChartBook& installChartRules(store::TBD& bd);
// The state installChartRules() left; std::logic_error when the rules were never installed.
ChartBook& chartBook(store::TBD& bd);

} // namespace tesela::registers
