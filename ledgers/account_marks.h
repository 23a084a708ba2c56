#pragma once
// The accounts a report window lists with a selection mark of its own. The marks stay in the
// window: the shared chart's `Considerar` is never written, so two windows (or two machines)
// cannot change each other's selection.

#include <string>
#include <vector>

namespace tesela::ledgers {

struct MarkedAccount {
    std::string code;
    std::string description;
    int level = 0;
    bool imputable = false;
    bool enabled = false;
    bool marked = false;
};

class AccountMarks {
public:
    explicit AccountMarks(std::vector<MarkedAccount> accounts) : accounts_(std::move(accounts)) {}

    const std::vector<MarkedAccount>& accounts() const { return accounts_; }
    void markAll();  // "&Todas las cuentas"
    void clearAll(); // "&No selecciona ninguna"
    // Turns the mark of account `index` over and gives the same mark to every following
    // account of a greater level, stopping at the first whose level is not greater.
    void toggle(std::size_t index);
    // The marked accounts of `level`, in chart order.
    std::vector<MarkedAccount> markedAtLevel(int level) const;

private:
    std::vector<MarkedAccount> accounts_;
};

} // namespace tesela::ledgers
