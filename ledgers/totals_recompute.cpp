/*
 * Rebuilds the month columns of a year's chart from its ledger lines. Both public operations check
 * the chart first and then share rebuild, which reads the account codes, adds the line sums of a
 * date range and writes the columns back inside one transaction. The free functions run the same
 * work on a data module and then reload its chart dataset. Errors leave as exceptions, so a step
 * placed after rebuild runs only when the new totals are committed.
 */
#include "ledgers/totals_recompute.h"

#include "common/core/month.h"
#include "common/core/user_error.h"
#include "ledgers/centralization_check.h"
#include "ledgers/chart_totals.h"
#include "ledgers/ledger_messages.h"
#include "ledgers/year_tables.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/window_hooks.h"

namespace tesela::ledgers {

namespace {

// Takes the panel down also when the rebuild fails.
class PanelScope {
public:
    PanelScope(store::ProgressPanel* panel, const std::string& caption, int steps) : panel_(panel) {
        if (panel_ != nullptr)
            panel_->begin(caption, steps);
    }
    ~PanelScope() {
        if (panel_ != nullptr)
            panel_->end();
    }
    // A copy would end the same panel twice.
    PanelScope(const PanelScope&) = delete;
    PanelScope& operator=(const PanelScope&) = delete;
    void step() {
        if (panel_ != nullptr)
            panel_->step();
    }

private:
    store::ProgressPanel* panel_;
};

common::MonthBounds boundsOf(int year, int month) {
    const auto bounds = common::monthBounds(year, month);
    // monthBounds gives no value for a bad month; raising here lets callers use the bounds without
    // a test.
    if (!bounds)
        throw std::out_of_range("month outside 1..12");
    return *bounds;
}

void refreshChart(store::TBD& bd) {
    // Skipped when the dataset is closed or not in browse state, so an edit in progress isn't
    // disturbed.
    if (bd.Cuentas().active() && bd.Cuentas().state() == db::DataSetState::Browse)
        bd.Cuentas().refresh();
}

} // namespace

TotalsRecomputation::TotalsRecomputation(db::Session& session, store::AuditLog& audit,
                                         store::ProgressPanel* panel)
    : session_(session), audit_(audit), panel_(panel) {}

void TotalsRecomputation::checkChart(int year, const std::string& missingMessage) {
    if (!chartExists(session_, year))
        common::raiseUserError(missingMessage);
    const YearTables tables = yearTables(session_, year);
    // One row is enough to prove the chart has accounts, so nothing is counted.
    db::Statement any = tables.connection.prepare("SELECT 1 FROM " + tables.chart + " LIMIT 1");
    if (!any.step())
        common::raiseUserError(msg::kNoAccounts);
}

void TotalsRecomputation::recomputeMonth(int year, int month) {
    // Called only for its exception: a bad month stops here, before any table is looked at.
    boundsOf(year, month);
    checkChart(year, msg::kYearNotDefined);
    const std::string name(common::monthName(month));
    if (documentsAwaitingCentralization(session_, year, month))
        common::raiseUserError(std::string(msg::kCannotClose) + name + "\n\r" +
                               msg::kAwaitingCentralization);
    rebuild(year, month, month, msg::kClosingPanel + name);
    // Written after rebuild returns, so a failed closing leaves no audit entry.
    audit_.grababitacora(msg::kClosingAudit + name);
}

void TotalsRecomputation::recomputeYear(int year) {
    checkChart(year, msg::kYearPrefix + std::to_string(year) + std::string(msg::kYearNotCreated));
    rebuild(year, 1, kMonths,
            msg::kYearPanel + std::to_string(year) + std::string(msg::kYearPanelEnd));
}

void TotalsRecomputation::rebuild(int year, int firstMonth, int lastMonth,
                                  const std::string& panelCaption) {
    const YearTables tables = yearTables(session_, year);
    // Opened before the codes are read, so reading, summing and writing belong to the same
    // transaction. Leaving before the commit keeps the old totals.
    db::TransactionGuard transaction(tables.connection);
    RolledUpTotals totals(readChartCodes(tables));
    PanelScope panel(panel_, panelCaption, 2);
    // One date range covers the whole job: for a year it runs from the first day of month 1 to the
    // last day of month 12, for a single month both bounds come from that month.
    addLineSums(tables, boundsOf(year, firstMonth).first, boundsOf(year, lastMonth).last,
                std::nullopt, totals);
    panel.step();
    writeMonthColumns(tables, totals, firstMonth, lastMonth);
    panel.step();
    transaction.commit();
}

void recomputeMonth(store::TBD& bd, int year, int month, store::ProgressPanel* panel) {
    TotalsRecomputation(bd.session(), bd.audit(), panel).recomputeMonth(year, month);
    refreshChart(bd);
}

void recomputeYear(store::TBD& bd, int year, store::ProgressPanel* panel) {
    TotalsRecomputation(bd.session(), bd.audit(), panel).recomputeYear(year);
    refreshChart(bd);
}

} // namespace tesela::ledgers
