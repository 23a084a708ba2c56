// The table tool "FILTROS" and the table viewer, offscreen, with a look at both.
#include "output/query/query_messages.h"
#include "output/query_windows/clickable_label.h"
#include "output/query_windows/tformfiltros.h"
#include "output/query_windows/tformfiltrostabla.h"
#include "output/query_windows/tformmuestratabla.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "tests/output/query_windows/window_fixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace tesela::output {
namespace {

using testing::WindowTest;

// Drives the table tool and the table viewer through their buttons and checks messages, grid and
// stored rows together. The fixture stands in for the user: nextTable, nextFolder and answers hold
// the replies to the choosers and confirmations, so they have to be set before the click that
// asks. What the windows say is collected in messages, which a test clears between steps when it
// wants to compare only the latest. The stored rows are read back separately, since a grid may
// show a filtered view or a query result instead of the table.
class TableToolWindow : public WindowTest {
protected:
    TableToolWindow() {
        makeTable({{"A1", "ANA", true, std::nullopt, 10.0, 5},
                   {"A2", "BETO", false, std::nullopt, 20.0, 6},
                   {"A3", "CARLA", true, std::nullopt, 30.0, 7}});
    }

    // "Tabla", choosing `name` from the list.
    void chooseTable(Tformfiltrostabla& window, const std::string& name) {
        // The list is answered from nextTable, which keeps its value for later clicks until it is
        // set again.
        nextTable = name;
        window.btontabla->click();
    }

