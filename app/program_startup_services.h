#pragma once
// The start-up services of this version of the program. The windows, the data module, the
// creation of the company register, the company selection and the audit log belong to
// subsystems that are not in this version yet: where start-up reaches one of them it says so
// plainly and ends, instead of pretending the step was done.

#include "platform/db/session.h"
#include "platform/db/table.h"
#include "shell/config/program_state.h"
#include "shell/startup/widget_startup_services.h"

#include <memory>

namespace tesela::app {

class ProgramStartupServices : public shell::WidgetStartupServices {
public:
    ProgramStartupServices(db::Session& session, shell::ProgramState& state);
    ~ProgramStartupServices() override;

    // Of the long-lived objects this version has only the state of the shared utility window
    // (the printer settings of listings); each window is created here once its subsystem
    // brings it.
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

private:
    db::Session& session_;
    shell::ProgramState& state_;
    std::unique_ptr<db::Table> companies_;
};

} // namespace tesela::app
