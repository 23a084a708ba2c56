#pragma once
// One offscreen QApplication for the window tests, message boxes and file dialogs answered by
// script, and screenshots kept when TESELA_KEEP_SCREENSHOTS names a folder.

#include "output/windows/file_dialogs.h"
#include "platform/ui/message_boxes.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tesela::output::testing {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QApplication::instance())
            app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "tesela-tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

inline void processEvents() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("tesela-windows-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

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
