#pragma once
// An amount of pesos written in words, as on cheques and receipts.

#include <string>

namespace tesela::common {

// The whole pesos (rounded half away from zero) in Spanish words, built from the figure's
// groups of thousands of millions, millions, thousands and units. The leading blank is part
// of the text:  21 -> " veintiun pesos M/N", 1000 -> " mil pesos M/N",
// 1000000 -> " un millon pesos M/N", 2000000000 -> "dos mil millones pesos M/N",
// -5 -> "Menos  cinco pesos M/N". Zero gives " cero pesos M/N". Amounts of a million millions
// and more have no words here and give the figure instead: "1.000.000.000.000 pesos M/N".
std::string amountInWords(double amount);

} // namespace tesela::common
