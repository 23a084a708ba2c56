#pragma once
// The window tests' offscreen application and temporary folder, message boxes and file dialogs
// answered by script, and screenshots kept when TESELA_KEEP_SCREENSHOTS names a folder.

#include "output/windows/file_dialogs.h"
#include "platform/ui/message_boxes.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_folder.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tesela::output::testing {

using test_support::QtApplicationEnvironment;
using test_support::TempFolder;

inline void processEvents() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Every box is recorded and answered Ok.
class MessageLog {
public:
    MessageLog()
        : hook_([this](const ui::MessageRequest& request) {
              asked.push_back(request);
              return ui::MessageAnswer::Ok;
          }) {}
    std::vector<QString> texts() const {
        std::vector<QString> all;
        for (const auto& request : asked)
            all.push_back(request.text);
        return all;
    }
    std::vector<ui::MessageRequest> asked;

private:
    ui::ScopedMessageHook hook_;
};

// Every file dialog is recorded and answered with `answer` (nullopt: "Cancelar").
class FileDialogScript {
public:
    FileDialogScript()
        : hook_([this](const FileDialogRequest& request) {
              asked.push_back(request);
              return answer;
          }) {}
    std::optional<QString> answer;
    std::vector<FileDialogRequest> asked;

private:
    ScopedFileDialogHook hook_;
};

// Grabs the window as it is drawn offscreen into TESELA_KEEP_SCREENSHOTS/name, when set.
inline void keepScreenshot(QWidget& window, const std::string& name) {
    const char* folder = std::getenv("TESELA_KEEP_SCREENSHOTS");
    if (folder == nullptr)
        return;
    window.show();
    processEvents();
    window.grab().save(QString::fromStdString((std::filesystem::path(folder) / name).string()));
}

} // namespace tesela::output::testing
