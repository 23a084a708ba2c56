#pragma once
// The start-up services every windowed program shares: message boxes, the application's title
// and help file, and the message loop of the main window. The services of the subsystems
// (windows, data module, company register and selection, audit log) are added by deriving.

#include "desktop/startup/startup_services.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace tesela::desktop {

class WidgetStartupServices : public StartupServices {
public:
    // Title "Contabilidad"; the cause, when there is one, goes into the box's details.
    void showMessage(std::string_view text, std::string_view detail) override;
    std::optional<std::string> askServerPassword(std::string_view prompt) override;
    void showInformation(std::string_view text) override;
    void applyApplicationSettings(std::string_view title, std::string_view helpFile) override;
    // Runs the event loop while the main window is open; returns at once without one.
    void runMessageLoop() override;

    void setMainWindow(QWidget* window) { mainWindow_ = window; }
    QWidget* mainWindow() const { return mainWindow_; }
    const QString& helpFile() const { return helpFile_; }

private:
    QPointer<QWidget> mainWindow_;
    QString helpFile_;
};

} // namespace tesela::desktop
