/*
 * Narrows the chart to imputable accounts by borrowing its own filter for a scope, while the list
 * and the lookup work on whatever the chart shows at that moment.
 */
#include "registers/account_choice.h"

#include "platform/db/dataset.h"

namespace tesela::registers {

ImputableAccountsOnly::ImputableAccountsOnly(db::DataSet& chart)
    : chart_(chart), previousText_(chart.filterText()), previousFiltered_(chart.filtered()) {
    chart_.setFilterText(kImputableEnabledFilter);
    chart_.setFiltered(true);
}

ImputableAccountsOnly::~ImputableAccountsOnly() {
    try {
        // Switched off first, so the old text is not applied until the old on/off state is back; a
        // throw here must not leave the destructor.
        chart_.setFiltered(false);
        chart_.setFilterText(previousText_);
        chart_.setFiltered(previousFiltered_);
    } catch (const std::exception&) {
        // The filter stays off: every account shows, which no caller mistakes for a choice.
    }
}

std::vector<AccountOption> listedAccounts(db::DataSet& chart) {
    std::vector<AccountOption> options;
    if (!chart.active())
        return options;
    chart.visitRows(db::Bookmark{}, true, [&options](db::DataSet& row) {
        options.push_back({row.field("Cuenta").asString(), row.field("Descripcion").asString()});
        return true;
    });
    return options;
}

bool moveToAccount(db::DataSet& chart, std::string_view code) {
    return chart.active() && chart.locate("Cuenta", {db::Value{std::string(code)}});
}

} // namespace tesela::registers