    // Clicks a cell, then "PINCHE AQUI".
    void pick(Tformfiltrostabla& window, int column) {
        // The column comes from the grid's current cell, and the click on the label takes it as
        // the field to work on. Row 0 must exist, otherwise the index is invalid and nothing is
        // picked.
        window.grid->setCurrentIndex(window.grid->model()->index(0, column));
        QTest::mouseClick(window.lbelvariable, Qt::LeftButton);
    }
};

TEST_F(TableToolWindow, OtherUsersFindTheSupervisorsToolsDisabledAndRefused) {
    Tformfiltrostabla window(services(common::kContador));
    EXPECT_EQ(window.windowTitle(), "FILTROS");
    // These can change data, run typed SQL or move tables, and are closed to a user who is not the
    // supervisor.
    for (QPushButton* b :
         {window.btonsql, window.btoncambia, window.btoncorr, window.btonelimina, window.btoncopia,
          window.btoncopia2, window.btonimporta, window.btonmodifica, window.btonexcel})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    // Choosing, filtering, searching, viewing the structure and printing stay open to everyone.
    for (QPushButton* b : {window.btontabla, window.btonfiltro, window.btonrefresca,
                           window.btonbusca, window.btonestructura, window.btonimprime})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();

    chooseTable(window, "Prueba");
    // A statement that would empty the table if it ran, so the row count at the end shows that it
    // did not.
    window.memofiltro->setPlainText("delete from Prueba");
    window.sql(); // even when reached without the button
    window.elimina();
    ASSERT_EQ(messages.size(), 2u);
    // The refusal is a common text followed by the name of the action, so each action adds its
    // own.
    EXPECT_EQ(messages[0], std::string(query::kSupervisorOnly) + "SQL");
    EXPECT_EQ(messages[1], std::string(query::kSupervisorOnly) + "Elimina");
    EXPECT_EQ(book.rowCount(query::testing::kCompanyDb, "Prueba"), 3);
}

TEST_F(TableToolWindow, TheUsersTableIsNotOfferedToOtherUsers) {
    db::Table usuarios(session(), query::testing::kCompanyDb, "Usuarios");
    // The table has to exist, or its absence from the list would prove nothing.
    usuarios.createTable(store::tableSpec(store::TableId::Usuarios).definition);
    Tformfiltrostabla window(services(common::kContador));
    chooseTable(window, "Prueba");
    EXPECT_EQ(tableTitles, std::vector<std::string>{"Tablas Disponibles"});
    EXPECT_EQ(std::count(offeredTables.begin(), offeredTables.end(), "Usuarios"), 0);
    // Checks that the list was really filled, so that the zero above is not just an empty list.
    EXPECT_EQ(std::count(offeredTables.begin(), offeredTables.end(), "Prueba"), 1);
}

TEST_F(TableToolWindow, ActionsWithoutATableOrAFieldSayWhatIsMissing) {
    Tformfiltrostabla window(services());
    // With no table chosen, both actions ask for one. Once it is chosen, corr still needs a field,
    // so the messages come in the order in which the user has to act.
    window.btonbusca->click();
    window.btonestructura->click();
    chooseTable(window, "Prueba");
    window.btoncorr->click();
    EXPECT_EQ(messages, (std::vector<std::string>{std::string(query::kSelectTableFirst),
                                                  std::string(query::kSelectTableFirst),
                                                  std::string(query::kPickColumnFirst)}));
}

TEST_F(TableToolWindow, CorrWithAbcNumbersTheRowsFromZero) {
    Tformfiltrostabla window(services());
    window.show();
    chooseTable(window, "Prueba");
    ASSERT_EQ(window.grid->dataModel().rowCount(), 3);
    // Column 5 is Cantidad, whose rows hold 5, 6 and 7 before the numbering.
    pick(window, 5);
    EXPECT_EQ(window.lbelvariable->text(), "Cantidad");
    // Text that is not a number counts as a start of zero, so the three rows become 0, 1 and 2.
    window.editcambio->setText("abc");
    answers = {ui::MessageAnswer::Yes};
    window.btoncorr->click();
    EXPECT_EQ(messages, std::vector<std::string>{std::string(query::kConfirmNumbering)});
    EXPECT_EQ(column("Cantidad"), (std::vector<std::string>{"0", "1", "2"}));
    // The grid shows the new numbers without a refresh being asked for.
    EXPECT_EQ(window.grid->dataModel().data(window.grid->model()->index(2, 5)).toString(), "2");

    // The start is now a valid number, so only the answer No can be what keeps the values.
    answers = {ui::MessageAnswer::No};
    window.editcambio->setText("50");
    window.btoncorr->click();
    EXPECT_EQ(column("Cantidad"), (std::vector<std::string>{"0", "1", "2"})) << "No leaves it";
}

TEST_F(TableToolWindow, FiltroThenCambiaChangesOnlyTheRowsOnScreen) {
    Tformfiltrostabla window(services());
    window.show();
    chooseTable(window, "Prueba");
    // Replaces running the filter dialog, which would otherwise wait for a user. The dialog given
    // is the real one, so the condition passes through its own Aplica button and comes back to the
    // tool's memo.
    window.runFilterDialog = [](Tformfiltros& dialog) {
        dialog.show();
        dialog.ComboBox1->setEditText("Activo = True");
        dialog.btonaplica->click();
    };
    window.btonfiltro->click();
    EXPECT_EQ(window.memofiltro->toPlainText(), "Activo = True");
    // A1 and A3 are active, A2 is not.
    EXPECT_EQ(window.grid->dataModel().rowCount(), 2);

    pick(window, 1);
    window.editcambio->setText("ZOE");
    answers = {ui::MessageAnswer::Yes};
    window.btoncambia->click();
    EXPECT_EQ(messages, std::vector<std::string>{std::string(query::kConfirmChange)});
    // The change follows the filter: both rows on screen become ZOE, while BETO, hidden at the
    // time, keeps his name.
    EXPECT_EQ(column("Nombre"), (std::vector<std::string>{"ZOE", "BETO", "ZOE"}));

    // An empty memo followed by Refresca removes the filter, and all three rows return.
    window.memofiltro->setPlainText("");
    window.btonrefresca->click();
    EXPECT_EQ(window.grid->dataModel().rowCount(), 3);
    pick(window, 1);
    window.editcambio->setText("BETO");
    window.btonbusca->click();
    // The search moves the table's own record to A2, the only row still named BETO.
    EXPECT_EQ(window.tool().table().field("Codigo").asString(), "A2");
    // Lets pending events run before the grid's current row is read; the table's record has
    // already moved.
    QApplication::processEvents();
    EXPECT_EQ(window.grid->currentIndex().row(), 1) << "the grid shows the row found";
    screenshot(window, "tformfiltrostabla");
}

TEST_F(TableToolWindow, SqlShowsItsRowsAndRefusesASecondStatement) {
    Tformfiltrostabla window(services());
    window.show();
    chooseTable(window, "Prueba");
    // Two columns, one of them computed, cannot come from the table itself, so the column count
    // shows that the grid has switched to the query's result.
    window.memofiltro->setPlainText("select Codigo, Monto * 2 as Doble from Prueba");
    window.btonsql->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(window.grid->dataModel().columnCount(), 2);
    EXPECT_EQ(window.grid->dataModel().rowCount(), 3);
    screenshot(window, "tformfiltrostabla_sql");

    // Text with a second statement is refused as a whole, and the table keeps its three rows.
    window.memofiltro->setPlainText("select 1; DROP TABLE Prueba");
    window.btonsql->click();
    EXPECT_EQ(messages, std::vector<std::string>{std::string(query::kOneStatementOnly)});
    EXPECT_EQ(book.rowCount(query::testing::kCompanyDb, "Prueba"), 3);

    messages.clear();
    // A statement without rows has nothing to show: it reports that it is done, and the grid
    // returns from the earlier query result to the table's data source.
    window.memofiltro->setPlainText("update Prueba set Nombre = 'X' where Codigo = 'A2'");
    window.btonsql->click();
    EXPECT_EQ(messages, std::vector<std::string>{std::string(query::kDone)});
    EXPECT_EQ(column("Nombre"), (std::vector<std::string>{"ANA", "X", "CARLA"}));
    EXPECT_EQ(window.grid->dataSource(), window.dsTable1());
}

TEST_F(TableToolWindow, CopiaRefusesTheCompanyFolderAndCopiesToAnother) {
    Tformfiltrostabla window(services());
    chooseTable(window, "Prueba");
    // Source and target would be the same table here, so the copy is refused before anything is
    // touched.
    nextFolder = book.companyFolder();
    window.btoncopia->click();
    EXPECT_EQ(messages, std::vector<std::string>{std::string(query::kCopyOntoCompanyRefused)});
    EXPECT_EQ(book.rowCount(query::testing::kCompanyDb, "Prueba"), 3);

    messages.clear();
    nextFolder = otherFolder();
    window.btoncopia->click();
    EXPECT_EQ(messages, std::vector<std::string>{std::string(query::kDone)});
    // The third argument makes the helper read from the other folder instead of the company's
    // database.
    EXPECT_EQ(column("Codigo", "Prueba", otherFolder().string()),
              (std::vector<std::string>{"A1", "A2", "A3"}));

    // "Importa" from there, after emptying the company's table: the rows come back.
    book.session().database(query::testing::kCompanyDb).connection().execute("delete from Prueba");
    messages.clear();
    // Only the table is set again; nextFolder still points to the other folder, which is where the
    // import reads from.
    nextTable = "Prueba";
    window.btonimporta->click();
    EXPECT_EQ(messages, std::vector<std::string>{std::string(query::kDone)});
    EXPECT_EQ(column("Codigo"), (std::vector<std::string>{"A1", "A2", "A3"}));

    // A folder without tables gets no storage file from being asked.
    messages.clear();
    // The folder exists but holds no database. Opening one there could create the file, so the
    // last check makes sure that merely looking for tables leaves the folder as it was.
    auto empty = book.companiesRoot() / "VACIA";
    std::filesystem::create_directories(empty);
    nextFolder = empty;
    window.btonimporta->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(empty / "tesela.db"));
}

