/*
 * Builds a whole company on disk and leaves it open, all within the DemoBook constructor. Shared
 * state and folders come first, then the audit log, session, table maintenance and data module,
 * and last the recording, the parameter files and the opening. The opening works back through this
 * class's hook overrides, which load the parameters and put the supervisor to work. Recording sets
 * companyFolder_, which every later parameter save writes to, so it must run before them.
 */
#include "democompany/demo_book.h"

#include "common/config/folder_rules.h"
#include "common/config/parametros_ini.h"
#include "common/core/rut.h"
#include "common/core/user_error.h"
#include "democompany/demo_chart.h"
#include "democompany/demo_registers.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "registers/chart_book.h"
#include "store/datamodule/data_module_settings.h"
#include "store/parameters/company_parameters_load.h"
#include "store/parameters/company_parameters_save.h"
#include "store/selection/company_creation.h"
#include "store/selection/company_record.h"
#include "store/selection/new_company_folder.h"
#include "users/login/password_settings.h"
#include "users/login/working_tables.h"
#include "vouchers/voucher_book.h"

#include <stdexcept>

namespace tesela::demo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSupervisor = "SUPERVISOR";

// Joins in TableId order, since a std::set iterates sorted: tables named A and B give "A, B", and
// an empty set gives an empty string.
std::string tableNames(const std::set<store::TableId>& tables) {
    std::string names;
    for (store::TableId id : tables)
        names += (names.empty() ? "" : ", ") + store::tableSpec(id).name;
    return names;
}

} // namespace

DemoBook::DemoBook(const fs::path& dataRoot, const db::Date& today)
    : dataRoot_(dataRoot), today_(today), state_(today) {
    state_.dataRoot = dataRoot_;
    state_.installation = common::ParametrosIni(dataRoot_).readInstallation();
    state_.companiesRoot = state_.installation.companiesRoot;
    state_.transactionFolder = common::transactionFolderOf(dataRoot_);
    // Must exist before the RRALIAS alias is pointed at it and its database connected further
    // down.
    common::ensureFolderExists(state_.transactionFolder);
    state_.systemName = common::kSystemName;
    state_.separator = common::kAccountSeparator;
    state_.userName = kSupervisor;
    state_.userType = kSupervisor;

    // The callback reads today_ at each call, so a later setToday() moves the stamps that follow,
    // while the hour stays at 09:00:00 and no clock is consulted. It captures this, one reason a
    // DemoBook can't be copied.
    audit_ = std::make_unique<store::AuditLog>([this] {
        return store::AuditStamp{today_, db::Time{9, 0, 0}};
    });
    audit_->setSystem(state_.systemName);
    audit_->setUser(kSupervisor);

    session_.addAlias("RREMPRESAS", state_.companiesRoot);
    session_.addAlias("RRALIAS", state_.transactionFolder);
    session_.defineDatabase(store::databases::kEmpresas, "RREMPRESAS");
    session_.defineDatabase(store::databases::kAlias, "RRALIAS");

    const store::MaintenanceSettings settings = users::maintenanceSettings(
        state_.installation.usersShared(),
        users::readInitialSupervisorPassword(common::ParametrosIni(dataRoot_)));
    // Uses audit_ through this, so the log has to be built before the maintenance and outlive it.
    maintenance_ = std::make_unique<store::TableMaintenance>(
        session_, settings, [this](std::string_view text) { audit_->grababitacora(text); });
    bd_ = std::make_unique<store::TBD>(session_, state_, *audit_, [this] { return today_; });
    registers::installChartRules(*bd_);
    vouchers::installVoucherRules(*bd_);
    // CompanyOpeningHooks is a private base, so the conversion is possible only inside the class;
    // make_unique could not do it from a plain *this.
    store::CompanyOpeningHooks& hooks = *this;
    opening_ = std::make_unique<store::CompanyOpening>(*bd_, *maintenance_, hooks);

    // The register's table is created before its database is connected and opened, and
    // recordCompany() then appends through the open table.
    maintenance_->createCompanyRegister();
    session_.database(store::databases::kEmpresas).connect();
    session_.database(store::databases::kAlias).connect();
    bd_->openCompanyRegister();
    recordCompany();
    writeParameters();
    openCompany();
}

// Closes the company while the session and the log still exist, then releases in reverse order of
// construction: opening_ was given *bd_ and *maintenance_, so it goes first. audit_ is left to the
// member destructors, after its users.
DemoBook::~DemoBook() {
    if (bd_)
        bd_->closeCompany();
    opening_.reset();
    bd_.reset();
    maintenance_.reset();
}

