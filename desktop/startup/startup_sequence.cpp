/*
 * Runs start-up as a fixed chain of steps that share one success flag in the program state. Most
 * steps hand their work to guarded, which skips it once the flag is false and turns an exception
 * into a message and a cleared flag, so run can call them in a row. Folders come first because the
 * aliases and the network folder are set from the roots stored there. The company count, -1 until
 * the register has been read, then decides which of the company steps acts.
 */
#include "desktop/startup/startup_sequence.h"

#include "common/config/file_access_error.h"
#include "common/config/folder_rules.h"
#include "common/config/parametros_ini.h"
#include "common/config/storage_settings_ini.h"
#include "common/core/month.h"
#include "common/core/user_error.h"
#include "desktop/startup/long_lived_objects.h"
#include "desktop/startup/startup_messages.h"
#include "platform/db/database.h"
#include "platform/db/error.h"

namespace tesela::desktop {

namespace msg = startup_messages;

StartupSequence::StartupSequence(common::ProgramState& state, db::Session& session,
                                 StartupServices& services, StartupSplash& splash)
    : state_(state), session_(session), services_(services), splash_(splash) {}

std::string StartupSequence::entryAuditText(int month, int year) {
    return std::string(msg::kEntryAuditText) + std::string(common::monthName(month)) + " " +
           std::to_string(year);
}

StartupResult StartupSequence::run(const StartupInputs& inputs) {
    state_.startupSucceeded = true;
    if (!fixFolders(inputs))
        return StartupResult::Failed;
    setConstants();
    showSplash();
    createLongLivedObjects();
    registerAliases();
    applyNetworkDirectory();
    ensureCompanyRegister();
    openCompanyRegister();
    closeSplash();
    // Leaves before the message loop: with the first company just recorded, nothing is entered and
    // the caller gets RestartRequired.
    if (recordFirstCompany())
        return StartupResult::RestartRequired;
    selectAmongCompanies();
    enter();
    services_.runMessageLoop();
    if (state_.startupSucceeded)
        return StartupResult::Ran;
    // missingPart_ is set only when guarded catches a NotYetAvailable; a cancelled selection or
    // another failed step gives Failed.
    return missingPart_ ? StartupResult::NotAvailable : StartupResult::Failed;
}

// Calls can be nested: an inner failure is caught and shown by the inner call, so the outer step
// shows no second message, but it does go on with its next statement.
template <typename Step>
void StartupSequence::guarded(std::string_view failureMessage, Step&& step) {
    if (!state_.startupSucceeded)
        return;
    try {
        step();
    } catch (const NotYetAvailable& missing) {
        // NotYetAvailable is a runtime_error, so its handler has to stand before the
        // std::exception one, or its text would appear only as the detail of the step's message.
        missingPart_ = true;
        fail(missing.what(), {});
    } catch (const std::exception& error) {
        fail(failureMessage, error.what());
    } catch (...) {
        fail(failureMessage, {});
    }
}

void StartupSequence::fail(std::string_view message, std::string_view detail) {
    state_.startupSucceeded = false;
    services_.showMessage(message, detail);
}

// Data root, parametros.Ini and the transaction folder. A failure here ends start-up at once:
// nothing has been shown or opened yet.
bool StartupSequence::fixFolders(const StartupInputs& inputs) {
    std::optional<std::string_view> parameter1;
    if (inputs.parameter1)
        parameter1 = *inputs.parameter1;
    // The data root has to be known first, since parametros.Ini is read from it and the
    // transaction folder is derived from it.
    state_.dataRoot = common::dataRootFrom(parameter1, inputs.programFolder);
    try {
        state_.installation = common::ParametrosIni(state_.dataRoot).readInstallation();
        if (!chooseStorage())
            return false;
        state_.companiesRoot = state_.installation.companiesRoot;
        state_.ownerName = state_.installation.ownerName;

        state_.transactionFolder = common::transactionFolderOf(state_.dataRoot);
        common::ensureFolderExists(state_.transactionFolder);
        return true;
    } catch (const common::FileAccessError& error) {
        fail(error.userMessage(), error.reason());
    } catch (const common::UserError& error) {
        fail(error.what(), {});
    }
    return false;
}

// The engine of parametros.Ini, checked before any folder is opened: a server that cannot be
// reached ends start-up with its address, and no file is touched.
bool StartupSequence::chooseStorage() {
    try {
        return common::chooseStorage(state_.dataRoot, [this](const std::string& prompt) {
            return services_.askServerPassword(prompt);
        });
    } catch (const db::EngineError& error) {
        fail(error.what(), {});
        return false;
    }
}

void StartupSequence::setConstants() {
    state_.paperMode = common::PaperMode::Blank;
    state_.driverName = common::kDriverName;
    state_.separator = common::kAccountSeparator;
    state_.systemName = common::kSystemName;
}

void StartupSequence::showSplash() {
    splash_.show();
    // Not every unit has a step: the 28 long-lived objects take the gauge to 28, connecting the
    // databases to 29, and closeSplash then jumps to 67.
    splash_.setGaugeMaximum(kSplashGaugeMaximum);
    splash_.setGaugePosition(0);
    splashShown_ = true;
}

void StartupSequence::createLongLivedObjects() {
    guarded(msg::kCreationFailed, [&] {
        services_.applyApplicationSettings(kApplicationTitle, kHelpFile);
        for (auto className : kLongLivedObjects) {
            services_.createLongLivedObject(className);
            splash_.advanceGauge();
        }
    });
}

void StartupSequence::registerAliases() {
    guarded(msg::kAliasFailed, [&] {
        session_.addAlias("RREMPRESAS", state_.companiesRoot);
        session_.addAlias("RRALIAS", state_.transactionFolder);
        // Each database is defined on an alias, so both aliases are registered first: EMPRESAS
        // leads to the companies root, ALIAS to the transaction folder.
        session_.defineDatabase("EMPRESAS", "RREMPRESAS");
        session_.defineDatabase("ALIAS", "RRALIAS");
    });
}

// The network control folder coordinates the programs that share the companies root; the
// folder the engine actually uses is written back so every machine can see it.
void StartupSequence::applyNetworkDirectory() {
    // Tested by hand because reading and writing parametros.Ini stay outside guarded: a
    // FileAccessError brings its own message and reason, which guarded would replace with the
    // step's text.
    if (!state_.startupSucceeded)
        return;
    const common::ParametrosIni parametros(state_.dataRoot);
    std::filesystem::path folder;
    try {
        folder = parametros.readNetworkDirectory(state_.companiesRoot);
    } catch (const common::FileAccessError& error) {
        fail(error.userMessage(), error.reason());
        return;
    }
    guarded(std::string(msg::kNetworkDirectoryFailed) + folder.string(), [&] {
        session_.setNetworkDirectory(folder);
        session_.announce(state_.userName);
    });
    if (!state_.startupSucceeded)
        return;
    try {
        parametros.writeNetworkDirectory(session_.networkDirectory());
    } catch (const common::FileAccessError& error) {
        fail(error.userMessage(), error.reason());
    }
}

void StartupSequence::ensureCompanyRegister() {
    guarded(msg::kRegisterCreationFailed, [&] {
        if (!services_.companyRegisterExists())
            services_.createCompanyRegister();
    });
}

void StartupSequence::openCompanyRegister() {
    guarded(msg::kConnectionFailed, [&] {
        session_.database("EMPRESAS").connect();
        session_.database("ALIAS").connect();
        splash_.advanceGauge();
        guarded(msg::kOpenFailed, [&] {
            services_.openCompanyRegister();
            companyCount_ = services_.companyCount();
        });
        // If opening or counting failed, the count is still -1, so neither this branch nor the
        // later company steps act.
        if (companyCount_ == 1) {
            // Opening the company may ask for the login: the splash is gone before it.
            closeSplash();
            guarded(msg::kOnlyCompanyFailed, [&] { services_.selectOnlyCompany(); });
        }
    });
}

// Runs whatever happened before, so a failed start does not leave the splash on the screen.
void StartupSequence::closeSplash() {
    // Makes the call from run do nothing when openCompanyRegister has already closed the splash
    // for a single company.
    if (!splashShown_)
        return;
    splash_.setGaugePosition(splash_.gaugeMaximum());
    splash_.close();
    splashShown_ = false;
}

// An empty register: the first company is recorded, and the program must be started again to
// work with it. No entry is written, since the user never entered.
bool StartupSequence::recordFirstCompany() {
    if (!state_.startupSucceeded || companyCount_ != 0)
        return false;
    bool recorded = false;
    guarded(msg::kFirstCompanyFailed, [&] { recorded = services_.showCompanyRecordWindow(); });
    if (!recorded)
        return false;
    services_.showInformation(msg::kRunAgain);
    services_.closeAuditLog();
    return true;
}

// Acts from two companies up: a single one was handled in openCompanyRegister, and 0 or -1 leaves
// nothing to choose from.
void StartupSequence::selectAmongCompanies() {
    if (companyCount_ <= 1)
        return;
    guarded(msg::kSelectionFailed, [&] {
        // A cancel is no error: the flag is cleared without a message, and run returns Failed once
        // the message loop has ended.
        if (!services_.showCompanySelection())
            state_.startupSucceeded = false;
    });
}

void StartupSequence::enter() {
    guarded(msg::kEntryAuditFailed, [&] {
        // If writing the entry throws, the error display is not installed, as guarded leaves the
        // step at that point.
        services_.writeAuditEntry(entryAuditText(state_.process.month(), state_.process.year()));
        services_.installErrorDisplay();
    });
}

} // namespace tesela::desktop
