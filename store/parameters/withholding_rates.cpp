/*
 * Finds the rate of a year by scanning the table, and compares rates as parsed values, not as
 * text.
 */
#include "store/parameters/withholding_rates.h"

#include "store/parameters/decimal_text.h"

namespace tesela::store {

std::string_view legalWithholdingRate(int year) {
    std::string_view rate = kLegalWithholdingRates.front().rate;
    // The last matching row wins: 2023 passes five rows and ends on "13".
    for (const auto& row : kLegalWithholdingRates)
        if (year >= row.fromYear)
            rate = row.rate;
    return rate;
}

bool differsFromLegalWithholdingRate(std::string_view companyRate, int year) {
    const auto company = parseDecimalText(companyRate);
    return !company || *company != parseDecimalText(legalWithholdingRate(year));
}

} // namespace tesela::store
