#pragma once
// The main window's services over the data module and the login of the running program. The
// actions of the menu entries are those the windows libraries install in menuActions().

#include "desktop/mainwindow/main_window_services.h"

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

    forms::MenuActions& menuActions() { return actions_; }

    bool loginCompletedThisRun() const override;
    void writeAuditEntry(std::string_view text) override;
    void applyAmountFormats() override;
    void resetViews() override;
    bool analysisLinesEmpty() override;
    MenuAction actionFor(MenuCommand command) override;

private:
    store::TBD& bd_;
    users::LoginService& login_;
    forms::MenuActions actions_;
};

} // namespace tesela::desktop
