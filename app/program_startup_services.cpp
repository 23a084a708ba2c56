#include "app/program_startup_services.h"

#include "common/config/parametros_ini.h"
#include "common/config/program_state.h"
#include "common/core/error_display.h"
#include "common/core/number_format.h"
#include "common/core/user_error.h"
#include "common/printing/company_heading.h"
#include "common/widgets/listing_services.h"
#include "desktop/mainwindow/company_menu_actions.h"
#include "desktop/mainwindow/data_module_services.h"
#include "desktop/mainwindow/menu_actions.h"
#include "desktop/mainwindow/tformmcontable.h"
#include "forms/kept_windows.h"
#include "forms/menu_actions.h"
#include "forms/tformbrowse.h"
#include "ledgers/windows/menu_actions.h"
#include "legacy/windows/menu_actions.h"
#include "maintenance/windows/menu_actions.h"
#include "output/query_windows/menu_actions.h"
#include "output/query_windows/tformfiltros.h"
#include "payments/windows/menu_actions.h"
#include "platform/db/field.h"
#include "platform/db/session.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "registers/chart_book.h"
#include "registers/windows/menu_actions.h"
#include "store/audit/audit_log.h"
#include "store/catalog/table_maintenance.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/data_module_settings.h"
#include "store/datamodule/operation_abandoned.h"
#include "store/parameters/company_parameters.h"
#include "store/windows/company_record_window.h"
#include "store/windows/company_selection_window.h"
#include "store/windows/parameters_window.h"
#include "store/windows/table_maintenance_window.h"
#include "taxdocs/windows/menu_actions.h"
#include "users/login/login_service.h"
#include "users/login/password_settings.h"
#include "users/windows/login_flow.h"
#include "users/windows/menu_actions.h"
#include "users/windows/tformacceso.h"
#include "users/windows/tformcambiaclave.h"
#include "vouchers/voucher_book.h"
#include "vouchers/windows/menu_actions.h"

#include <QApplication>
#include <QTimer>

namespace tesela::app {

namespace {

// Each book hangs its rules on the data module once, before any company is opened.
void installBookRules(store::TBD& bd) {
    registers::installChartRules(bd);
    vouchers::installVoucherRules(bd);
}

// Each windows library wires the main-menu entries of its windows; a new one adds its line here.
void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context) {
    desktop::installMenuActions(actions, context);
    desktop::installCompanyMenuActions(actions, context);
    users::installMenuActions(actions, context);
    output::installMenuActions(actions, context);
    registers::installMenuActions(actions, context);
    vouchers::installMenuActions(actions, context);
    ledgers::installMenuActions(actions, context);
    taxdocs::installMenuActions(actions, context);
    payments::installMenuActions(actions, context);
    maintenance::installMenuActions(actions, context);
    legacy::installMenuActions(actions, context);
}

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The error display: the text of a user error as it is (an engine message loses its "ERROR"),
// nothing for an operation the user abandoned on purpose.
void showErrorDisplay(QWidget* parent, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const store::OperationAbandoned&) {
    } catch (const std::exception& failure) {
        ui::showError(parent, qs(common::errorDisplayText(failure.what())));
    } catch (...) {
        ui::showError(parent, QStringLiteral("Error desconocido"));
    }
}

std::string tableList(const std::set<store::TableId>& tables) {
    std::string names;
    for (store::TableId id : tables)
        names += (names.empty() ? "" : ", ") + store::tableSpec(id).name;
    return names;
}

} // namespace

ProgramStartupServices::ProgramStartupServices(db::Session& session, common::ProgramState& state,
                                               const db::Date& startDate)
    : session_(session), state_(state), startDate_(startDate),
      runModal_([](QDialog& window) { return window.exec(); }),
      messageLoop_([](desktop::Tformmcontable& window) {
          // Closing the main window ends the program even when other windows are open.
          QObject::connect(&window, &desktop::Tformmcontable::exitCompleted, qApp,
                           &QCoreApplication::quit);
          window.show();
          QApplication::exec();
      }) {
    db::setNumberFormatter(&common::formatNumber);
    ui::setErrorHandler(&showErrorDisplay);
}

// The windows go before the objects they show.
ProgramStartupServices::~ProgramStartupServices() {
    selection_.reset();
    empresas_.reset();
    creabase_.reset();
    parametersWindow_.reset();
    loginFlow_.reset();
    cambiaclave_.reset();
    acceso_.reset();
    if (bd_)
        vouchers::voucherBook(*bd_).setLinePrinter(nullptr);
    listing_.reset();
    setMainWindow(nullptr);
    main_.reset();
    mainServices_.reset();
    parameters_.reset();
    opening_.reset();
    login_.reset();
    maintenance_.reset();
    bd_.reset();
    audit_.reset();
    ui::setErrorHandler(nullptr);
    db::setNumberFormatter(nullptr);
}

void ProgramStartupServices::showMessage(std::string_view text, std::string_view detail) {
    QString message = qs(text);
    if (!detail.empty())
        message += QStringLiteral("\n\n") + qs(common::errorDisplayText(detail));
    ui::showMessage(nullptr, {ui::MessageKind::Information, ui::MessageButtons::Ok,
                              QApplication::applicationDisplayName(), message});
}

