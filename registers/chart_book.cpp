/*
 * Keeps one ChartBook in the data module and finds it again by its type. installChartRules() has
 * to come first: chartBook() throws where there is none.
 */
#include "registers/chart_book.h"

#include "registers/accounts_window_hooks.h"
#include "store/datamodule/data_module.h"

#include <memory>
#include <stdexcept>

namespace tesela::registers {

namespace rules {
void hangChartRules(store::TBD& bd);
}

AccountsWindowHooks* ChartBook::shownAccountsWindow() const {
    return window_ != nullptr && window_->isShown() ? window_ : nullptr;
}

ChartBook& installChartRules(store::TBD& bd) {
    if (auto* installed = bd.findBookRules<ChartBook>())
        return *installed;
    // Stored before the rules are hung, so chartBook() can already find the state by then.
    ChartBook& book = bd.keepBookRules(std::make_unique<ChartBook>());
    rules::hangChartRules(bd);
    return book;
}

ChartBook& chartBook(store::TBD& bd) {
    if (auto* installed = bd.findBookRules<ChartBook>())
        return *installed;
    throw std::logic_error(
        "las reglas del plan de cuentas no están instaladas en el módulo de datos");
}

} // namespace tesela::registers
