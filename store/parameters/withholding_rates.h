#pragma once
// The legal rate of withholding on fee receipts (boletas de honorarios). Ley 21.133 raises it
// year by year from 10 % in 2019 to 17 % in 2028. A new company's "% Retención Honorarios"
// starts at the rate of its process year; the company's own rate stays its choice, and the
// Parameters window shows the legal one beside it when they differ.
//
// Rates are decimal texts as users write them ("10,75"), read with parseDecimalText like the
// company's own, so a rate is never a binary approximation typed into the code.

#include <array>
#include <string_view>

namespace tesela::store {

struct LegalWithholdingRate {
    int fromYear;
    std::string_view rate; // percent
};

// In force from each year on, until the next row.
inline constexpr std::array<LegalWithholdingRate, 10> kLegalWithholdingRates = {{
    {2019, "10"},
    {2020, "10,75"},
    {2021, "11,5"},
    {2022, "12,25"},
    {2023, "13"},
    {2024, "13,75"},
    {2025, "14,5"},
    {2026, "15,25"},
    {2027, "16"},
    {2028, "17"},
}};

// The rate in force in `year`; years before the table have its first rate.
std::string_view legalWithholdingRate(int year);

// Whether a company's rate says another rate than the legal one of `year` ("10.75" and
// "10,75" say the same); a text that is no number differs.
bool differsFromLegalWithholdingRate(std::string_view companyRate, int year);

} // namespace tesela::store