class ViewerWindow : public WindowTest {
protected:
    // The names are out of alphabetical order, so an ordered result differs from the order of
    // insertion.
    ViewerWindow() { makeTable({{"A1", "PEDRO"}, {"A2", "ANA"}, {"A3", "JUAN"}}); }
    // Reads the grid's model rather than the table, so the values come in the order shown on
    // screen.
    std::vector<std::string> shownColumn(Tformmuestratabla& window, int column) {
        std::vector<std::string> values;
        auto& model = window.grid->dataModel();
        for (int row = 0; row < model.rowCount(); ++row)
            values.push_back(model.data(model.index(row, column)).toString().toStdString());
        return values;
    }
    // Belongs to the fixture and not to a window, so it outlives each window built on it and
    // carries the chosen SQL to the next one.
    query::ViewerSelection selection;
};

TEST_F(ViewerWindow, TablaShowsTheChosenTableAndATitleClickOrdersByThatColumn) {
    Tformmuestratabla window(services(), selection);
    window.show();
    EXPECT_EQ(window.windowTitle(), "formmuestratabla");
    nextTable = "Prueba";
    window.btontabla->click();
    EXPECT_EQ(window.lbeltabla->text(), "Prueba");
    EXPECT_EQ(shownColumn(window, 1), (std::vector<std::string>{"PEDRO", "ANA", "JUAN"}));

    // Sends the header's signal directly instead of a mouse click. Section 1 is Nombre, and the
    // SQL then orders by that name in quotes.
    emit window.grid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(shownColumn(window, 1), (std::vector<std::string>{"ANA", "JUAN", "PEDRO"}));
    EXPECT_NE(window.Query().sql().find("order by \"Nombre\""), std::string::npos);
    screenshot(window, "tformmuestratabla");

    window.btonimprime->click();
    ASSERT_EQ(sink.jobs.size(), 1u);
    // The printed title is the window's caption, not the name of the table.
    EXPECT_EQ(sink.jobs[0].title, "formmuestratabla");
    EXPECT_TRUE(messages.empty());
}

