/*
 * Turns the choices made on a query page into the line range, filters and titles of the grid or of
 * a printed report. A builder returns nothing when a choice it needs is absent. Otherwise it fills
 * the range with the index order that keeps the lines of one group together: account first for the
 * account page, auxiliary first for the other. No lines are read here; the range is just
 * described.
 */
#include "vouchers/auxiliary_query.h"

namespace tesela::vouchers {

// With process month March and today the 12th of that March, movements run from the 1st to the
// 12th and due dates cover just the 12th; once today is in April, both spans are the whole of
// March.
QueryDates defaultQueryDates(const common::ProcessPeriod& process, const db::Date& today) {
    const bool thisMonth = process.year() == today.year && process.month() == today.month;
    if (thisMonth)
        return {{process.firstDay(), today}, {today, today}};
    return {{process.firstDay(), process.lastDay()}, {process.firstDay(), process.lastDay()}};
}

namespace {

AnalysisGridOptions gridOptions(const QueryOptions& options) {
    return {options.movements, options.dueDates, options.includePaid};
}

} // namespace

std::optional<AnalysisQuery> accountPageAnalysis(const AccountPageChoice& choice) {
    if (!choice.account || !choice.auxiliary)
        return std::nullopt;
    const AuxiliaryAccount& account = *choice.account;
    AnalysisQuery query;
    // Filled by position: order, account, auxiliary type, auxiliary, documents. It therefore
    // depends on the field order of `AnalysisRange`.
    query.lines = {AnalysisOrder::ByAccount, account.cuenta, account.tipoAuxiliar,
                   choice.auxiliary->rut, choice.options.documents};
    query.grid = gridOptions(choice.options);
    query.titles = accountPageTitles(account.cuenta, account.descripcion, choice.auxiliary->rut,
                                     choice.auxiliary->nombre);
    return query;
}

std::optional<AnalysisQuery> auxiliaryPageAnalysis(const AuxiliaryPageChoice& choice) {
    if (!choice.auxiliary || !choice.account)
        return std::nullopt;
    AnalysisQuery query;
    query.lines = {AnalysisOrder::ByAuxiliary, choice.account->cuenta, choice.tipoAuxiliar,
                   choice.auxiliary->rut, choice.options.documents};
    query.grid = gridOptions(choice.options);
    query.titles = auxiliaryPageTitles(choice.auxiliary->rut, choice.auxiliary->nombre,
                                       choice.account->cuenta, choice.account->descripcion);
    return query;
}

std::optional<AuxiliaryReport> accountPageReport(const AccountPageChoice& choice,
                                                 AuxiliaryReportMode mode) {
    if (!choice.account)
        return std::nullopt;
    const AuxiliaryAccount& account = *choice.account;
    const QueryOptions& options = choice.options;
    AuxiliaryReport report;
    report.mode = mode;
    report.lines = {AnalysisOrder::ByAccount, account.cuenta, account.tipoAuxiliar, {}, {}};
    // When every auxiliary is asked for, the range stays open at the auxiliary and the chosen one
    // is not needed.
    if (!options.everyOne) {
        if (!choice.auxiliary)
            return std::nullopt;
        report.lines.auxiliar = choice.auxiliary->rut;
        // The document range narrows just the balances of a single auxiliary; a detail report, or
        // one over every auxiliary, reads all documents.
        if (mode == AuxiliaryReportMode::AuxiliaryBalances)
            report.lines.documents = options.documents;
    }
    report.movements = options.movements;
    report.dueDates = options.dueDates;
    report.everyGroup = options.everyOne;
    report.subtitle = accountReportSubtitle(account.cuenta, account.descripcion);
    return report;
}

std::optional<AuxiliaryReport> auxiliaryPageReport(const AuxiliaryPageChoice& choice,
                                                   AuxiliaryReportMode mode,
                                                   bool everyAuxiliaryType) {
    if (!choice.auxiliary)
        return std::nullopt;
    const QueryOptions& options = choice.options;
    AuxiliaryReport report;
    report.mode = mode;
    if (everyAuxiliaryType) {
        // The range below leaves the account open, so it is refused when a single account is asked
        // for.
        if (!options.everyOne)
            return std::nullopt;
        // The RUT is bound: every auxiliary type and account that holds it.
        report.lines = {AnalysisOrder::ByAuxiliary, {}, {}, choice.auxiliary->rut, {}};
    } else {
        report.lines = {
            AnalysisOrder::ByAuxiliary, {}, choice.tipoAuxiliar, choice.auxiliary->rut, {}};
        if (!options.everyOne) {
            if (!choice.account)
                return std::nullopt;
            report.lines.cuenta = choice.account->cuenta;
            if (mode == AuxiliaryReportMode::AccountBalances)
                report.lines.documents = options.documents;
        }
    }
    report.movements = options.movements;
    report.dueDates = options.dueDates;
    // Makes the report close with the final balance over all its groups.
    report.everyGroup = options.everyOne;
    report.subtitle = auxiliaryReportSubtitle(choice.auxiliary->rut, choice.auxiliary->nombre);
    return report;
}

} // namespace tesela::vouchers
