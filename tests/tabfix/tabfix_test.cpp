// The repair tool on database files made here: the folders it offers, choosing a folder, a
// table or a file, "Verificar", "Rebobinar" and its two error boxes.
#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/ui/message_boxes.h"
#include "tabfix/table_folders.h"
#include "tabfix/tformtabfix.h"
#include "tabfix/tool_errors.h"
#include "tests/support/temp_folder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tesela::tabfix {
namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

// A folder with a database holding the table "Items" (Numero unique, Nombre of 10 letters).
void makeItems(const fs::path& folder) {
    // Creates missing parents too and accepts a folder that already exists, so the nested EMP1
    // needs no set-up of its own.
    fs::create_directories(folder);
    db::Session session;
    db::Table items(session, folder.string(), "Items");
    // Two fields and one index: the "2" and "1" that the property labels are expected to show for
    // this table.
    items.createTable({{{"Numero", db::FieldType::Integer}, {"Nombre", db::FieldType::String, 10}},
                       {{"Items", "Numero", true, true}}});
    // These two readable rows are the ones a rebuild must keep; the counts in the damaged table
    // test start from them.
    session.connectionFor(folder)->execute(
        "INSERT INTO Items (Numero, Nombre) VALUES (1, 'LUZ'), (2, 'AGUA')");
}

// Reads through a connection that lives only for this call. std::get throws unless the value is an
// integer, so it suits counts.
std::int64_t scalar(const fs::path& folder, const std::string& sql) {
    db::Connection connection(folder);
    return std::get<std::int64_t>(connection.scalar(sql));
}

// Each test gets its own tree: two folders with a database, one inside the other, and "vacia"
// without one.
class TabfixTest : public ::testing::Test {
protected:
    // The databases are made before the dialog, because choose() looks for their aliases in its
    // list without asking for a refresh.
    TabfixTest() {
        db::setDurableCommits(false);
        makeItems(root / "empresas");
        makeItems(root / "empresas" / "EMP1");
        fs::create_directories(root / "empresas" / "vacia");
        dialog = std::make_unique<Tformtabfix>(root.path());
        // Error boxes are collected in `errors` instead of being shown, so a test can compare
        // their title and text.
        dialog->setErrorBox([this](QWidget*, const ToolError& error) { errors.push_back(error); });
    }
    // The ASSERTs leave only this function, not the test that called it: after a missing alias the
    // test still runs on.
    void choose(const QString& alias, const QString& table = {}) {
        const int index = dialog->aliasList()->findText(alias);
        ASSERT_GE(index, 0) << alias.toStdString();
        dialog->aliasList()->setCurrentIndex(index);
        // The handler is called directly, so the choice does not hang on which signal
        // setCurrentIndex() sends.
        dialog->chooseAlias(index);
        if (table.isEmpty())
            return;
        // Looked up after chooseAlias(), since the tables offered are those of the chosen folder.
        const int row = dialog->tableList()->findText(table);
        ASSERT_GE(row, 0) << table.toStdString();
        dialog->tableList()->setCurrentIndex(row);
        dialog->chooseTable(row);
    }

    // Declared before the dialog and so destroyed after it: the folder outlives the window working
    // in it.
    TempFolder root;
    std::unique_ptr<Tformtabfix> dialog;
    std::vector<ToolError> errors;
    // Answers Ok to each request that reaches the hook, so a confirmation does not stop the test.
    ui::ScopedMessageHook yes{[](const ui::MessageRequest&) {
        return ui::MessageAnswer::Ok;
    }};
};

TEST_F(TabfixTest, TheFoldersWithADatabaseAreFoundWithoutTheRegister) {
    // The link leads to a folder with a database, yet it must not appear as a third alias.
    fs::create_directory_symlink(root / "empresas" / "EMP1", root / "enlace");
    std::vector<std::string> aliases;
    for (const TableFolder& folder : findTableFolders(root.path()))
        aliases.push_back(folder.alias);
    // Comparing whole vectors checks the order as well, and that "vacia" is left out.
    EXPECT_EQ(aliases, (std::vector<std::string>{"empresas", "empresas/EMP1"}));
}

TEST_F(TabfixTest, ChoosingATableShowsItsPathAndPropertiesAndAnotherFolderClearsThem) {
    EXPECT_EQ(dialog->windowTitle(), "Tarvex Computación. Repara Bancos de datos");
    EXPECT_FALSE(dialog->verificarButton()->isEnabled());
    choose("empresas/EMP1", "Items");
    EXPECT_EQ(dialog->location()->text().toStdString(),
              (root / "empresas" / "EMP1" / "Items").string());
    EXPECT_TRUE(dialog->verificarButton()->isEnabled());
    EXPECT_TRUE(dialog->rebobinarButton()->isEnabled());
    EXPECT_EQ(dialog->propertyLabel(0)->text(), "2") << "fields";
    EXPECT_EQ(dialog->propertyLabel(2)->text(), "1") << "indexes";

    // This folder has an "Items" table too, so a choice kept by name would show here as a path and
    // enabled buttons.
    choose("empresas");
    EXPECT_TRUE(dialog->location()->text().isEmpty());
    EXPECT_FALSE(dialog->verificarButton()->isEnabled());
    EXPECT_FALSE(dialog->rebobinarButton()->isEnabled());
    EXPECT_EQ(dialog->propertyLabel(0)->text(), "0");
}

