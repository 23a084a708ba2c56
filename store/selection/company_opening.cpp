/*
 * Switches the program from one company to another in a fixed chain of steps. The two public
 * entries only settle which register row is current; open() then closes the old company, finds the
 * folder, moves the aliases, loads the parameters, connects, opens the tables, copies the identity
 * and logs in. Later steps read what earlier ones left in the shared program state, so the order
 * cannot be changed freely. Whatever needs a window goes through the hooks.
 */
#include "store/selection/company_opening.h"

#include "common/config/program_state.h"
#include "common/core/user_error.h"
#include "store/audit/audit_log.h"
#include "store/catalog/table_maintenance.h"
#include "store/datamodule/data_module.h"
#include "store/selection/company_aliases.h"
#include "store/selection/company_folder.h"
#include "store/selection/selection_messages.h"

#include <filesystem>
#include <system_error>

namespace tesela::store {

namespace fs = std::filesystem;
namespace msg = selection_messages;

namespace {

// The gauge of "Preparando Tablas": one step per stage, put away however the opening ends.
class PreparingTables {
public:
    explicit PreparingTables(ProgressPanel* panel) : panel_(panel) {
        if (panel_)
            panel_->begin(msg::kPreparingTables, msg::kPreparingSteps);
    }
    ~PreparingTables() {
        if (panel_)
            panel_->end();
    }
    PreparingTables(const PreparingTables&) = delete;
    PreparingTables& operator=(const PreparingTables&) = delete;

    void step() {
        if (panel_)
            panel_->step();
    }

private:
    // Not owned; when null, the gauge does nothing.
    ProgressPanel* panel_;
};

// The tables that belong to one process year, whose absence is normal until that year is created.
bool isYearTable(TableId id) {
    return id == TableId::ctas || id == TableId::cenc || id == TableId::comc || id == TableId::comd;
}

bool folderExists(const fs::path& folder) {
    // With an error code, a path that cannot be examined counts as missing instead of throwing a
    // filesystem error.
    std::error_code error;
    return !folder.empty() && fs::is_directory(folder, error);
}

} // namespace

bool yearTablesMissing(const std::set<TableId>& missing) {
    for (TableId id : missing)
        if (isYearTable(id))
            return true;
    return false;
}

// Only references are kept, so all three objects must outlive this one.
CompanyOpening::CompanyOpening(TBD& bd, TableMaintenance& maintenance, CompanyOpeningHooks& hooks)
    : bd_(bd), maintenance_(maintenance), hooks_(hooks) {}

OpeningResult CompanyOpening::selectCompany(std::string_view rut, ProgressPanel* progress) {
    db::Table& companies = bd_.Empresas();
    // A register row being entered is never posted on the way: only the company data window
    // records a company, after its folder and tables exist.
    if (companies.state() != db::DataSetState::Browse)
        common::raiseUserError("Termine primero el ingreso o la modificación de la empresa");
    if (!companies.locate("Rut", {db::Value{std::string(rut)}}))
        common::raiseUserError("Empresa no registrada: " + std::string(rut));
    return open(progress);
}

OpeningResult CompanyOpening::selectCurrentCompany(ProgressPanel* progress) {
    if (bd_.Empresas().isEmpty())
        common::raiseUserError("No hay empresas registradas");
    return open(progress);
}

OpeningResult CompanyOpening::open(ProgressPanel* progress) {
    common::ProgramState& state = bd_.state();
    db::Session& session = bd_.session();
    PreparingTables gauge(progress);

    closeCompanyInUse();
    gauge.step();

    const fs::path folder =
        registeredCompanyFolder(state.companiesRoot, bd_.Empresas().field("Alias").asString());
    gauge.step();
    // The company in use is closed by now, so a missing folder leaves the program with no company
    // open, not with the former one.
    if (!folderExists(folder)) {
        state.startupSucceeded = false;
        common::raiseUserError(std::string(msg::kNoFolder) + folder.string());
    }
    // Set before loadParameters(), which finds the company's settings file through this folder.
    state.company.folder = folder;
    gauge.step();

    pointCompanyAliases(session, folder);
    gauge.step();

    hooks_.loadParameters();
    gauge.step();

    connectCompanyDatabases(session);
    gauge.step();

    // Read only after loadParameters(), which sets the process period; read earlier, it would be
    // the year of the former company.
    const int year = state.process.year();
    // The ctas table alone decides whether the year is defined; the other three year tables are
    // not looked at here.
    const bool yearDefined = maintenance_.exists(TableId::ctas, year);
    if (!yearDefined)
        hooks_.inform(std::to_string(year) + std::string(msg::kYearUndefined));
    std::set<TableId> missing = bd_.openCompany(maintenance_);
    // Without this, logIn() would offer table maintenance for a year that simply has not been
    // created. When the year is defined, a year table that fails to open stays in the set and is
    // reported.
    if (!yearDefined)
        std::erase_if(missing, isYearTable); // expected: the year is created later
    state.startupSucceeded = true;
    gauge.step();

    copyIdentity();
    gauge.step();

    if (!logIn(missing))
        return OpeningResult::LoginCancelled;
    gauge.step();

    hooks_.companyOpened();
    return yearDefined ? OpeningResult::Opened : OpeningResult::OpenedWithoutYear;
}

// The tables of the company in use close before any alias moves; until the new company is
// open no identity is in force but the folder being opened.
void CompanyOpening::closeCompanyInUse() {
    bd_.closeCompany();
    bd_.state().company = {};
}

// Fills the fields one by one instead of assigning a whole new SelectedCompany, because
// company.folder was set earlier in open() and has to survive.
void CompanyOpening::copyIdentity() {
    db::Table& companies = bd_.Empresas();
    common::SelectedCompany& company = bd_.state().company;
    company.Nombre = companies.field("Nombre").asString();
    company.Empresa = companies.field("Empresa").asString();
    company.Rut = companies.field("Rut").asString();
    company.Direccion = companies.field("Direccion").asString();
    company.Giro = companies.field("Giro").asString();
    company.Comuna = companies.field("Comuna").asString();
    company.RutRepresentanteLegal = companies.field("RutRepresentanteLegal").asString();
    company.RepresentanteLegal = companies.field("RepresentanteLegal").asString();
}

bool CompanyOpening::logIn(const std::set<TableId>& missing) {
    common::ProgramState& state = bd_.state();
    // Both start at the initial user, and the hook may replace them. The type is read again after
    // the login: only if it is still kInitialUser are missing tables offered for maintenance.
    state.userName = common::kInitialUser;
    state.userType = common::kInitialUser;
    bool loggedIn = false;
    try {
        loggedIn = hooks_.logIn();
    } catch (...) {
        closeCompanyInUse(); // nobody works on a company whose login failed
        throw;
    }
    if (!loggedIn) {
        closeCompanyInUse();
        state.startupSucceeded = false;
        return false;
    }
    // Only after a successful login, so that later audit lines carry the name the hook left in the
    // state.
    bd_.audit().setUser(state.userName);
    if (state.userType == common::kInitialUser && !missing.empty())
        hooks_.showTableMaintenance(missing);
    return true;
}

} // namespace tesela::store
