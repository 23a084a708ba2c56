/*
 * Prints the chart of accounts as a listing with one line per account. The rows are first read
 * whole into memory by a query of their own, then drawn one by one on the listing builder, with a
 * page break wherever the leading code digits change. The page break relies on the rows arriving
 * in code order, which the query provides. The level check and the audit entry come before any
 * reading or drawing. A false from the builder's line advance travels up and ends the drawing
 * early.
 */
#include "registers/plan_listing.h"

#include "common/core/user_error.h"
#include "common/printing/line_printer.h"
#include "output/listing/tlistadofacil.h"
#include "platform/db/connection.h"
#include "platform/db/sql_text.h"
#include "platform/db/table.h"
#include "registers/account_code.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/window_hooks.h"

#include <cmath>

namespace tesela::registers {

// Named, not anonymous: unity batches compile several files as one.
namespace plan_lines {

// The panel is taken down however the listing ends.
class PanelScope {
public:
    PanelScope(store::ProgressPanel* panel, int steps) : panel_(panel) {
        // A null panel is accepted: the listing then runs without showing progress.
        if (panel_ != nullptr)
            panel_->begin(kPlanProgressCaption, steps);
    }
    ~PanelScope() {
        if (panel_ != nullptr)
            panel_->end();
    }
    // A copy would call end() a second time on the same panel.
    PanelScope(const PanelScope&) = delete;
    PanelScope& operator=(const PanelScope&) = delete;
    void step() const {
        if (panel_ != nullptr)
            panel_->step();
    }

private:
    store::ProgressPanel* panel_;
};

void defineColumns(output::Tlistadofacil& listing) {
    listing.defineColumn(1, "Código de Cuenta", 3);
    listing.defineColumn(2, "Nombre de la Cuenta", 7.5);
    listing.defineColumn(3, "Clasificación", 2.5);
    listing.defineColumn(4, "Nivel", 1);
    listing.defineColumn(5, "Tipo Auxiliar", 3.5);
    listing.defineColumn(6, "CC.", 1);
    listing.defineColumn(7, " IG.", 1);
    listing.defineColumn(8, " Habilitada", 1);
}

// The builder starts a page when the current one is full: the rest of this one is passed over.
bool finishPage(output::Tlistadofacil& listing) {
    // On a page that is already full the loop does nothing, and the caller's own nextLine() opens
    // the new page.
    while (listing.position() < listing.usableLines())
        if (!listing.nextLine())
            return false;
    return true;
}

void printRow(output::Tlistadofacil& listing, const PlanRow& row) {
    listing.text(1, row.code);
    listing.text(2, row.description);
    listing.text(3, row.classification);
    listing.text(4, std::to_string(row.level));
    listing.text(5, row.auxiliaryType);
    if (row.costCentre)
        listing.text(6, "Si");
    if (row.expenseItem)
        listing.text(7, "Si");
    if (!row.enabled)
        listing.text(8, "No");
}

} // namespace plan_lines

std::vector<PlanRow> readPlan(db::Table& chart) {
    db::Statement st = chart.connection().prepare(
        "SELECT Cuenta, Descripcion, Equivalencia, Nivel, TipoAuxiliar, CentroCosto, Var1, "
        "Habilitada FROM " +
        db::quoteIdentifier(chart.tableName()) + " ORDER BY Cuenta");
    std::vector<PlanRow> rows;
    while (st.step()) {
        PlanRow row;
        row.code = db::textOf(st.column(0));
        row.description = db::textOf(st.column(1));
        row.classification = db::textOf(st.column(2));
        // Rounded, not truncated: a level read as 2.9999 gives 3, where a plain cast would give 2.
        row.level = static_cast<int>(std::lround(db::numberOf(st.column(3))));
        row.auxiliaryType = db::textOf(st.column(4));
        row.costCentre = db::numberOf(st.column(5)) != 0;
        row.expenseItem = db::numberOf(st.column(6)) != 0;
        row.enabled = db::numberOf(st.column(7)) != 0;
        rows.push_back(std::move(row));
    }
    return rows;
}

bool printPlan(output::Tlistadofacil& listing, const std::vector<PlanRow>& rows,
               const store::DataModuleSettings& settings, store::ProgressPanel* panel) {
    common::ListingGuard guard(listing.printer());
    plan_lines::PanelScope progress(panel, static_cast<int>(rows.size()));
    listing.reset();
    listing.setTitle(1, kPlanTitle);
    plan_lines::defineColumns(listing);
    // With a first level of one digit, 1.01 and 1.02 both give "1" and share a page, while 2.01
    // gives "2" and starts another. A code shorter than this length is compared whole.
    const auto groupLength = static_cast<std::size_t>(settings.codeLength(1));
    std::string group;
    bool first = true;
    bool completed = true;
    for (const PlanRow& row : rows) {
        std::string rowGroup = row.code.substr(0, groupLength);
        // Without `first`, the initially empty `group` would differ from the first row's and pass
        // over a whole page before it.
        const bool newGroup = !first && rowGroup != group;
        first = false;
        group = std::move(rowGroup);
        // The short circuit matters: once finishPage() reports a stop, nextLine() is not called
        // again.
        if ((newGroup && !plan_lines::finishPage(listing)) || !listing.nextLine()) {
            completed = false; // stopped by the user: the builder has ended the job
            break;
        }
        plan_lines::printRow(listing, row);
        progress.step();
    }
    // Reached after a stop and with no rows too; an empty chart counts as completed.
    listing.end();
    return completed;
}

void printChartPlan(store::TBD& bd, output::Tlistadofacil& listing, store::ProgressPanel* panel) {
    // Checked first, so a refused print leaves no audit entry and codeLength(1) is not asked for
    // while no level is defined.
    if (bd.settings().accountLevels <= 0)
        common::raiseUserError(kLevelsUndefinedMessage);
    // Recorded before drawing, so a listing the user stops is in the audit as well.
    bd.audit().grababitacora(kPlanAuditText);
    printPlan(listing, readPlan(bd.Cuentas()), bd.settings(), panel);
}

} // namespace tesela::registers
