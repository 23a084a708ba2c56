#pragma once
// The main window's services over the data module and the login of the running program. The
// windows of the other subsystems are plugged in one by one with setAction() as the program
// wires them.

#include "desktop/mainwindow/main_window_services.h"

#include <map>

namespace tesela::store {
class TBD;
}
namespace tesela::users {
class LoginService;
}

namespace tesela::desktop {

class DataModuleServices : public MainWindowServices {
public:
    DataModuleServices(store::TBD& bd, users::LoginService& login);

    void setParametersWindow(store::TFormparametros* window) { parameters_ = window; }
    void setPrinterSetupWindow(common::Tformglobal* window) { printerSetup_ = window; }
    void setAction(MenuCommand command, MenuAction action);

    common::CurrentUser currentUser() const override;
    bool loginCompletedThisRun() const override;
    void writeAuditEntry(std::string_view text) override;
    void applyAmountFormats() override;
    void resetViews() override;
    db::Table* usersTable() override;
    bool analysisLinesEmpty() override;
    store::TFormparametros* parametersWindow() override { return parameters_; }
    common::Tformglobal* printerSetupWindow() override { return printerSetup_; }
    MenuAction actionFor(MenuCommand command) override;

private:
    store::TBD& bd_;
    users::LoginService& login_;
    store::TFormparametros* parameters_ = nullptr;
    common::Tformglobal* printerSetup_ = nullptr;
    std::map<MenuCommand, MenuAction> actions_;
};

} // namespace tesela::desktop