void ProgramStartupServices::showInformation(std::string_view text) {
    ui::showInformation(nullptr, qs(text), QApplication::applicationDisplayName());
}

// Each object is made at its place in the start-up order, except that the main window, made
// first, needs the data module and the login behind it; the others of the list belong to
// subsystems that make their windows when they are first used.
void ProgramStartupServices::createLongLivedObject(std::string_view className) {
    if (className == "Tformmcontable")
        createMainWindow();
    else if (className == "TBD" && !bd_)
        createDataModule();
    else if (className == "Tformglobal")
        createListingServices();
    else if (className == "Tformacceso") {
        acceso_ = std::make_unique<users::Tformacceso>(mainWindow());
        cambiaclave_ = std::make_unique<users::Tformcambiaclave>(mainWindow());
    } else if (className == "Tformcreabase")
        createTableMaintenanceWindow();
    else if (className == "TFormparametros")
        createParameters();
    else if (className == "Tformselempresa") {
        createCompanyWindows();
        // The last of the windows the menu shows: every entry can be wired now.
        wireMainMenu();
    }
}

void ProgramStartupServices::createMainWindow() {
    createDataModule();
    parameters_ = std::make_unique<store::CompanyParameters>();
    mainServices_ = std::make_unique<desktop::DataModuleServices>(*bd_, *login_);
    main_ = std::make_unique<desktop::Tformmcontable>(state_, session_, *parameters_,
                                                      *mainServices_, startDate_);
    setMainWindow(main_.get());
}

void ProgramStartupServices::createParameters() {
    if (!parameters_)
        parameters_ = std::make_unique<store::CompanyParameters>();
    parametersWindow_ = std::make_unique<store::TFormparametros>(*parameters_, state_);
    parametersWindow_->setAuditSink([this](const std::string& text) {
        if (audit_)
            audit_->grababitacora(text);
    });
}

void ProgramStartupServices::createTableMaintenanceWindow() {
    // Who may empty or re-index tables is set each time the window is shown.
    creabase_ = std::make_unique<store::Tformcreabase>(*bd_, *maintenance_, listing_->toolkit(),
                                                       false, mainWindow());
    // "&Navega" shows the ticked table in the table browser, modal over the maintenance window
    // (itself modal, so a browser beside it could not be used); the browser goes when closed.
    creabase_->setBrowser([this](db::DataSet& table, const QString& caption) {
        forms::Tformbrowse browser(creabase_.get());
        browser.setFilterWindow(&output::showFilterWindow);
        browser.setDataSet(&table);
        browser.setWindowTitle(caption);
        runModal_(browser);
    });
}

store::MaintenanceSettings ProgramStartupServices::maintenanceSettings() const {
    return users::maintenanceSettings(
        state_.installation.usersShared(),
        users::readInitialSupervisorPassword(common::ParametrosIni(state_.dataRoot)));
}

void ProgramStartupServices::createDataModule() {
    audit_ = std::make_unique<store::AuditLog>();
    audit_->setSystem(state_.systemName);
    audit_->setUser(state_.userName);
    bd_ = std::make_unique<store::TBD>(session_, state_, *audit_);
    installBookRules(*bd_);
    const store::MaintenanceSettings settings = maintenanceSettings();
    maintenance_ = std::make_unique<store::TableMaintenance>(
        session_, settings, [this](std::string_view text) { audit_->grababitacora(text); });
    users::WorkingTablesHooks workingTables{[this] {
                                                bd_->TRContables().close();
                                                bd_->TRAnalisis().close();
                                                bd_->trpagina().close();
                                            },
                                            [this] {
                                                bd_->openWorkingTables();
                                            }};
    login_ = std::make_unique<users::LoginService>(
        session_, state_,
        users::LoginSettings{settings.sharedUsers, settings.initialSupervisorPassword},
        std::move(workingTables));
    store::CompanyOpeningHooks& hooks = *this;
    opening_ = std::make_unique<store::CompanyOpening>(*bd_, *maintenance_, hooks);
}

void ProgramStartupServices::createListingServices() {
    const common::ParametrosIni parametros(state_.dataRoot);
    state_.printer = parametros.readPrinterSettings();
    listing_ = std::make_unique<common::ListingServices>(
        state_.printer,
        [this](const common::PrinterSettings& settings) {
            common::ParametrosIni(state_.dataRoot).writePrinterSettings(settings);
            state_.printer = settings;
        },
        mainWindow());
    if (bd_)
        vouchers::voucherBook(*bd_).setLinePrinter(&listing_->toolkit());
}

void ProgramStartupServices::createCompanyWindows() {
    empresas_ = std::make_unique<store::Tformempresas>(*bd_, maintenanceSettings());
    selection_ = std::make_unique<store::Tformselempresa>(*bd_, *opening_);
    empresas_->setChooseCompany([this] { return runModal_(*selection_) == QDialog::Accepted; });
    empresas_->setProgramEnd([this](const QString& message) { endProgramFromMenu(message); });
}

