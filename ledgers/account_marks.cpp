/*
 * Changes and reads selection marks on a flat account list, where order and level alone express
 * the tree.
 */
#include "ledgers/account_marks.h"

namespace tesela::ledgers {

void AccountMarks::markAll() {
    for (MarkedAccount& account : accounts_)
        account.marked = true;
}

void AccountMarks::clearAll() {
    for (MarkedAccount& account : accounts_)
        account.marked = false;
}

// An index past the end is ignored. With levels 1, 2, 3, 2, toggling index 1 also sets index 2 and
// stops at index 3, whose level is equal.
void AccountMarks::toggle(std::size_t index) {
    if (index >= accounts_.size())
        return;
    const bool mark = !accounts_[index].marked;
    const int level = accounts_[index].level;
    accounts_[index].marked = mark;
    for (std::size_t i = index + 1; i < accounts_.size() && accounts_[i].level > level; ++i)
        accounts_[i].marked = mark;
}

std::vector<MarkedAccount> AccountMarks::markedAtLevel(int level) const {
    std::vector<MarkedAccount> chosen;
    for (const MarkedAccount& account : accounts_)
        if (account.marked && account.level == level)
            chosen.push_back(account);
    return chosen;
}

} // namespace tesela::ledgers
