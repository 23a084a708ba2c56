#pragma once
// The start-up of the program, after the single-instance test: folders, parametros.Ini, the
// splash window, the long-lived windows, the engine aliases and network folder, the company
// register, the choice of company, the entry in the audit log and the message loop.
//
// Each step runs only while the start-up state is true. A failed step shows its message and
// clears the state; the splash still closes and the message loop still runs, where the main
// window closes itself at once because start-up did not succeed.

#include "common/config/program_state.h"
#include "desktop/startup/startup_services.h"
#include "platform/db/session.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tesela::desktop {

struct StartupInputs {
    std::optional<std::string> parameter1; // the data root, when given and not empty
    std::filesystem::path programFolder;   // the folder of the executable
};

enum class StartupResult {
    Ran,             // start-up succeeded and the message loop has ended
    Failed,          // a step failed or the company selection was cancelled
    NotAvailable,    // a step needs a part of the program this version does not have yet
    RestartRequired, // the first company was recorded: the program must be started again
};

class StartupSequence {
public:
    StartupSequence(common::ProgramState& state, db::Session& session, StartupServices& services,
                    StartupSplash& splash);

    StartupResult run(const StartupInputs& inputs);

    // The audit text of an entry in the given process month: "Entrada al Sistema   Marzo 2024".
    static std::string entryAuditText(int month, int year);

private:
    bool fixFolders(const StartupInputs& inputs);
    bool chooseStorage();
    void setConstants();
    void showSplash();
    void createLongLivedObjects();
    void registerAliases();
    void applyNetworkDirectory();
    void ensureCompanyRegister();
    void openCompanyRegister();
    void closeSplash();
    bool recordFirstCompany();
    void selectAmongCompanies();
    void enter();

    template <typename Step> void guarded(std::string_view failureMessage, Step&& step);
    void fail(std::string_view message, std::string_view detail);

    common::ProgramState& state_;
    db::Session& session_;
    StartupServices& services_;
    StartupSplash& splash_;
    bool splashShown_ = false;
    bool missingPart_ = false;
    int companyCount_ = -1;
};

} // namespace tesela::desktop
