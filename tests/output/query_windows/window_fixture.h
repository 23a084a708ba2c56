/*
 * Supplies a query window test with what the window needs from outside and records what it asks
 * for. A test sets the scripted answers, hands services() to the window, then reads back the
 * recorded texts, titles and table names. The callbacks capture the fixture itself, so an answer
 * may be changed between two questions, but none of them may run once the fixture is gone.
 */
#pragma once
// The query windows on a company book, offscreen: services with a recording listing toolkit,
// answers for the message boxes and the dialogs, and screenshots written to a folder for a look.

#include "output/query_windows/query_window_services.h"
#include "platform/ui/message_boxes.h"
#include "tests/output/query/query_fixture.h"

#include <QApplication>
#include <QWidget>
#include <deque>
#include <filesystem>
#include <memory>

namespace tesela::output::testing {

class WindowTest : public query::testing::QueryTest {
protected:
    WindowTest()
        : hook([this](const ui::MessageRequest& request) {
              messages.push_back(request.text.toStdString());
              // Queued answers are used up in order, one per box. The empty case must come first,
              // because front() on an empty deque is undefined.
              if (answers.empty())
                  return ui::MessageAnswer::Ok;
              auto answer = answers.front();
              answers.pop_front();
              return answer;
          }) {}

    QueryWindowServices services(std::string_view userType = common::kSupervisor) {
        QueryWindowServices s;
        s.session = &session();
        s.companyDatabase = query::testing::kCompanyDb;
        s.companiesRoot = book.companiesRoot();
        s.user = query::testing::userOfType(userType);
        s.monthFirstDay = *db::Date::make(2024, 3, 1);
        s.monthLastDay = *db::Date::make(2024, 3, 31);
        s.printer = &printer;
        s.chooseTable = [this](QWidget*, const QString& title,
                               const std::vector<std::string>& names, const std::string&) {
            tableTitles.push_back(title.toStdString());
            // Replaced on each call, while the titles pile up, so this holds the latest offer
            // only.
            offeredTables = names;
            return nextTable;
        };
        s.chooseFolder = [this](QWidget*, const QString&, const std::filesystem::path&) {
            return nextFolder;
        };
        return s;
    }

    std::filesystem::path otherFolder() {
        auto folder = book.companiesRoot() / "EMP2";
        std::filesystem::create_directories(folder);
        return folder;
    }

    // Saves the window's picture for a look at it.
    static void screenshot(QWidget& window, const std::string& name) {
        const auto folder = std::filesystem::temp_directory_path() / "tesela-query-shots";
        std::filesystem::create_directories(folder);
        window.grab().save(QString::fromStdString((folder / (name + ".png")).string()));
    }

    // Declared before the hook, which uses both this and the queue below, so they exist before it
    // is installed and outlive it.
    std::vector<std::string> messages;
    std::deque<ui::MessageAnswer> answers;
    ui::ScopedMessageHook hook;
    std::optional<std::string> nextTable;
    std::optional<std::filesystem::path> nextFolder;
    std::vector<std::string> tableTitles;
    std::vector<std::string> offeredTables;
};

} // namespace tesela::output::testing
