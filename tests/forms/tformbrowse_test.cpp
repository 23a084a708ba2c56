/*
 * Exercises the browse window on a real table of two users: opening, export and filtering. A test
 * hands the table to the window, shows it and then works through its buttons, reading results from
 * the grid, the table or the written file. Hooks stand in for the save dialog and the message
 * boxes, so that no modal window blocks a run. Because window and test share the same table, a
 * filter applied through one is seen by the other.
 */
#include "forms/export_save_dialog.h"
#include "forms/tformbrowse.h"
#include "forms_fixture.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "tests/support/temp_folder.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tesela::forms::testing {
namespace {

// The last part of this value is a marker: the export test searches the written file for it.
constexpr const char* kHash = "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$secreto";

class TformbrowseTest : public FormsTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, since makeTable() needs the folder and the database
        // aliases it defines.
        FormsTest::SetUp();
        users = &makeTable(store::TableId::Usuarios);
        addRow(*users, {{"Usuario", "ANA"},
                        {"Nombre", "Ana Ruiz"},
                        {"TipoUsuario", "CONTADOR"},
                        {"Clave", kHash},
                        {"Provilegios", "1111"}});
        addRow(*users, {{"Usuario", "PEDRO"},
                        {"Nombre", "Pedro Soto"},
                        {"TipoUsuario", "DIGITADOR"},
                        {"Clave", kHash}});
    }

    // Borrowed: the base fixture owns the table and destroys it in TearDown().
    db::Table* users = nullptr;
};

TEST_F(TformbrowseTest, ShowingOpensTheTableClearsItsFilterAndNeverShowsThePassword) {
    // Closed and filtered on purpose, so that show() has both to undo. With the filter left on,
    // the count below would be 1 instead of 2.
    users->close();
    users->setFilterText("Usuario = 'ANA'");
    users->setFiltered(true);
    Tformbrowse browse;
    browse.setDataSet(users);
    browse.show();
    EXPECT_EQ(browse.windowTitle(), QString::fromUtf8("Planilla de Información"));
    EXPECT_TRUE(users->active());
    EXPECT_FALSE(users->filtered());
    EXPECT_EQ(users->recordCount(), 2);
    EXPECT_EQ(browse.tableLabel()->text(), "Usuarios");
    QStringList fields;
    for (const auto& column : browse.grid()->dataModel().columns())
        fields << QString::fromStdString(column.field);
    EXPECT_TRUE(fields.contains("Usuario"));
    EXPECT_FALSE(fields.contains("Clave", Qt::CaseInsensitive));
    // isHidden() reads the panel's own hidden state, whereas isVisible() would also depend on its
    // parents.
    EXPECT_TRUE(browse.filterPanel()->isHidden());
}

TEST_F(TformbrowseTest, ExportWritesTheGridToTheChosenFileWithoutThePassword) {
    Tformbrowse browse;
    browse.setDataSet(users);
    browse.show();
    const auto file = folder() / "usuarios.xls";
    QString proposed;
    // The hook takes the place of the dialog: it receives the proposed name and returns the chosen
    // path. It captures locals by reference, so they are declared before it and outlive it.
    ScopedSaveDialogHook dialog([&](const QString& name) -> std::optional<QString> {
        proposed = name;
        return QString::fromStdString(file.string());
    });
    MessageScript boxes;
    browse.exportButton()->click();
    EXPECT_EQ(proposed, QString::fromUtf8("Planilla de Información"));
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string written = test_support::readFile(file);
    // Finding a row value first proves that data was written; without it, the two absence checks
    // would also pass on an empty file.
    EXPECT_NE(written.find("Pedro Soto"), std::string::npos);
    EXPECT_EQ(written.find("secreto"), std::string::npos);
    EXPECT_EQ(written.find("Clave"), std::string::npos);
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_TRUE(boxes.asked[0].text.startsWith("Nombre de la planilla : "));
}

TEST_F(TformbrowseTest, ACancelledSaveDialogWritesNothing) {
    Tformbrowse browse;
    browse.setDataSet(users);
    browse.show();
    // An empty optional stands for a cancelled dialog.
    ScopedSaveDialogHook dialog([](const QString&) { return std::optional<QString>(); });
    MessageScript boxes;
    browse.exportToSheet();
    EXPECT_TRUE(boxes.asked.empty());
    EXPECT_FALSE(std::filesystem::exists(folder() / "Planilla de Información.xls"));
}

TEST_F(TformbrowseTest, TheFilterWindowIsASeamAndItsLinesShowInTheMemo) {
    Tformbrowse browse;
    browse.setDataSet(users);
    browse.show();
    EXPECT_FALSE(browse.filterButton()->isEnabled());

    QStringList lines{"TipoUsuario = 'CONTADOR'"};
    // The callback filters the table itself and returns the lines for the memo. It holds lines by
    // reference, so changing the list later changes what the next click yields.
    browse.setFilterWindow([&](ui::DataSource& source, QWidget*) {
        source.dataSet()->setFilterText(lines.join(" ").toStdString());
        source.dataSet()->setFiltered(true);
        return lines;
    });
    ASSERT_TRUE(browse.filterButton()->isEnabled());
    browse.filterButton()->click();
    EXPECT_FALSE(browse.filterPanel()->isHidden());
    EXPECT_EQ(browse.filterMemo()->toPlainText(), "TipoUsuario = 'CONTADOR'");
    // Of the two users only ANA is a CONTADOR, so one row is left.
    EXPECT_EQ(users->recordCount(), 1);

    lines.clear();
    browse.filterButton()->click();
    EXPECT_TRUE(browse.filterPanel()->isHidden());
}

} // namespace
} // namespace tesela::forms::testing
