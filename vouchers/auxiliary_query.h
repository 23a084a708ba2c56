#pragma once
// What the query window "Documentos" asks for, turned into ranges: the documents grid of
// "&Análisis" / "A&nálisis" and the report of each print button, from the choices on the page
// shown. A choice that lacks what the button needs gives nothing: the button does nothing.

#include "common/config/program_state.h"
#include "vouchers/auxiliary_analysis.h"
#include "vouchers/auxiliary_documents.h"
#include "vouchers/auxiliary_report.h"

#include <optional>

namespace tesela::vouchers {

// The dates a page starts with: "De&sde" the first day of the process month; "&Hasta" and the
// due-date range today when the process month is today's month, else the last day of the
// process month and the whole month.
struct QueryDates {
    DateSpan movements;
    DateSpan dueDates;
};
QueryDates defaultQueryDates(const common::ProcessPeriod& process, const db::Date& today);

// The choices common to both pages.
struct QueryOptions {
    DateSpan movements;
    std::optional<DateSpan> dueDates;       // "Sólo Vencimientos" ticked
    std::optional<DocumentRange> documents; // "Documentos específicos" ticked
    bool includePaid = false;               // "Incluye Pagados"
    bool everyOne = true;                   // "&Todos los Auxiliares" / "T&odas las Cuentas"
};

// Page "Cuenta": one account, the current auxiliary of its list.
struct AccountPageChoice {
    std::optional<AuxiliaryAccount> account;
    std::optional<Auxiliary> auxiliary;
    QueryOptions options;
};

// Page "Auxiliar": one auxiliary of a type, the current account of the list.
struct AuxiliaryPageChoice {
    std::string tipoAuxiliar;
    std::optional<Auxiliary> auxiliary;
    std::optional<AuxiliaryAccount> account;
    QueryOptions options;
};

// The grid window's query: its lines, how it takes them and its titles.
struct AnalysisQuery {
    AnalysisRange lines;
    AnalysisGridOptions grid;
    GridTitles titles;
};

std::optional<AnalysisQuery> accountPageAnalysis(const AccountPageChoice& choice);
std::optional<AnalysisQuery> auxiliaryPageAnalysis(const AuxiliaryPageChoice& choice);

// "&Detalles" (mode 1) and "Sa&ldos " (mode 2) of page "Cuenta".
std::optional<AuxiliaryReport> accountPageReport(const AccountPageChoice& choice,
                                                 AuxiliaryReportMode mode);
// "&Detalles" (mode 3) and "Sa&ldos " (mode 4) of page "Auxiliar"; with `everyAuxiliaryType`
// ("Detalle x Auxiliar", "Saldo x Auxiliar") the RUT under every type and account, which needs
// "T&odas las Cuentas" ticked.
std::optional<AuxiliaryReport> auxiliaryPageReport(const AuxiliaryPageChoice& choice,
                                                   AuxiliaryReportMode mode,
                                                   bool everyAuxiliaryType = false);

// The report mode of the last print, for the whole run: the next activation of the window
// lists the auxiliaries by it.
class ReportModeMemory {
public:
    AuxiliaryReportMode last() const { return last_; }
    void remember(AuxiliaryReportMode mode) { last_ = mode; }

private:
    AuxiliaryReportMode last_ = AuxiliaryReportMode::AuxiliaryDetail;
};

} // namespace tesela::vouchers
