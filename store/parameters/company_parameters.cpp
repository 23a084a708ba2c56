/*
 * Maps an account class or a month to a list position and returns the title or the parsed factor
 * there, or an empty result when out of range.
 */
#include "store/parameters/company_parameters.h"

#include "store/parameters/decimal_text.h"

namespace tesela::store {

std::string ClassTotalTitles::titleOfClass(int accountClass) const {
    const int line = accountClass - 3;
    if (line < 0 || line >= static_cast<int>(titles.size()))
        return {};
    return titles[static_cast<std::size_t>(line)];
}

std::optional<double> CompanyParameters::factorOf(int month) const {
    if (month < 1 || month > 12)
        return std::nullopt;
    return parseDecimalText(factors[static_cast<std::size_t>(month - 1)]);
}

} // namespace tesela::store
