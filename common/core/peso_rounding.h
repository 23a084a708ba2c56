#pragma once
// Peso amounts computed from a rate or a quantity, rounded as Chilean law rounds them (Ley 18.267
// art. 21): a fraction of 50 centavos or more goes up, a smaller one is dropped. The factors are
// read as exact decimals, so 1 150 at 19 % is 218,50 and gives 219, not the 218 a binary product
// rounded half to even would give.

#include <optional>
#include <string_view>

namespace tesela::common {

// A decimal number held exactly: mantissa × 10^-scale.
struct ExactDecimal {
    __int128 mantissa = 0;
    int scale = 0;

    // "19", "20,5", "20.5", "-3", " 10,75 "; nullopt for anything else.
    static std::optional<ExactDecimal> fromText(std::string_view text);
    // The shortest decimal text that reads back as `value` (333.5 is 333,5 exactly).
    static ExactDecimal fromDouble(double value);
};

// round(a × b), halves away from zero.
double roundedProduct(const ExactDecimal& a, const ExactDecimal& b);
// round(amount × percent / 100), halves away from zero: the VAT or I.L.A. of a net amount.
double percentOf(double amount, const ExactDecimal& percent);
// round(quantity × unit price), halves away from zero: the total of an item line.
double lineTotal(double quantity, double unitPrice);
// A typed amount to whole pesos, halves away from zero (1 250,5 -> 1 251).
double wholePesos(double amount);

} // namespace tesela::common
