/*
 * Answers start-up's requests with modal Qt dialogs and the application's event loop. Each dialog
 * takes its title from the application's display name when it opens, so the title set by
 * applyApplicationSettings shows in those opened after it.
 */
#include "desktop/startup/widget_startup_services.h"

#include "common/core/error_display.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace tesela::desktop {

namespace {

QString toQString(std::string_view text) {
    // A string_view need not end in a null, so its length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void WidgetStartupServices::showMessage(std::string_view text, std::string_view detail) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), toQString(text),
                    QMessageBox::Ok);
    if (!detail.empty())
        box.setDetailedText(toQString(common::errorDisplayText(detail)));
    box.exec();
}

std::optional<std::string> WidgetStartupServices::askServerPassword(std::string_view prompt) {
    bool accepted = false;
    const QString password =
        QInputDialog::getText(nullptr, QApplication::applicationDisplayName(), toQString(prompt),
                              QLineEdit::Password, QString(), &accepted);
    // The flag tells a cancel, which gives nothing, from an empty password that was accepted.
    if (!accepted)
        return std::nullopt;
    return password.toStdString();
}

void WidgetStartupServices::showInformation(std::string_view text) {
    QMessageBox::information(nullptr, QApplication::applicationDisplayName(), toQString(text));
}

void WidgetStartupServices::applyApplicationSettings(std::string_view title,
                                                     std::string_view helpFile) {
    QApplication::setApplicationDisplayName(toQString(title));
    helpFile_ = toQString(helpFile);
}

void WidgetStartupServices::runMessageLoop() {
    // QPointer turns null when the window is destroyed, so a main window already gone also counts
    // as none.
    if (!mainWindow_)
        return;
    QApplication::exec();
}

} // namespace tesela::desktop
