#pragma once
// The prints of the analysis summaries: "R E S U M E N   D E   C U E N T A" (by auxiliary, and
// the same layout by document) with "Total Cuenta" and "Saldo Cuenta", the totals by account
// and their comparison with the balance ("Diferencia"). A print without rows opens no document.

#include "ledgers/analysis_summaries.h"

#include <string>
#include <vector>

namespace tesela::common {
class LinePrinter;
}

namespace tesela::ledgers {

inline constexpr const char* kAccountSummaryTitle = "R E S U M E N   D E   C U E N T A";
inline constexpr const char* kAccountTotalsTitle =
    "T O T A L   D E   C U E N T A  C O N   A N A L I S I S";
inline constexpr const char* kBalanceComparisonTitle = "C U E N T A S   C O N   A N A L I S I S";

// Desde + "  al  " + Hasta.
std::string analysisRangeText(const AnalysisRange& range);

// The account's heading: code, a blank and its description.
void printAuxiliarySummary(common::LinePrinter& printer, const std::string& accountHeading,
                           const AnalysisRange& range,
                           const std::vector<AuxiliarySummaryRow>& rows);
void printDocumentBalances(common::LinePrinter& printer, const std::string& accountHeading,
                           const AnalysisRange& range, const std::vector<DocumentBalanceRow>& rows);
void printAccountAnalysisTotals(common::LinePrinter& printer, const AnalysisRange& range,
                                const std::vector<AccountAnalysisRow>& rows);
void printBalanceComparison(common::LinePrinter& printer, const AnalysisRange& range,
                            const std::vector<BalanceComparisonRow>& rows);

} // namespace tesela::ledgers
