/*
 * Keeps month columns for the codes of a chart and adds each posted line to the ancestor codes the
 * chart holds. The constructor fixes the set of codes, add resolves an account to column pointers
 * through a cache, and find only looks up.
 */
#include "ledgers/account_rollup.h"

namespace tesela::ledgers {

// The views point into the caller's text, which must outlive them. ".5" gives only ".5", "1."
// gives "1" and "1.", and an empty text gives nothing.
std::vector<std::string_view> rollUpCodes(std::string_view code) {
    std::vector<std::string_view> codes;
    for (std::size_t dot = code.find('.'); dot != std::string_view::npos;
         dot = code.find('.', dot + 1))
        if (dot > 0)
            codes.push_back(code.substr(0, dot));
    if (!code.empty())
        codes.push_back(code);
    return codes;
}

RolledUpTotals::RolledUpTotals(const std::vector<std::string>& chartCodes) {
    totals_.reserve(chartCodes.size());
    for (const std::string& code : chartCodes)
        totals_.emplace(code, MonthColumns{});
}

const std::vector<MonthColumns*>& RolledUpTotals::targetsOf(std::string_view account) {
    std::string key(account);
    const auto known = targets_.find(key);
    if (known != targets_.end())
        return known->second;
    // An empty list is cached too, so a code with no match in the chart is resolved only once.
    std::vector<MonthColumns*> targets;
    for (std::string_view prefix : rollUpCodes(account)) {
        const auto found = totals_.find(std::string(prefix));
        if (found != totals_.end())
            targets.push_back(&found->second); // nodes of the map never move
    }
    return targets_.emplace(std::move(key), std::move(targets)).first->second;
}

void RolledUpTotals::add(std::string_view account, int month, double debe, double haber) {
    if (month < 1 || month > kMonths)
        return;
    for (MonthColumns* columns : targetsOf(account))
        columns->add(month, debe, haber);
}

const MonthColumns* RolledUpTotals::find(std::string_view code) const {
    const auto found = totals_.find(std::string(code));
    return found == totals_.end() ? nullptr : &found->second;
}

} // namespace tesela::ledgers