// The company is recorded as the company data window records a new one: its folder (the first
// free "EMP" + n) and tables first, the register row last; the creation's audit texts open the
// new company's log once it is open. (The window's own rules stamp that log with the wall clock,
// which would make two demo companies differ.)
void DemoBook::recordCompany() {
    std::string rut = demoCompanyRut();
    if (!common::checkAndFormatRut(rut))
        throw std::logic_error("the demo company's RUT does not validate");
    companyFolder_ = store::newCompanyFolder(state_.companiesRoot);
    store::CompanyFolderCreation creation(
        {state_.companiesRoot, state_.transactionFolder},
        users::maintenanceSettings(
            state_.installation.usersShared(),
            users::readInitialSupervisorPassword(common::ParametrosIni(dataRoot_))),
        companyFolder_, today_.year);
    db::Table& companies = bd_->Empresas();
    companies.append();
    companies.field("Rut").setAsString(rut);
    companies.field("Empresa").setAsString(kDemoCompanyShortName);
    companies.field("Nombre").setAsString(kDemoCompanyName);
    companies.field("Direccion").setAsString("Av. Libertador Bernardo O'Higgins 1234");
    companies.field("Comuna").setAsString("SANTIAGO");
    companies.field("Giro").setAsString("COMERCIALIZADORA DE ARTICULOS DE FERRETERIA");
    companies.field("RepresentanteLegal").setAsString("Juan Pérez Soto");
    companies.field("RutRepresentanteLegal").setAsString(demoRut(12345678));
    companies.field("Contador").setAsString("María González Rojas");
    companies.field("RutContador").setAsString(demoRut(9876543));
    companies.field("Alias").setAsString(companyFolder_.string());
    companies.field("FechaIngreso").setAsDate(today_);
    companies.post();
    // Reached only once post() has succeeded; an exception before it leaves the creation unkept.
    creation.keep();
    creationAudit_ = creation.auditTexts();
    creationAudit_.push_back(std::string(store::kCompanyRecordedAudit) + rut + " " +
                             kDemoCompanyShortName);
}

// What the parameters window's save buttons write for a company set up by an accountant.
void DemoBook::writeParameters() {
    // A scratch copy, dropped at the end: parameters_ gets its values from loadParameters().
    store::CompanyParameters held;
    store::saveAccountStructure(companyFolder_, held, demoAccountStructure());
    store::escribeempresa(companyFolder_, held, demoSpecialAccounts());
    store::saveBanks(companyFolder_, held, {{kDemoBankCode, kDemoBankName}});
    store::VoucherSettings vouchers;
    vouchers.libraryBackup = true;
    store::saveVoucherSettings(companyFolder_, held, vouchers);
    store::IncomeStatementSettings income;
    // One level short of the deepest: a chart of four levels would give 3.
    income.level = kDemoLevels - 1;
    store::saveIncomeStatementSettings(companyFolder_, held, income);
    store::saveProcessPeriod(companyFolder_, held, today_.year, 1);
}

void DemoBook::openCompany() {
    // Puts the register on the company's row, because selectCurrentCompany() takes no argument and
    // works on the current one.
    if (!bd_->Empresas().locate("Rut", {db::Value{demoCompanyRut()}}))
        throw std::logic_error("the demo company was not recorded");
    (void)opening_->selectCurrentCompany();
    for (const std::string& text : creationAudit_)
        audit_->grababitacora(text);
}

void DemoBook::setProcessMonth(int year, int month) {
    // The file is written first, so if the save throws, the program state keeps its former month.
    store::saveProcessPeriod(companyFolder_, parameters_, year, month);
    state_.setProcessPeriod(year, month);
}

void DemoBook::loadParameters() {
    (void)store::leeempresa(state_, parameters_, today_);
    // Derived from parameters_, so it has to follow the load above.
    bd_->setSettings(store::dataModuleSettings(parameters_));
}

// The supervisor works in a transaction folder of its own, as after a login.
bool DemoBook::logIn() {
    // Changes state_.transactionFolder, which the lines below read: the alias must point to the
    // new folder before the working tables are recreated and opened there.
    state_.useTransactionFolderOf(kSupervisor);
    users::pointWorkingAlias(session_, state_.transactionFolder);
    users::recreateWorkingTables(session_);
    bd_->openWorkingTables();
    user_ = common::CurrentUser(kSupervisor, kSupervisor, "1111", state_.transactionFolder);
    return true;
}

// With no window to show, missing tables end in a user error that lists their names.
void DemoBook::showTableMaintenance(const std::set<store::TableId>& missing) {
    common::raiseUserError("Tablas de la empresa que no se pudieron abrir: " + tableNames(missing));
}

} // namespace tesela::demo
