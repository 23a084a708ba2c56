/*
 * Gives the checks their shared frame: one connection, quoted table names and a run object that
 * holds a transaction from its construction on. A check reports to the run as it goes and calls
 * finish once, as its last act, since finish moves the findings out. Changes survive only the path
 * through the commit; a report-only run, a refusal or an exception leaves them to the guard's
 * rollback.
 */
#include "maintenance/verification_run.h"

#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/rounding.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "platform/db/table.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"

#include <cmath>
#include <fmt/format.h>

namespace tesela::maintenance::detail {

namespace {

std::string quoted(const db::Table& table) {
    return db::quoteIdentifier(table.tableName());
}

// The open datasets re-read what the check changed underneath them.
void refreshViews(store::TBD& bd) {
    for (db::Table* table :
         {&bd.CContables(), &bd.ItContables(), &bd.Analisis(), &bd.Bitacora(), &bd.Auxiliares(),
          &bd.Ventas(), &bd.ItVentas(), &bd.COMPRAS(), &bd.ITCOMPRAS(), &bd.BolHonorarios(),
          &bd.BolHonorariosIt(), &bd.BolVentas()}) {
        try {
            // Only a view at rest is re-read; one in edit or insert keeps its pending row.
            if (table->active() && table->state() == db::DataSetState::Browse)
                table->refresh();
        } catch (const std::exception&) {
            // A view that cannot re-read keeps its row; the next move reads again.
        }
    }
}

} // namespace

// The checks join annual and company tables in one statement, so both must be reachable through
// one connection; the folder comparison stops a check before its first query.
db::Connection& companyConnection(store::TBD& bd) {
    db::Session& session = bd.session();
    db::Connection& year = session.database(bd.CContables().databaseName()).connection();
    db::Connection& company = session.database(bd.Analisis().databaseName()).connection();
    if (year.folder() != company.folder())
        throw db::EngineError(db::EngineError::Kind::State,
                              "Las tablas anuales y las de la empresa deben estar en la misma "
                              "carpeta para verificar");
    return company;
}

YearTables yearTablesOf(store::TBD& bd) {
    YearTables t;
    t.year = bd.state().process.year();
    t.chart = quoted(bd.Cuentas());
    t.headers = quoted(bd.CContables());
    t.lines = quoted(bd.ItContables());
    t.analysis = quoted(bd.Analisis());
    t.auxiliaries = quoted(bd.Auxiliares());
    // Zero-padded ISO text sorts as dates do, so plain >= and <= select the year: 2024 gives
    // "2024-01-01" to "2024-12-31".
    t.first = db::Value{fmt::format("{:04}-01-01", t.year)};
    t.last = db::Value{fmt::format("{:04}-12-31", t.year)};
    return t;
}

// The connection is resolved before the transaction, and the gauge starts last, so a refused
// folder leaves neither open. `confirm` is kept by reference and must outlive the run.
CheckRun::CheckRun(store::TBD& bd, store::ProgressPanel* panel, const ChangePolicy& confirm,
                   std::string_view caption, int steps, std::string auditName)
    : bd_(bd), panel_(panel), confirm_(confirm), connection_(companyConnection(bd)),
      transaction_(connection_), auditName_(std::move(auditName)) {
    if (panel_ != nullptr)
        panel_->begin(caption, steps);
}

// Also runs when a check throws, so the gauge is closed; the guard member is destroyed after this
// body.
CheckRun::~CheckRun() {
    if (panel_ != nullptr)
        panel_->end();
}

void CheckRun::step() {
    if (panel_ != nullptr)
        panel_->step();
}

CheckResult CheckRun::finish(bool endWithFin) {
    if (confirm_.reportOnly) {
        // The transaction guard rolls every change back on scope exit.
        if (endWithFin)
            result_.lines.emplace_back("FIN");
        return std::move(result_);
    }
    // Only deletions noted through deletedUnasked lead to a question; with none, or with no
    // callback, the commit follows directly.
    if (!unasked_.empty() && confirm_.confirm && !confirm_.confirm(unasked_)) {
        // The transaction guard rolls everything back on scope exit.
        CheckResult declined;
        // A fresh result carries the findings without the run's counts, since none of the changes
        // stay.
        declined.lines = std::move(result_.lines);
        declined.declined = true;
        return declined;
    }
    // Written while the transaction is still open; the views are re-read only after the commit.
    bd_.audit().grababitacora(fmt::format("Verifica {}: {} reparaciones, {} eliminaciones",
                                          auditName_, result_.repairs, result_.deletions));
    connection_.noteChange();
    transaction_.commit();
    refreshViews(bd_);
    if (endWithFin)
        result_.lines.emplace_back("FIN");
    return std::move(result_);
}

double number(const db::Statement& st, int column) {
    return db::numberOf(st.column(column));
}

std::string text(const db::Statement& st, int column) {
    return db::textOf(st.column(column));
}

std::optional<db::Date> date(const db::Statement& st, int column) {
    return db::dateOf(st.column(column));
}

std::string dateText(const db::Statement& st, int column) {
    const auto d = date(st, column);
    return d ? common::dateToText(*d) : std::string();
}

std::string amountText(double value) {
    if (std::isfinite(value) && value == std::trunc(value))
        return fmt::format("{:.0f}", value);
    return fmt::format("{}", value);
}

double wholePesos(double value) {
    return common::roundHalfEven(value);
}

} // namespace tesela::maintenance::detail
