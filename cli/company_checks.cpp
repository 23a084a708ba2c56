/*
 * Runs accounting checks on a company and prints their verdicts. Two sources produce the same
 * CheckResult list: `builtInChecks` works on a given year's data, and `verificationChecks` adapts
 * the results of the maintenance module. A result with no faults means that the check holds, and
 * `reportChecks` relies on this alone to print the list and give the overall answer.
 */
#include "cli/company_checks.h"

#include "common/core/date_text.h"
#include "common/core/month.h"
#include "ledgers/centralization_check.h"
#include "ledgers/year_tables.h"
#include "maintenance/verification.h"
#include "platform/db/connection.h"
#include "store/datamodule/data_module.h"

#include <cmath>
#include <ostream>

namespace tesela::cli {

namespace {

CheckResult balancedVouchers(store::TBD& bd, int year) {
    CheckResult result{"Comprobantes cuadrados", {}};
    const ledgers::YearTables tables = ledgers::yearTables(bd.session(), year);
    // A voucher is identified by date, folio and type together, so its lines are summed under
    // those three. coalesce makes an empty amount count as 0, as sum() over nothing but nulls
    // would give null. The column numbers read below follow this SELECT's order.
    db::Statement st = tables.connection.prepare(
        "SELECT Fecha, Folio, Tipo, sum(coalesce(Debe, 0)), sum(coalesce(Haber, 0)) FROM " +
        tables.lines + " GROUP BY Fecha, Folio, Tipo ORDER BY Fecha, Folio, Tipo");
    while (st.step()) {
        const double debe = db::numberOf(st.column(3));
        const double haber = db::numberOf(st.column(4));
        // Amounts are floating point, so small differences are let through: 1000.4 against 1000
        // passes, while a gap of 0.5 or more is a fault.
        if (std::fabs(debe - haber) < 0.5)
            continue;
        const std::optional<db::Date> date = db::dateOf(st.column(0));
        // A date that cannot be read is shown as "?" so that the voucher is still reported.
        result.faults.push_back(
            "Comprobante " + db::textOf(st.column(2)) + " " +
            std::to_string(static_cast<long long>(db::numberOf(st.column(1)))) + " del " +
            (date ? common::dateToText(*date) : std::string("?")) + " descuadrado: Debe " +
            std::to_string(static_cast<long long>(std::llround(debe))) + ", Haber " +
            std::to_string(static_cast<long long>(std::llround(haber))));
    }
    return result;
}

CheckResult centralizedMonths(store::TBD& bd, int year) {
    CheckResult result{"Documentos centralizados", {}};
    // Each month with documents waiting adds a fault of its own, so a year can yield up to twelve.
    for (int month = 1; month <= 12; ++month)
        if (ledgers::documentsAwaitingCentralization(bd.session(), year, month))
            result.faults.push_back(std::string(common::monthName(month)) + " " +
                                    std::to_string(year) + ": Documentos Aun Sin Centralizar");
    return result;
}

} // namespace

std::vector<CheckResult> builtInChecks(store::TBD& bd, int year) {
    return {balancedVouchers(bd, year), centralizedMonths(bd, year)};
}

bool reportChecks(const std::vector<CheckResult>& results, std::ostream& out) {
    bool allHold = true;
    for (const CheckResult& result : results) {
        out << (result.faults.empty() ? "OK    " : "FALLA ") << result.check << '\n';
        for (const std::string& fault : result.faults)
            out << "      " << fault << '\n';
        // Once false it stays false, but the loop goes on so that later checks are printed too. An
        // empty list gives true.
        allHold = allHold && result.faults.empty();
    }
    return allHold;
}

std::vector<CheckResult> verificationChecks(store::TBD& bd, store::VoucherNumbering numbering) {
    maintenance::Verification verification(bd, nullptr, {}, true);
    // The lambdas hold `verification` by reference and run one after another on that single
    // object, so they must not outlive this function.
    const std::pair<const char*, std::function<maintenance::CheckResult()>> checks[] = {
        {"Comprobantes (Comprobante)",
         [&] {
             return verification.checkVouchers();
         }},
        {"Líneas y análisis (Sus Análisis)",
         [&] {
             return verification.checkLinesAgainstAnalysis();
         }},
        {"Análisis y comprobantes (Ver sus Comprobantes)",
         [&] {
             return verification.checkAnalysisAgainstVouchers(false);
         }},
        {"Análisis de centralización",
         [&] {
             return verification.checkCentralizationAnalysis(false);
         }},
        {"Ventas",
         [&] {
             return verification.checkSales(numbering);
         }},
        {"Compras",
         [&] {
             return verification.checkPurchases();
         }},
        {"Boletas de Honorarios",
         [&] {
             return verification.checkFeeReceipts(numbering);
         }},
        {"Boletas de Ventas",
         [&] {
             return verification.checkDailyReceipts(numbering);
         }},
        {"Cuentas Contables",
         [&] {
             return verification.checkChart();
         }},
        {"Auxiliares",
         [&] {
             return verification.checkAuxiliaries();
         }},
    };
    std::vector<CheckResult> results;
    for (const auto& [name, run] : checks) {
        const maintenance::CheckResult found = run();
        CheckResult result{name, {}};
        // "FIN" and blank lines are not findings; kept, they would make a check with nothing to
        // report look failed.
        for (const std::string& line : found.lines)
            if (line != "FIN" && !line.empty())
                result.faults.push_back(line);
        // Pending changes without any line of text still have to fail the check. With 2 repairs
        // and 0 deletions the fault reads "2 reparaciones y 0 eliminaciones pendientes"; when
        // there are lines, they speak for themselves and the counts are left out.
        if (result.faults.empty() && found.repairs + found.deletions > 0)
            result.faults.push_back(std::to_string(found.repairs) + " reparaciones y " +
                                    std::to_string(found.deletions) + " eliminaciones pendientes");
        results.push_back(std::move(result));
    }
    return results;
}

} // namespace tesela::cli