TEST_F(TabfixTest, ByFolderCancelledLeavesEverythingAsItWas) {
    choose("empresas", "Items");
    const QString path = dialog->location()->text();
    // An empty path is how the picker reports that the user cancelled.
    dialog->setFilePicker([](QWidget*) { return fs::path(); });
    dialog->porDirectorio();
    EXPECT_EQ(dialog->location()->text(), path);
    EXPECT_TRUE(dialog->verificarButton()->isEnabled());
    EXPECT_EQ(dialog->aliasList()->currentText(), "empresas");
}

TEST_F(TabfixTest, VerificationMessagesByLevel) {
    EXPECT_EQ(Tformtabfix::verificationText(0), "Verificación exitosa.  Tabla sin errores.");
    EXPECT_EQ(Tformtabfix::verificationText(2),
              "Verification Exitosa.  Verificación no pudo ser completada.");
    // A level without a message gives an empty text.
    EXPECT_EQ(Tformtabfix::verificationText(5), "");
    choose("empresas", "Items");
    dialog->verificar();
    EXPECT_EQ(dialog->message()->text(), "Verificación exitosa.  Tabla sin errores.");
    EXPECT_TRUE(errors.empty());
}

TEST_F(TabfixTest, ADamagedTableIsRebuiltAndItsOriginalKept) {
    const fs::path folder = root / "empresas" / "EMP1";
    {
        // The block closes this connection before the dialog works: "Rebobinar" refuses a database
        // that is open elsewhere. SQLite keeps 'tres' as text in the integer column, which makes
        // the row unreadable as a number.
        db::Connection connection(folder);
        connection.execute("INSERT INTO Items (Numero, Nombre) VALUES ('tres', 'ILEGIBLE')");
    }
    choose("empresas/EMP1", "Items");
    dialog->verificar();
    EXPECT_EQ(dialog->message()->text(),
              "Verificación exitosa.  Tabla debe ser reconstruída manualmente.");
    dialog->rebobinar();
    EXPECT_EQ(dialog->message()->text(), "Rebobinado exitoso");
    // Three rows went in: the backup keeps all 3, the rebuilt table the 2 readable ones, and the
    // problem table the remaining 1.
    EXPECT_EQ(scalar(folder, "SELECT count(*) FROM Items"), 2);
    EXPECT_EQ(scalar(folder, "SELECT count(*) FROM Items_Backup"), 3);
    EXPECT_EQ(scalar(folder, "SELECT count(*) FROM Items_Problem"), 1);
}

TEST_F(TabfixTest, RebuildIsRefusedWhileAnotherProgramHasTheDatabaseOpen) {
    const fs::path folder = root / "empresas" / "EMP1";
    db::Connection other(folder);
    // SQLite puts off touching the file until a statement needs it, so this read makes the
    // connection a real user of the database.
    other.scalar("SELECT count(*) FROM Items");
    choose("empresas/EMP1", "Items");
    dialog->rebobinar();
    EXPECT_TRUE(dialog->message()->text().startsWith("Base de datos en uso por otro programa"));
    // No backup table may exist: the refusal has to come before the rebuild changes anything.
    EXPECT_EQ(std::get<std::int64_t>(
                  other.scalar("SELECT count(*) FROM sqlite_master WHERE name = 'Items_Backup'")),
              0);
}

TEST_F(TabfixTest, AFileThatIsNoDatabaseShowsTheEngineErrorBox) {
    fs::create_directories(root / "roto");
    test_support::writeFile(root / "roto" / "tesela.db",
                            "esto no es una base de datos, es texto suelto");
    dialog->setFilePicker([this](QWidget*) { return root / "roto" / "tesela.db"; });
    dialog->porDirectorio();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, "Mendora -- BDE Error");
    // rfind() with position 0 can match only at the start, so this is a prefix test. 26 is 1a in
    // hexadecimal: high byte 0, low byte 1a.
    EXPECT_EQ(errors[0].text.rfind("  ERROR 26 - Cat:Code = [0h:1ah]\r\n    ", 0), 0u)
        << errors[0].text;
    // The number itself is left out, as it moves with edits to that source file.
    EXPECT_NE(errors[0].text.find("FileName: 'tformtabfix.cpp'  Line Number: "), std::string::npos);
    EXPECT_EQ(dialog->tableList()->count(), 0);
}

TEST(TabfixErrors, BoxTextsCarryTheCodeAndTheSourceLine) {
    // The expected number is that of the next line, so the engineError() call must stay directly
    // below, with nothing between. 522 is 2 * 256 + 10, which the box shows as [2h:ah].
    const int line = __LINE__ + 1;
    const ToolError engine = engineError(522, "disk I/O error");
    EXPECT_EQ(engine.title, kEngineErrorTitle);
    EXPECT_EQ(engine.text, "  ERROR 522 - Cat:Code = [2h:ah]\r\n    disk I/O error\r\n    "
                           "FileName: 'tabfix_test.cpp'  Line Number: " +
                               std::to_string(line));
    const ToolError utility = utilityError("Tabla no existe");
    EXPECT_EQ(utility.title, kUtilityErrorTitle);
    EXPECT_EQ(utility.text.rfind("Tabla no existe\r\n    FileName: 'tabfix_test.cpp'", 0), 0u);
}

} // namespace
} // namespace tesela::tabfix
