/*
 * Builds the program's working objects without windows, opens one company and logs a user in. The
 * constructor prepares folders, aliases and the company register; open() then finds the company's
 * RUT and hands it to CompanyOpening, which calls back into this object through its hooks to load
 * parameters and log in. Hooks cannot receive the credentials or return a reason, so credentials_
 * and loginFailure_ carry them between open() and logIn(). Notices go to standard error, which
 * keeps standard output for the command's results. The objects refer to one another, so the order
 * in which they are built and destroyed matters.
 */
#include "cli/headless_company.h"

#include "cli/cli_failure.h"
#include "common/access/current_user.h"
#include "common/config/file_access_error.h"
#include "common/config/folder_rules.h"
#include "common/config/parametros_ini.h"
#include "common/config/program_state.h"
#include "common/config/storage_settings_ini.h"
#include "common/core/date_text.h"
#include "common/core/error_display.h"
#include "common/core/month.h"
#include "common/core/number_format.h"
#include "common/core/user_error.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "registers/chart_book.h"
#include "store/audit/audit_log.h"
#include "store/catalog/table_maintenance.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/data_module_settings.h"
#include "store/parameters/company_parameters.h"
#include "store/parameters/company_parameters_load.h"
#include "store/selection/process_period.h"
#include "users/login/login_service.h"
#include "users/login/password_settings.h"
#include "vouchers/voucher_book.h"

#include <algorithm>
#include <cctype>
#include <iostream>

