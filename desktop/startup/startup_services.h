#pragma once
// What start-up needs from the rest of the program. The sequence itself only fixes the order,
// the gauge and the messages; the windows, the data module, the company register, the company
// selection and the audit log are reached through these interfaces, so each subsystem plugs
// its own part in and tests drive the sequence with fakes.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tesela::desktop {

// Raised by a service whose subsystem this version does not have yet. Start-up shows its text
// (which says what is missing) instead of a failure message, and ends.
class NotYetAvailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The splash window with its progress gauge.
class StartupSplash {
public:
    virtual ~StartupSplash() = default;
    virtual void show() = 0;
    virtual void setGaugeMaximum(int maximum) = 0;
    virtual int gaugeMaximum() const = 0;
    virtual void setGaugePosition(int position) = 0;
    virtual int gaugePosition() const = 0;
    void advanceGauge() { setGaugePosition(gaugePosition() + 1); }
    virtual void close() = 0;
};

// Every call may throw; a NotYetAvailable is shown as it is, anything else as the failure
// message of the step.
class StartupServices {
public:
    virtual ~StartupServices() = default;

    // A plain message box; detail, when not empty, is the cause for the curious.
    virtual void showMessage(std::string_view text, std::string_view detail) = 0;
    virtual void showInformation(std::string_view text) = 0;
    // The password of the data server, when its password file has none; nothing when the user
    // gives up. Never kept on disk.
    virtual std::optional<std::string> askServerPassword(std::string_view prompt) {
        (void)prompt;
        return std::nullopt;
    }

    // Application title and help file.
    virtual void applyApplicationSettings(std::string_view title, std::string_view helpFile) = 0;
    // One of the long-lived windows or the data module, by class name, in start-up order. The
    // first, "Tformmcontable", becomes the application's main window.
    virtual void createLongLivedObject(std::string_view className) = 0;

    // The company register "Empresas" in database "EMPRESAS". Creating it also writes the audit
    // entry "Crea tabla Empresas " and adds the sample company when the companies root holds
    // the folder "emp1".
    virtual bool companyRegisterExists() = 0;
    virtual void createCompanyRegister() = 0;
    virtual void openCompanyRegister() = 0;
    virtual int companyCount() = 0;

    // Selects the one company as if the user had accepted it in the selection window.
    virtual void selectOnlyCompany() = 0;
    // The company data window, modal, to record the first company. True when it closed with a
    // result (the program must then be started again).
    virtual bool showCompanyRecordWindow() = 0;
    virtual void closeAuditLog() = 0;
    // The company selection window, modal. False when the user cancelled.
    virtual bool showCompanySelection() = 0;

    virtual void writeAuditEntry(std::string_view text) = 0;
    // From here on unhandled errors reach the main window's error display.
    virtual void installErrorDisplay() = 0;
    // Runs until the main window closes; returns at once when there is none.
    virtual void runMessageLoop() = 0;
};

} // namespace tesela::desktop