TEST_F(ViewerWindow, TheSqlTextOutlivesTheWindow) {
    {
        Tformmuestratabla first(services(), selection);
        nextTable = "Prueba";
        first.btontabla->click();
    }
    // A new window built on the same selection shows the table name at once, and Buscar runs the
    // kept SQL without the table being chosen again.
    Tformmuestratabla next(services(), selection);
    EXPECT_EQ(next.lbeltabla->text(), "Prueba");
    next.btonbuscar->click();
    EXPECT_EQ(next.grid->dataModel().rowCount(), 3);
}

TEST_F(ViewerWindow, ComprasJoinsTheSuppliersAndANameOutsideTheListIsRefused) {
    auto& c = session().database(query::testing::kCompanyDb).connection();
    c.execute("insert into facCompras (Rut, TipoDocumento, Documento, Fecha, Total) values "
              "('96.512.340-K', 'FACTURA', 10, '2024-03-05', 1190)");
    c.execute("insert into tabProveedores (Rut, Nombre) values ('96.512.340-K', 'PROVEEDOR UNO')");
    // A user other than the supervisor can open the viewer and see purchases without a refusal.
    Tformmuestratabla window(services(common::kContador), selection);
    window.radiocompras->click();
    EXPECT_EQ(window.grid->dataModel().rowCount(), 1);
    EXPECT_TRUE(messages.empty());

    // The chooser returns a name that is not among the tables. It is refused with one message, and
    // the table named inside it keeps its rows.
    nextTable = "Prueba\"; DROP TABLE Prueba; --";
    window.btontabla->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(book.rowCount(query::testing::kCompanyDb, "Prueba"), 3);
    messages.clear();
    // The users table has its own refusal, which applies even if the chooser hands the name back.
    nextTable = "Usuarios";
    window.btontabla->click();
    EXPECT_EQ(messages, std::vector<std::string>{std::string(query::kUsersTableRefused)});
}

} // namespace
} // namespace tesela::output
