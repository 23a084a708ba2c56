#include "store/maintenance_ops/maintenance_steps.h"

#include "common/config/program_state.h"
#include "common/core/user_error.h"
#include "store/catalog/company_folder.h"
#include "store/catalog/table_catalog.h"
#include "store/catalog/table_maintenance.h"
#include "store/datamodule/data_module.h"

#include <exception>

namespace tesela::store {

namespace {

bool editing(const db::Table& table) {
    return table.state() == db::DataSetState::Edit || table.state() == db::DataSetState::Insert;
}

// Voucher headers and lines are shown by number while the window works on them.
void orderByNumber(db::Table& table) {
    if (editing(table))
        return;
    table.cancelRange();
    table.setFiltered(false);
    table.setFilterText("");
    table.setIndexName("Numero");
}

// The process year of the data module, changed for a scope and put back at its end.
class ProcessYearOverride {
public:
    ProcessYearOverride(common::ProgramState& state, int year)
        : state_(state), saved_(state.process) {
        state_.setProcessPeriod(year, saved_.month());
    }
    ~ProcessYearOverride() { state_.process = saved_; }
    ProcessYearOverride(const ProcessYearOverride&) = delete;
    ProcessYearOverride& operator=(const ProcessYearOverride&) = delete;

private:
    common::ProgramState& state_;
    common::ProcessPeriod saved_;
};

// The company register re-created with its sample company and opened again. False when the
// new register does not open.
bool recreateCompanyRegister(TBD& bd, TableMaintenance& maintenance) {
    bd.Empresas().close();
    maintenance.createTickedTables({TableId::Empresas}, bd.state().process.year());
    try {
        bd.openCompanyRegister();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

void prepareDatasetsForMaintenance(TBD& bd) {
    bd.resetViews();
    orderByNumber(bd.CContables());
    orderByNumber(bd.ItContables());
}

std::set<TableId> reopenCompanyTables(TBD& bd, TableMaintenance& maintenance) {
    std::set<TableId> missing;
    try {
        missing = bd.openCompany(maintenance);
    } catch (const std::exception&) {
        // Opening never raises: a company that cannot even be connected misses every table.
        missing.insert(companyOpenOrder().begin(), companyOpenOrder().end());
    }
    try {
        bd.openWorkingTables();
    } catch (const std::exception&) {
        missing.insert({TableId::ItConttr, TableId::tranalisis});
    }
    return missing;
}

CompanyReopener::~CompanyReopener() {
    if (!done_)
        reopenCompanyTables(bd_, maintenance_);
}

std::set<TableId> CompanyReopener::reopen() {
    done_ = true;
    return reopenCompanyTables(bd_, maintenance_);
}

std::set<TableId> recreateTickedTables(TBD& bd, TableMaintenance& maintenance,
                                       const std::set<TableId>& ticked) {
    bool registerMissing = false;
    if (ticked.contains(TableId::Empresas))
        registerMissing = !recreateCompanyRegister(bd, maintenance);

    ensureCompanyFolder(bd.state().companyFolder().string());

    std::set<TableId> companyTables = ticked;
    companyTables.erase(TableId::Empresas);
    std::set<TableId> missing;
    {
        bd.closeCompany();
        CompanyReopener reopener(bd, maintenance);
        maintenance.createTickedTables(companyTables, bd.state().process.year());
        missing = reopener.reopen();
    }
    if (registerMissing)
        missing.insert(TableId::Empresas);
    return missing;
}

std::string createAccountingYear(TBD& bd, TableMaintenance& maintenance, int year) {
    if (maintenance.exists(TableId::ctas, year))
        throw common::UserError("Plan de cuenta ya existe. Se supone año creado");
    CompanyReopener reopener(bd, maintenance); // runs after the process year is back
    ProcessYearOverride processYear(bd.state(), year);
    bd.rebindYearTables();
    return maintenance.createYear(year);
}

} // namespace tesela::store
