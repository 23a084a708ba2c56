/*
 * Builds the text of the annual cost query and of the grid's filter without running either; the
 * sign rule for a net month is kept twice, once for amounts in memory and once as SQL, and the two
 * must change together.
 */
#include "ledgers/cost_annual.h"

#include "common/core/month.h"
#include "ledgers/month_totals.h"
#include "store/catalog/table_catalog.h"

namespace tesela::ledgers {

std::string annualCostFilter(int level, bool allAccounts, bool upperLevels) {
    const std::string expenses = allAccounts ? "" : kAnnualCostExpenses;
    return expenses + (upperLevels ? " nivel <= " : "nivel = ") + std::to_string(level);
}

double netMonthAmount(const std::string& equivalence, double debe, double haber) {
    return equivalence == "ACTIVO" || equivalence == "PERDIDA" ? debe - haber : haber - debe;
}

namespace {

// The same rule as netMonthAmount, in SQL, for month m.
std::string netMonthSql(int month) {
    // A null amount counts as 0; otherwise one unset month would turn the whole year's total null.
    const std::string debe = "coalesce(" + debeColumn(month) + ", 0)";
    const std::string haber = "coalesce(" + haberColumn(month) + ", 0)";
    return "CASE WHEN Equivalencia IN ('ACTIVO', 'PERDIDA') THEN " + debe + " - " + haber +
           " ELSE " + haber + " - " + debe + " END";
}

} // namespace

std::string annualCostSql(int year) {
    std::string sql = "SELECT Cuenta, Descripcion, Nivel, Equivalencia";
    std::string total;
    for (int m = 1; m <= kMonths; ++m) {
        sql += ", " + netMonthSql(m) + " AS " + std::string(common::monthName(m));
        // The month expressions are repeated because a select list cannot refer to its own
        // aliases.
        total += (m > 1 ? " + " : "") + netMonthSql(m);
    }
    sql += ", " + total + " AS Total FROM \"" + store::yearTableName("ctas", year) +
           "\" ORDER BY Cuenta";
    return sql;
}

} // namespace tesela::ledgers
