#pragma once
// The four printed reports of the subsidiary ledger, one routine for all: the detail reports
// print every movement, the balance reports one line per open document; modes 1 and 2 group
// by auxiliary (one account), modes 3 and 4 by account (one auxiliary).

#include "vouchers/auxiliary_analysis.h"
#include "vouchers/auxiliary_documents.h"

#include <optional>
#include <string>

namespace tesela::common {
class LinePrinter;
}

namespace tesela::vouchers {

enum class AuxiliaryReportMode {
    AuxiliaryDetail = 1,   // "ANALISIS DE AUXILIARES"
    AuxiliaryBalances = 2, // "SALDOS DE MOVIMIENTOS DE AUXILIARES"
    AccountDetail = 3,     // "MAYOR ANALITICO DE AUXILIARES"
    AccountBalances = 4,   // "MAYOR DE AUXILIARES"
};

bool isDetailReport(AuxiliaryReportMode mode);
bool groupsByAuxiliary(AuxiliaryReportMode mode);

// The title of the mode; a balance report with a due-date range adds
// "  VENCIMIENTOS  desde " + from + " al " + to (or "  VENCIMIENTOS  " + from for one day).
std::string auxiliaryReportTitle(AuxiliaryReportMode mode, const std::optional<DateSpan>& dueDates);
// "Cuenta Nº : " + account + "   " + description (modes 1 and 2).
std::string accountReportSubtitle(const std::string& cuenta, const std::string& descripcion);
// "Auxiliar  : " + RUT + "   " + name (modes 3 and 4).
std::string auxiliaryReportSubtitle(const std::string& rut, const std::string& nombre);

struct AuxiliaryReport {
    AuxiliaryReportMode mode = AuxiliaryReportMode::AuxiliaryDetail;
    AnalysisRange lines; // which analysis lines, in the order of the mode's index
    DateSpan movements;  // lines dated outside are skipped
    // Balance reports: only documents falling due within this span get their balance line.
    std::optional<DateSpan> dueDates;
    bool everyGroup = false; // "&Todos los Auxiliares" / "T&odas las Cuentas": the final balance
    std::string subtitle;
};

// Prints the report with the printer's paper mode, after the audit entry
// "Imprime  " + title + "  " + subtitle. The printer's listing must be free.
void printAuxiliaryReport(store::TBD& bd, common::LinePrinter& printer,
                          const AuxiliaryReport& report);

} // namespace tesela::vouchers
