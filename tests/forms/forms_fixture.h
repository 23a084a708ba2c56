#pragma once
// The window tests of the base forms: an offscreen application for the whole run, a folder on
// disk with one engine session whose company databases all point at it, catalogued tables made
// there, logins with given rights, and message boxes answered without showing them.

#include "common/access/current_user.h"
#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/ui/message_boxes.h"
#include "store/catalog/table_catalog.h"

#include <QApplication>
#include <QCoreApplication>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace tesela::forms::testing {

inline void processEvents() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Every box asked is recorded and answered with the next answer (the last one repeats).
class MessageScript {
public:
    explicit MessageScript(std::vector<ui::MessageAnswer> answers = {ui::MessageAnswer::Ok})
        : answers_(std::move(answers)), hook_([this](const ui::MessageRequest& request) {
              asked.push_back(request);
              return answers_[std::min(asked.size() - 1, answers_.size() - 1)];
          }) {}
    std::vector<ui::MessageRequest> asked;
    std::vector<QString> texts() const {
        std::vector<QString> result;
        for (const auto& request : asked)
            result.push_back(request.text);
        return result;
    }

private:
    std::vector<ui::MessageAnswer> answers_;
    ui::ScopedMessageHook hook_;
};

inline common::CurrentUser userWithRights(const std::string& rights,
                                          const std::string& type = "SUPERVISOR") {
    return common::CurrentUser("ANA", type, rights, {});
}

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        db::setDurableCommits(false);
        std::random_device seed;
        folder_ = std::filesystem::temp_directory_path() /
                  ("tesela-forms-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(folder_);
        session.addAlias("RRCONTAB", folder_);
        session.addAlias("RREMPRESAS", folder_);
        for (auto name : {store::databases::kContabilidad, store::databases::kVentas,
                          store::databases::kCompras, store::databases::kContabAnual})
            session.defineDatabase(name, "RRCONTAB");
        session.defineDatabase(store::databases::kEmpresas, "RREMPRESAS");
    }
    void TearDown() override {
        tables_.clear();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // A catalogued table, created empty and opened.
    db::Table& makeTable(store::TableId id) {
        const auto& entry = store::tableSpec(id);
        tables_.push_back(std::make_unique<db::Table>(session, entry.databaseName,
                                                      store::storedTableName(entry, 2024)));
        auto& table = *tables_.back();
        table.createTable(entry.definition);
        table.open();
        return table;
    }

    // Appends and posts a row of texts by field name.
    static void addRow(db::Table& table,
                       const std::vector<std::pair<std::string, std::string>>& values) {
        table.append();
        for (const auto& [field, value] : values)
            table.field(field).setAsString(value);
        table.post();
    }

    const std::filesystem::path& folder() const { return folder_; }

    db::Session session;

private:
    std::filesystem::path folder_;
    std::vector<std::unique_ptr<db::Table>> tables_;
};

} // namespace tesela::forms::testing
