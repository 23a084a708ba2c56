/*
 * Runs the real main window in tests without a screen or a user. SetUp fills the program state and
 * the engine session, the test adjusts state or services, and open() builds, shows and activates
 * the window on them. What the window does is then read from its widgets, from the records kept in
 * FakeServices and from the boxes a MessageScript has answered. The test environment must have
 * created the QApplication before the window is built.
 */
#pragma once
// The main window on a data root in a temporary folder: a companies root with one company whose
// books are a real database file, an engine session announced in a network folder, the program
// state after a successful start-up, and services whose actions and answers the test sets.

#include "common/config/program_state.h"
#include "desktop/mainwindow/main_window_services.h"
#include "desktop/mainwindow/tformmcontable.h"
#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "platform/ui/message_boxes.h"
#include "store/catalog/table_catalog.h"
#include "store/parameters/company_parameters.h"

#include <QApplication>
#include <QCoreApplication>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace tesela::desktop::testing {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // A platform already chosen in the environment wins. The variable has to be set before the
        // QApplication is built, because Qt picks its platform plugin at that moment.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt allows one application object per process. When one exists already, app_ stays empty
        // and TearDown leaves that object alone.
        if (!QApplication::instance())
            app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    // QApplication keeps references to argc and argv, so both must outlive it. Declared before
    // app_, they are destroyed after it.
    int argc_ = 1;
    char name_[24] = "tesela-main-tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// Handling one event may post another, so a few passes are made. No pass waits for timers that are
// not yet due.
inline void processEvents() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Gives the same answer to each box while it lives. The hook holds the address of this object, and
// asked is declared before hook_ so that it is there as long as the hook is.
class MessageScript {
public:
    explicit MessageScript(ui::MessageAnswer answer = ui::MessageAnswer::Ok)
        : hook_([this, answer](const ui::MessageRequest& request) {
              asked.push_back(request.text);
              return answer;
          }) {}
    std::vector<QString> asked;

private:
    ui::ScopedMessageHook hook_;
};

class FakeServices : public MainWindowServices {
public:
    bool loginCompletedThisRun() const override { return loginCompleted; }
    void writeAuditEntry(std::string_view text) override { audit.emplace_back(text); }
    void applyAmountFormats() override { ++amountFormats; }
    void resetViews() override { ++viewResets; }
    bool analysisLinesEmpty() override { return noAnalysis; }
    MenuAction actionFor(MenuCommand command) override {
        // An action set by the test wins over the recording one. With neither, the command gets an
        // empty MenuAction.
        if (everyWindow && !actions.count(command))
            return [this, command](QWidget*) {
                ran.push_back(command);
            };
        const auto found = actions.find(command);
        return found == actions.end() ? MenuAction() : found->second;
    }

    // Every command has a window that records that it ran.
    bool everyWindow = false;
    std::map<MenuCommand, MenuAction> actions;
    std::vector<MenuCommand> ran;
    bool loginCompleted = true;
    bool noAnalysis = false;
    std::vector<std::string> audit;
    int amountFormats = 0;
    int viewResets = 0;
};

class MainWindowTest : public ::testing::Test {
protected:
    static constexpr db::Date kStart{2024, 3, 15};

    MainWindowTest() : state(kStart) {}

    void SetUp() override {
        db::setDurableCommits(false);
        std::random_device seed;
        // Two random numbers in the name keep test processes that run side by side out of each
        // other's books.
        root_ = std::filesystem::temp_directory_path() /
                ("tesela-main-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        state.dataRoot = root_;
        state.companiesRoot = root_ / "empresas";
        state.company.Empresa = "EMP1";
        state.company.folder = state.companiesRoot / "EMP1";
        state.startupSucceeded = true;
        state.userName = "ANA";
        state.userType = "SUPERVISOR";
        state.ownerName = "Contadores Asociados";
        state.setProcessPeriod(2024, 3);
        // Missing parents are created too, so this also makes the data root and the companies
        // root.
        std::filesystem::create_directories(state.company.folder);
        std::filesystem::create_directories(root_ / "red");
        // The database definitions name these aliases, so the books land in empresas/EMP1, the
        // folder the exit backup copies from.
        session.addAlias("RRCONTAB", state.company.folder);
        session.addAlias("RREMPRESAS", state.companiesRoot);
        session.defineDatabase(store::databases::kContabilidad, "RRCONTAB");
        session.defineDatabase(store::databases::kEmpresas, "RREMPRESAS");
        session.setNetworkDirectory(root_ / "red");
        session.announce("ANA");
        parameters.structure.levels = 3;
    }

    // The window goes first, while the state and services it uses still exist. With the error
    // code, a folder that cannot be removed raises no exception.
    void TearDown() override {
        window.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // Calls activated() itself, so the first activation does not depend on the event loop. A
    // second call destroys the earlier window, and references to it end there.
    Tformmcontable& open() {
        window = std::make_unique<Tformmcontable>(state, session, parameters, services, kStart);
        window->show();
        window->activated();
        return *window;
    }

    // Follows from kStart and the company name: 15 March 2024 and EMP1 give
    // respaldo/EMP1/2024-03-15 Marzo-15. Change them together.
    std::filesystem::path datedBackup() const {
        return state.companiesRoot / "respaldo" / "EMP1" / "2024-03-15 Marzo-15";
    }

    common::ProgramState state;
    db::Session session;
    store::CompanyParameters parameters;
    FakeServices services;
    // Declared after the objects it is built from, so it is destroyed before them.
    std::unique_ptr<Tformmcontable> window;

private:
    std::filesystem::path root_;
};

} // namespace tesela::desktop::testing
