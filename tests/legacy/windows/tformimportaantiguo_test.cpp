/*
 * Drives the import window through its buttons, with an old installation as source and an empty
 * temporary folder as destination, and checks the log, the messages, the printed job and the
 * companies registered. The fixture replaces the window's question and message dialogs with
 * lambdas that record the text, so no test waits for a person.
 */
#include "legacy/legacy_import.h"
#include "legacy/windows/tformimportaantiguo.h"
#include "platform/db/connection.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/legacy/old_installation.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace tesela::legacy {
namespace {

// Opens its own connection, so the count comes from the database in the folder and not from what
// the window reports.
std::int64_t registered(const std::filesystem::path& root) {
    db::Connection connection(root);
    return std::get<std::int64_t>(connection.scalar("SELECT COUNT(*) FROM Empresas"));
}

class TformimportaantiguoTest : public common::testing::PrintingFixture {
protected:
    static void SetUpTestSuite() { db::setDurableCommits(false); }

    TformimportaantiguoTest()
        : window(QString::fromStdString(destination.path().string()), printer) {
        // The answer is always no, so a company already in the destination is not imported again.
        window.setQuestion([this](const QString& text) {
            questions.push_back(text);
            return false;
        });
        window.setMessage([this](const QString& text) { messages.push_back(text); });
        window.sourceEdit()->setText(QString::fromStdString(old.root().string()));
    }

    // Members are built in this order: the window's constructor needs the path of destination,
    // which therefore comes first.
    testing::OldInstallation old;
    test_support::TempFolder destination;
    Tformimportaantiguo window;
    QStringList questions;
    QStringList messages;
};

TEST_F(TformimportaantiguoTest, ImportsLogsAndPrintsTheSummary) {
    EXPECT_FALSE(window.printButton()->isEnabled());
    window.importButton()->click();

    ASSERT_NE(window.lastImport(), nullptr);
    EXPECT_EQ(registered(destination.path()), 2);
    EXPECT_TRUE(window.logView()->toPlainText().contains("Empresa 77.654.321-K Ferretería Norte"));
    EXPECT_TRUE(window.printButton()->isEnabled());
    EXPECT_FALSE(window.stopButton()->isEnabled());
    EXPECT_TRUE(messages.isEmpty());

    window.printButton()->click();
    EXPECT_NE(onlyJob().pages.front().findText("Empresa 76.123.456-7 Panadería Sur"), nullptr);

    // A second run asks for each company already there and, told no, adds nothing.
    window.importButton()->click();
    EXPECT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions.front().contains("76.123.456-7"));
    EXPECT_EQ(registered(destination.path()), 2);
}

TEST_F(TformimportaantiguoTest, StopButtonLeavesTheDestinationEmpty) {
    // The click arrives while the import hands the window its first step.
    QTimer::singleShot(0, window.stopButton(), [this] { window.stopButton()->click(); });
    // The timer can fire only if the import processes events while it runs. A stop handled after
    // the import had ended would leave two companies registered instead of none.
    window.importButton()->click();

    ASSERT_NE(window.lastImport(), nullptr);
    EXPECT_TRUE(window.lastImport()->stopped);
    EXPECT_EQ(registered(destination.path()), 0);
    EXPECT_TRUE(window.logView()->toPlainText().contains("Importación detenida"));
}

// Both sources are refused before an import begins: lastImport stays null, unlike after a stop,
// where it exists with stopped set.
TEST_F(TformimportaantiguoTest, RefusesAnEmptyOrOwnFolder) {
    for (const QString& source : {QString(), QString::fromStdString(destination.path().string())}) {
        // Cleared for each source, so that the size of 1 below counts this refusal alone.
        messages.clear();
        window.sourceEdit()->setText(source);
        window.importButton()->click();
        EXPECT_EQ(messages.size(), 1) << source.toStdString();
        EXPECT_EQ(window.lastImport(), nullptr);
    }
}

} // namespace
} // namespace tesela::legacy
