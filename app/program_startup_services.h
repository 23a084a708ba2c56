#pragma once
// The start-up services of the program: the long-lived objects (data module, audit log, table
// maintenance, login, listing services, company parameters and the company windows), the
// company register, the choice of company with its login, the entry in the audit log, the
// error display and the message loop of the main window.
//
// Modal windows run through one runner, so that a test can drive a whole start-up with only
// the modal windows faked.

#include "desktop/startup/widget_startup_services.h"
#include "platform/db/value.h"
#include "store/selection/company_opening.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

namespace tesela::db {
class Session;
}
namespace tesela::common {
struct ProgramState;
}
namespace tesela::desktop {
class DataModuleServices;
class Tformmcontable;
} // namespace tesela::desktop
namespace tesela::common {
class ListingServices;
}
namespace tesela::store {
class CompanyOpening;
class TableMaintenance;
class TFormparametros;
class Tformcreabase;
class Tformempresas;
class Tformselempresa;
struct CompanyParameters;
struct MaintenanceSettings;
} // namespace tesela::store
namespace tesela::store {
class TBD;
}
namespace tesela::store {
class AuditLog;
}
namespace tesela::users {
class LoginService;
class Tformacceso;
class Tformcambiaclave;
class LoginFlow;
} // namespace tesela::users

namespace tesela::app {

class ProgramStartupServices : public desktop::WidgetStartupServices,
                               private store::CompanyOpeningHooks {
public:
    // Shows a modal window and gives its result.
    using ModalRunner = std::function<int(QDialog& window)>;
    // Shows the main window and runs until it closes.
    using MessageLoop = std::function<void(desktop::Tformmcontable& mainWindow)>;

    // `startDate`: the day the program started (it names the exit backup's folder).
    ProgramStartupServices(db::Session& session, common::ProgramState& state,
                           const db::Date& startDate);
    ~ProgramStartupServices() override;

    void setModalRunner(ModalRunner runner) { runModal_ = std::move(runner); }
    void setMessageLoop(MessageLoop loop) { messageLoop_ = std::move(loop); }

    // Messages go through the program's message boxes (and their test hook).
    void showMessage(std::string_view text, std::string_view detail) override;
    void showInformation(std::string_view text) override;

    void createLongLivedObject(std::string_view className) override;

    bool companyRegisterExists() override;
    void createCompanyRegister() override;
    void openCompanyRegister() override;
    int companyCount() override;

    void selectOnlyCompany() override;
    bool showCompanyRecordWindow() override;
    void closeAuditLog() override;
    bool showCompanySelection() override;

    void writeAuditEntry(std::string_view text) override;
    void installErrorDisplay() override;
    void runMessageLoop() override;

    // The long-lived objects, once created (null before).
    desktop::Tformmcontable* mainWindowObject() const { return main_.get(); }
    store::Tformcreabase* tableMaintenanceWindow() const { return creabase_.get(); }
    store::TBD* dataModule() const { return bd_.get(); }
    users::LoginService* login() const { return login_.get(); }
    store::Tformempresas* companyRecordWindow() const { return empresas_.get(); }
    store::Tformselempresa* companySelectionWindow() const { return selection_.get(); }
    users::Tformacceso* loginDialog() const { return acceso_.get(); }
    users::Tformcambiaclave* passwordChangeDialog() const { return cambiaclave_.get(); }
    store::CompanyOpening* companyOpening() const { return opening_.get(); }
    store::CompanyParameters* parameters() const { return parameters_.get(); }
    common::ListingServices* listing() const { return listing_.get(); }

private:
    // Opening hooks.
    void loadParameters() override;
    void inform(const std::string& text) override;
    bool logIn() override;
    void showTableMaintenance(const std::set<store::TableId>& missing) override;
    void companyOpened() override;

    void createMainWindow();
    void createDataModule();
    void createParameters();
    void createListingServices();
    void createTableMaintenanceWindow();
    void createCompanyWindows();
    void wireMainMenu();
    void endProgramFromMenu(const QString& message);
    store::MaintenanceSettings maintenanceSettings() const;

    db::Session& session_;
    common::ProgramState& state_;
    db::Date startDate_;
    ModalRunner runModal_;
    MessageLoop messageLoop_;
    bool restartRequested_ = false;

    // In the order they are made; they go in reverse.
    std::unique_ptr<store::AuditLog> audit_;
    std::unique_ptr<store::TBD> bd_;
    std::unique_ptr<store::TableMaintenance> maintenance_;
    std::unique_ptr<users::LoginService> login_;
    std::unique_ptr<store::CompanyOpening> opening_;
    std::unique_ptr<store::CompanyParameters> parameters_;
    std::unique_ptr<desktop::DataModuleServices> mainServices_;
    std::unique_ptr<desktop::Tformmcontable> main_;
    std::unique_ptr<common::ListingServices> listing_;
    std::unique_ptr<users::Tformacceso> acceso_;
    std::unique_ptr<users::Tformcambiaclave> cambiaclave_;
    std::unique_ptr<users::LoginFlow> loginFlow_;
    std::unique_ptr<store::TFormparametros> parametersWindow_;
    std::unique_ptr<store::Tformcreabase> creabase_;
    std::unique_ptr<store::Tformempresas> empresas_;
    std::unique_ptr<store::Tformselempresa> selection_;
};

} // namespace tesela::app