// The windows kept for the run are handed to the libraries that own them; modal windows go
// through the runner in force when the entry is chosen.
void ProgramStartupServices::wireMainMenu() {
    if (!mainServices_ || !listing_ || !parameters_)
        return;
    forms::KeptWindows kept;
    for (QWidget* window : std::initializer_list<QWidget*>{parametersWindow_.get(), creabase_.get(),
                                                           empresas_.get(), selection_.get()})
        kept.keep(window);
    const forms::MenuContext context{
        .session = session_,
        .state = state_,
        .bd = *bd_,
        .parameters = *parameters_,
        .user = login_->currentUser(),
        .listing = *listing_,
        .runModal = [this](QDialog& window) { return runModal_(window); },
        .kept = kept,
    };
    installMenuActions(mainServices_->menuActions(), context);
}

// Recording, changing or deleting a company from the main menu: the message, then the main
// window closes the way it always does (exit entry in the audit log, backup offer).
void ProgramStartupServices::endProgramFromMenu(const QString& message) {
    if (!message.isEmpty())
        ui::showInformation(mainWindow(), message, QApplication::applicationDisplayName());
    if (QWidget* window = mainWindow())
        QTimer::singleShot(0, window, &QWidget::close);
    else
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

bool ProgramStartupServices::companyRegisterExists() {
    return maintenance_->exists(store::TableId::Empresas);
}

void ProgramStartupServices::createCompanyRegister() {
    maintenance_->createCompanyRegister();
}

void ProgramStartupServices::openCompanyRegister() {
    bd_->openCompanyRegister();
}

int ProgramStartupServices::companyCount() {
    return static_cast<int>(bd_->Empresas().recordCount());
}

// The one company is opened at once; when its login is cancelled the selection is offered,
// and cancelling that ends the program.
void ProgramStartupServices::selectOnlyCompany() {
    bd_->Empresas().first();
    if (opening_->selectCurrentCompany() == store::OpeningResult::LoginCancelled &&
        !showCompanySelection())
        state_.startupSucceeded = false;
}

// The first company: the program ends once it is recorded (or its recording cancelled), and
// also when the window is closed with nothing recorded, since there is no company to work on.
bool ProgramStartupServices::showCompanyRecordWindow() {
    restartRequested_ = false;
    empresas_->setFirstRecording(true);
    empresas_->setProgramEnd([this](const QString&) { restartRequested_ = true; });
    runModal_(*empresas_);
    empresas_->setFirstRecording(false);
    empresas_->setProgramEnd([this](const QString& message) { endProgramFromMenu(message); });
    if (!restartRequested_)
        state_.startupSucceeded = false;
    return restartRequested_;
}

void ProgramStartupServices::closeAuditLog() {
    audit_->setTable(nullptr);
    bd_->Bitacora().close();
}

bool ProgramStartupServices::showCompanySelection() {
    return runModal_(*selection_) == QDialog::Accepted;
}

void ProgramStartupServices::writeAuditEntry(std::string_view text) {
    audit_->grababitacora(text);
}

void ProgramStartupServices::installErrorDisplay() {
    ui::setErrorHandler(&showErrorDisplay);
}

// With a failed start-up the main window closes itself as soon as it is activated.
void ProgramStartupServices::runMessageLoop() {
    if (main_)
        messageLoop_(*main_);
}

// Opening hooks -------------------------------------------------------------------------------

void ProgramStartupServices::loadParameters() {
    parametersWindow_->leeempresa();
    bd_->setSettings(store::dataModuleSettings(*parameters_));
}

void ProgramStartupServices::inform(const std::string& text) {
    showInformation(text);
}

bool ProgramStartupServices::logIn() {
    if (!loginFlow_)
        loginFlow_ = std::make_unique<users::LoginFlow>(
            *login_, users::LoginWindows{*acceso_,
                                         *cambiaclave_,
                                         [this](QDialog& dialog) { return runModal_(dialog); },
                                         {},
                                         [this](const std::string& text) {
                                             audit_->grababitacora(text);
                                         }});
    return loginFlow_->logInAtCompanyOpening();
}

void ProgramStartupServices::showTableMaintenance(const std::set<store::TableId>& missing) {
    if (!creabase_) {
        ui::showWarning(nullptr,
                        qs("Tablas de la empresa que no se pudieron abrir: " + tableList(missing)));
        return;
    }
    creabase_->setTicked(missing);
    desktop::runTableMaintenance(*creabase_, login_->currentUser(), runModal_);
}

void ProgramStartupServices::companyOpened() {
    const common::SelectedCompany& company = state_.company;
    if (main_) {
        main_->refreshLabels();
        main_->applyMenuRules();
    }
    if (listing_)
        listing_->toolkit().setCompany({company.Nombre, company.Rut, company.Giro,
                                        company.Direccion, company.Comuna,
                                        company.RepresentanteLegal, company.RutRepresentanteLegal});
}

} // namespace tesela::app
