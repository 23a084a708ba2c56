#pragma once
// The annual cost grid: accounts of the year's chart with their twelve net month amounts and
// the year's total, by default the expense accounts ("PERDIDA") of the deepest level.

#include <string>

namespace tesela::ledgers {

inline constexpr const char* kAnnualCostNoYear = "Año contable No Definido ";
inline constexpr const char* kAnnualCostExpenses = "equivalencia = 'PERDIDA' and ";

// The grid's filter in the engine's filter language: "equivalencia = 'PERDIDA' and " unless
// all accounts are shown, then "nivel = " + level, or " nivel <= " + level with the upper
// levels.
std::string annualCostFilter(int level, bool allAccounts, bool upperLevels);

// A month's net amount: debits less credits for an asset or an expense ("ACTIVO",
// "PERDIDA"), credits less debits for anything else.
double netMonthAmount(const std::string& equivalence, double debe, double haber);

// The grid's query over ctas<year>: Cuenta, Descripcion, Nivel, Equivalencia, "Enero" ..
// "Diciembre" with the net amounts and "Total", in code order. The year comes from the
// integer only.
std::string annualCostSql(int year);

} // namespace tesela::ledgers
