#pragma once
// A session on a temporary folder with tables to bind widgets to, an offscreen application,
// and message boxes answered without showing them.

#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "platform/ui/engine.h"
#include "platform/ui/message_boxes.h"
#include "tests/support/temp_folder.h"

#include <QApplication>
#include <QCoreApplication>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tesela::ui::testing {

inline void processEvents() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

using test_support::TempFolder;

// Counts the dataset's moves, the measure of how much a view walked.
class MoveCounter : public db::DataSetObserver {
public:
    explicit MoveCounter(db::DataSet& dataSet) : dataSet_(dataSet) { dataSet_.addObserver(this); }
    ~MoveCounter() override { dataSet_.removeObserver(this); }
    void dataSetEvent(db::DataSet&, db::DataSetEvent event, int) override {
        if (event == db::DataSetEvent::Scrolled)
            ++moves;
    }
    long moves = 0;

private:
    db::DataSet& dataSet_;
};

// Every message box asked is recorded and answered with the next answer given (Ok, then
// the last answer again when they run out).
class MessageScript {
public:
    explicit MessageScript(std::vector<MessageAnswer> answers = {MessageAnswer::Ok})
        : answers_(std::move(answers)), hook_([this](const MessageRequest& request) {
              asked.push_back(request);
              const auto i = std::min(asked.size() - 1, answers_.size() - 1);
              return answers_[i];
          }) {}
    std::vector<MessageRequest> asked;

private:
    std::vector<MessageAnswer> answers_;
    ScopedMessageHook hook_;
};

// Accounts: "Cuenta" (key), "Descripcion", "Nivel", "Saldo", "Imputable", "Fecha".
inline db::TableDef accountsDef() {
    return db::TableDef{{
                            {"Cuenta", db::FieldType::String, 12},
                            {"Descripcion", db::FieldType::String, 40},
                            {"Nivel", db::FieldType::Integer},
                            {"Saldo", db::FieldType::Float},
                            {"Imputable", db::FieldType::Boolean},
                            {"Fecha", db::FieldType::Date},
                            {"Tipo", db::FieldType::String, 1},
                        },
                        {
                            {"Primario", "Cuenta", true, true},
                            {"Descripcion", "Descripcion", false, false},
                        }};
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        db::setDurableCommits(false);
        // Whole numbers grouped by thousands, as the program's formatter shows amounts.
        db::setNumberFormatter([](double value, std::string_view) {
            QString digits = QString::number(static_cast<long long>(value < 0 ? -value : value));
            for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
                digits.insert(i, QLatin1Char('.'));
            return ((value < 0 ? "-" : "") + digits).toStdString();
        });
        session.addAlias("RRCONTAB", folder.path());
        session.defineDatabase("CONTABILIDAD", "RRCONTAB");
    }
    void TearDown() override { db::setNumberFormatter(nullptr); }

    db::Table& makeAccounts(int rows) {
        tables_.push_back(std::make_unique<db::Table>(session, "CONTABILIDAD", "ctas2024"));
        auto& table = *tables_.back();
        table.createTable(accountsDef());
        if (rows > 0) {
            // Codes "C000001"...: their order is their number.
            db::Query fill(session, "CONTABILIDAD");
            fill.setSql(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :rows) "
                "INSERT INTO ctas2024 (Cuenta, Descripcion, Nivel, Saldo, Imputable, Fecha, Tipo) "
                "SELECT 'C' || substr('00000' || i, length('00000' || i) - 5, 6), 'Cuenta ' || i, "
                "i % 4, i * 1000.0, i % 2, "
                "'2024-01-01', 'A' FROM n");
            fill.setParam("rows", db::Value{std::int64_t{rows}});
            fill.execute();
        }
        table.fieldProps("Saldo").displayFormat = "#,###,###,###,##0";
        table.open();
        return table;
    }

    static std::string code(int i) {
        char text[16];
        std::snprintf(text, sizeof text, "C%06d", i);
        return text;
    }

    TempFolder folder;
    db::Session session;
    std::vector<std::unique_ptr<db::Table>> tables_;
};

} // namespace tesela::ui::testing