namespace tesela::cli {

namespace {

// What the windows write when a login is refused and when a user enters.
constexpr const char* kFailedLoginAudit = "Ingreso fallido usuario ";
constexpr const char* kEntryAudit = "Entrada al Sistema   ";
constexpr const char* kInitialUser = "SUPERVISOR";
constexpr const char* kInitialPasswordRefused =
    "La clave de SUPERVISOR es la clave inicial: cámbiela en tesela antes de usar tesela-cli";
constexpr const char* kInitialPasswordWarning =
    "Aviso: la clave de SUPERVISOR es todavía la clave inicial; cámbiela en tesela";

// Works byte by byte with the C locale in force. The parameter is unsigned char because toupper is
// undefined for negative values, which a plain char can hold for bytes above 127.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

// Builds objects in order of dependence: state and session first, then the audit log, then the
// data module that refers to all three, then what works on the data module. No company is open
// when it ends, only the register of companies.
HeadlessCompany::HeadlessCompany(const std::filesystem::path& dataRoot)
    : dataRoot_(common::normalizedFolder(std::filesystem::absolute(dataRoot))) {
    // This setting belongs to the db layer, not to this object, and the destructor clears it. Two
    // HeadlessCompany objects alive together would share it, and the first one destroyed would
    // remove it for the other.
    db::setNumberFormatter(&common::formatNumber);
    if (!std::filesystem::is_directory(dataRoot_))
        failData("No existe el directorio de datos " + dataRoot_.string());
    state_ = std::make_unique<common::ProgramState>(common::currentDateParts());
    state_->paperMode = common::PaperMode::Blank;
    state_->driverName = common::kDriverName;
    state_->separator = common::kAccountSeparator;
    state_->systemName = common::kSystemName;
    session_ = std::make_unique<db::Session>();
    try {
        // Folders come before aliases, since registerAliases points its names at the companiesRoot
        // and transactionFolder that prepareFolders fills in.
        prepareFolders();
        registerAliases();
        audit_ = std::make_unique<store::AuditLog>();
        audit_->setSystem(state_->systemName);
        audit_->setUser(state_->userName);
        bd_ = std::make_unique<store::TBD>(*session_, *state_, *audit_);
        registers::installChartRules(*bd_);
        vouchers::installVoucherRules(*bd_);
        const common::ParametrosIni parametros(state_->dataRoot);
        // One set of settings, with the installation's initial supervisor password, feeds both the
        // table maintenance and the login service, so the two agree on shared users and on that
        // password.
        const store::MaintenanceSettings settings = users::maintenanceSettings(
            state_->installation.usersShared(), users::readInitialSupervisorPassword(parametros));
        // The callback looks up audit_ when it is called, so the audit log has to outlive the
        // table maintenance; the destructor keeps to that.
        maintenance_ = std::make_unique<store::TableMaintenance>(
            *session_, settings, [this](std::string_view text) { audit_->grababitacora(text); });
        // Lets the login service close the three working tables and open them again. The hooks
        // reach bd_ through `this`, so login_ must be gone before bd_ is.
        users::WorkingTablesHooks workingTables{[this] {
                                                    bd_->TRContables().close();
                                                    bd_->TRAnalisis().close();
                                                    bd_->trpagina().close();
                                                },
                                                [this] {
                                                    bd_->openWorkingTables();
                                                }};
        login_ = std::make_unique<users::LoginService>(
            *session_, *state_,
            users::LoginSettings{settings.sharedUsers, settings.initialSupervisorPassword},
            std::move(workingTables));
        // Has to exist before a company is opened, because the loadParameters hook dereferences
        // it.
        parameters_ = std::make_unique<store::CompanyParameters>();
        // The hooks interface is a private base, so this conversion works only inside the class;
        // callers cannot use a HeadlessCompany as hooks.
        store::CompanyOpeningHooks& hooks = *this;
        opening_ = std::make_unique<store::CompanyOpening>(*bd_, *maintenance_, hooks);
        // Tested before connecting, so a data root without a register gets a message naming the
        // folder instead of a database error.
        if (!maintenance_->exists(store::TableId::Empresas))
            failData("No existe el registro de empresas en " + state_->companiesRoot.string());
        session_->database("EMPRESAS").connect();
        session_->database("ALIAS").connect();
        bd_->openCompanyRegister();
    } catch (const CliFailure&) {
        // Handlers are tried from top to bottom. A failure already worded by failData passes
        // through unchanged, a file access error keeps its reason, and the rest is turned into
        // display text.
        throw;
    } catch (const common::FileAccessError& error) {
        failData(error.userMessage() + " " + error.reason());
    } catch (const std::exception& error) {
        failData(common::errorDisplayText(error.what()));
    }
}

// The period chosen for the command goes first, then the objects in reverse.
HeadlessCompany::~HeadlessCompany() {
    period_.reset();
    opening_.reset();
    login_.reset();
    // The voucher book is reached through the data module, so its line printer has to be detached
    // while bd_ still exists.
    if (bd_)
        vouchers::voucherBook(*bd_).setLinePrinter(nullptr);
    // The maintenance goes before audit_, which its callback uses, and so does the data module,
    // which was built on the log. session_ and state_ are not reset here: as members they are
    // destroyed after this body, so they outlive everything built on them.
    maintenance_.reset();
    bd_.reset();
    audit_.reset();
    db::setNumberFormatter(nullptr);
}

const common::CurrentUser& HeadlessCompany::user() const {
    return login_->currentUser();
}

// Reads the installation first, because the companies' root and the owner's name come from it. The
// transaction folder is created if it is missing, as the ALIAS database is later opened there.
void HeadlessCompany::prepareFolders() {
    state_->dataRoot = dataRoot_;
    state_->installation = common::ParametrosIni(dataRoot_).readInstallation();
    // Without windows there is no prompt: the server's password comes from libpq's file.
    common::chooseStorage(dataRoot_);
    state_->companiesRoot = state_->installation.companiesRoot;
    state_->ownerName = state_->installation.ownerName;
    state_->transactionFolder = common::transactionFolderOf(dataRoot_);
    common::ensureFolderExists(state_->transactionFolder);
}

// Names resolve in two steps: a database name leads to an alias and the alias to a folder, so
// EMPRESAS goes through RREMPRESAS to the companies' root. The constructor connects both databases
// by these names, so this must run before it does.
void HeadlessCompany::registerAliases() {
    session_->addAlias("RREMPRESAS", state_->companiesRoot);
    session_->addAlias("RRALIAS", state_->transactionFolder);
    session_->defineDatabase("EMPRESAS", "RREMPRESAS");
    session_->defineDatabase("ALIAS", "RRALIAS");
    const std::filesystem::path network =
        common::ParametrosIni(dataRoot_).readNetworkDirectory(state_->companiesRoot);
    session_->setNetworkDirectory(network);
    session_->announce(state_->userName);
}

std::vector<store::CompanyListing> HeadlessCompany::companies() {
    return store::searchCompanies(*session_, "");
}

// The first listing that matches in any of three ways wins. The RUT must match exactly, while the
// short name and the last part of the alias path ignore case: an alias ending in "/emp01" is found
// by "EMP01".
std::string HeadlessCompany::rutOf(const std::string& company) {
    const std::string wanted = upper(company);
    for (const store::CompanyListing& listing : companies()) {
        const std::string folder = std::filesystem::path(listing.alias).filename().string();
        if (listing.rut == company || upper(listing.empresa) == wanted || upper(folder) == wanted)
            return listing.rut;
    }
    failData("No existe la empresa " + company);
}

void HeadlessCompany::open(const std::string& company, const Credentials& credentials,
                           bool yearNeeded, std::optional<int> year, std::optional<int> month) {
    // Set before selectCompany, because logIn() reads them during that call. The failure text is
    // cleared so that a reason left by an earlier attempt cannot be reported for this one.
    credentials_ = credentials;
    loginFailure_.clear();
    // Outside the try block, so its own failure for an unknown company reaches the caller as
    // worded.
    const std::string rut = rutOf(company);
    store::OpeningResult result{};
    try {
        result = opening_->selectCompany(rut);
    } catch (const std::exception& error) {
        failData(common::errorDisplayText(error.what()));
    }
    // logIn() leaves its reason in loginFailure_; the general wrong password text serves when the
    // opening was cancelled without one.
    if (result == store::OpeningResult::LoginCancelled)
        failData(loginFailure_.empty() ? std::string(users::kWrongPassword) : loginFailure_);
    // The entry names the company's own process month, as the program's does.
    audit_->grababitacora(kEntryAudit + std::string(common::monthName(state_->process.month())) +
                          " " + std::to_string(state_->process.year()));
    // Comes after the audit entry, which must still see the company's own period. A bad month or
    // year is therefore refused only once the entry has been logged.
    usePeriod(yearNeeded, year, month);
}

// Another period is the command's alone: it lives in memory for this run, so neither the
// company's settings nor its year tables change for the users working beside it.
void HeadlessCompany::usePeriod(bool yearNeeded, std::optional<int> year,
                                std::optional<int> month) {
    // Each part falls back on its own: with a process period of 2024/5, giving only month 3
    // results in 2024/3, and giving only year 2023 results in 2023/5.
    const int y = year.value_or(state_->process.year());
    const int m = month.value_or(state_->process.month());
    if (m < 1 || m > 12)
        failUsage("Mes fuera de rango: " + std::to_string(m));
    // A year that was given is checked even when the command does not need one. A month alone does
    // not cause the check.
    if ((yearNeeded || year) && !store::yearDefined(*bd_, y))
        failData(std::to_string(y) + " : Año Contable NO Definido ");
    // No override is created when the period is already the company's own. Otherwise period_ holds
    // it until this object is destroyed.
    if (y != state_->process.year() || m != state_->process.month())
        period_ = std::make_unique<store::ScopedProcessPeriod>(*state_, y, m);
}

// Opening hooks -------------------------------------------------------------------------------

void HeadlessCompany::loadParameters() {
    for (const std::string& message : store::leeempresa(*state_, *parameters_))
        std::cerr << message << '\n';
    // The settings are derived from the parameters, so they are set only after leeempresa has
    // filled those in.
    bd_->setSettings(store::dataModuleSettings(*parameters_));
}

void HeadlessCompany::inform(const std::string& text) {
    std::cerr << text << '\n';
}

// The password is checked on every login, also on a first run that the program lets in
// without its dialog: there the supervisor's password is the installation's initial one.
bool HeadlessCompany::logIn() {
    // Returns false for a refused login, with the reason in loginFailure_ for open() to report.
    // There are two ways in: if start() gives a prompt, the login service judges the credentials;
    // if not, they are compared here with the installation's initial password.
    try {
        if (std::optional<users::LoginPrompt> prompt = login_->start()) {
            login_->accept(credentials_.user, credentials_.password);
            // The login dialog makes whoever enters with the initial password give a new one
            // before working; here there is no one to ask.
            if (!login_->usesInitialPassword())
                return true;
            // The password was right but is still the initial one. The login is cancelled like a
            // wrong one, yet it is not logged as a failed entry.
            loginFailure_ = kInitialPasswordRefused;
            login_->cancel();
            return false;
        }
        const std::string initial =
            users::readInitialSupervisorPassword(common::ParametrosIni(dataRoot_));
        // The user name ignores case, so "supervisor" enters too; the password must match exactly.
        // Here the initial password is the expected one, so it brings a warning and not a refusal.
        if (upper(credentials_.user) == kInitialUser && credentials_.password == initial) {
            std::cerr << kInitialPasswordWarning << '\n';
            return true;
        }
        login_->cancel();
        loginFailure_ = std::string(users::kWrongPassword);
        audit_->grababitacora(kFailedLoginAudit + credentials_.user);
    } catch (const common::UserError& error) {
        loginFailure_ = error.what();
        // Only the wrong password text is logged as a failed entry. Other user errors cancel the
        // login and are reported, but leave no such line in the audit log.
        if (loginFailure_ == users::kWrongPassword)
            audit_->grababitacora(kFailedLoginAudit + credentials_.user);
        login_->cancel();
    }
    return false;
}

// Only reports the tables and repairs nothing. Names follow the order of the set and are joined
// with ", ", with no separator before the first.
void HeadlessCompany::showTableMaintenance(const std::set<store::TableId>& missing) {
    std::string names;
    for (store::TableId id : missing)
        names += (names.empty() ? "" : ", ") + store::tableSpec(id).name;
    std::cerr << "Tablas de la empresa que no se pudieron abrir: " << names << '\n';
}

} // namespace tesela::cli
