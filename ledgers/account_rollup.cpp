#include "ledgers/account_rollup.h"

namespace tesela::ledgers {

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

void RolledUpTotals::add(const LineAggregate& line) {
    if (line.month < 1 || line.month > kMonths)
        return;
    // A heterogeneous lookup needs C++20 transparent hashing; the codes are short, a key
    // string per prefix is cheap next to the query that produced the line.
    std::string key;
    for (std::string_view prefix : rollUpCodes(line.account)) {
        key.assign(prefix);
        const auto found = totals_.find(key);
        if (found != totals_.end())
            found->second.add(line.month, line.debe, line.haber);
    }
}

const MonthColumns* RolledUpTotals::find(std::string_view code) const {
    const auto found = totals_.find(std::string(code));
    return found == totals_.end() ? nullptr : &found->second;
}

} // namespace tesela::ledgers
