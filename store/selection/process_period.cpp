/*
 * Moves the process period either lastingly or for one operation. The lasting change writes the
 * company's settings and the program state and then moves the year tables; the scoped one touches
 * the state alone. Each keeps the period it found, so that it can be put back.
 */
#include "store/selection/process_period.h"

#include "platform/db/table.h"
#include "store/catalog/table_catalog.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters_save.h"
#include "store/selection/selection_messages.h"

namespace tesela::store {

namespace msg = selection_messages;

bool yearDefined(TBD& bd, int year) {
    const TableSpec& chart = tableSpec(TableId::ctas);
    db::Table table(bd.session(), chart.databaseName, storedTableName(chart, year));
    return table.exists();
}

ProcessPeriodChange::ProcessPeriodChange(TBD& bd, CompanyParameters& parameters)
    : bd_(bd), parameters_(parameters), original_(bd.state().process) {}

std::optional<std::string> ProcessPeriodChange::change(int year, int month) {
    const common::ProcessPeriod period(year, month); // refuses a month outside 1..12 first
    // The period is applied even when this is false: 2031 without a chart stays in force and gives
    // "2031 : Año Contable NO Definido ".
    const bool defined = yearDefined(bd_, period.year());
    apply(period.year(), period.month());
    if (!defined)
        return std::to_string(period.year()) + std::string(msg::kYearNotDefined);
    return std::nullopt;
}

void ProcessPeriodChange::restore(ProgressPanel* panel) {
    const common::ProcessPeriod current = bd_.state().process;
    if (current == original_)
        return;
    // Within one year the year tables already belong to the right year, so they are left alone and
    // no panel is shown.
    if (current.year() == original_.year()) {
        saveProcessPeriod(bd_.state().companyFolder(), parameters_, original_.year(),
                          original_.month());
        bd_.state().process = original_;
        return;
    }
    if (panel)
        panel->begin(msg::kRestoringPeriod, 2);
    try {
        apply(original_.year(), original_.month());
        if (panel) {
            panel->step();
            panel->end();
        }
    } catch (...) {
        if (panel)
            panel->end();
        throw;
    }
}

void ProcessPeriodChange::apply(int year, int month) {
    saveProcessPeriod(bd_.state().companyFolder(), parameters_, year, month);
    bd_.state().setProcessPeriod(year, month);
    // This call gets no year, so the state must already hold the new one.
    bd_.rebindYearTables();
    if (yearDefined(bd_, year))
        bd_.openYearTables();
}

ScopedProcessPeriod::ScopedProcessPeriod(common::ProgramState& state, int year, int month)
    : state_(state), saved_(state.process) {
    state_.setProcessPeriod(year, month);
}

ScopedProcessPeriod::~ScopedProcessPeriod() {
    state_.process = saved_;
}

} // namespace tesela::store
