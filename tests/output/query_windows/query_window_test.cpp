// The query window base and the filter builder, offscreen.
#include "output/query/query_messages.h"
#include "output/query_windows/import_result_window.h"
#include "output/query_windows/tformfiltros.h"
#include "output/query_windows/tformquery.h"
#include "output/windows/file_dialogs.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "tests/output/query_windows/window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace tesela::output {
namespace {

using testing::WindowTest;

// A query window bound to the sample table, as the windows that import bind theirs.
class SampleQueryWindow : public Tformquery {
public:
    // The table is named and opened while constructing, so rows must be in place before a window
    // is created; tests that need other data call makeTable first.
    explicit SampleQueryWindow(QueryWindowServices services) : Tformquery(std::move(services)) {
        setWindowTitle(QStringLiteral("Movimientos de prueba"));
        Tabla().setTableName("Prueba");
        Tabla().open();
    }
};

class QueryWindow : public WindowTest {
protected:
    QueryWindow() {
        // The second row stops after Activo, leaving its remaining columns without a given value.
        makeTable({{"A1", "ANA", true, std::nullopt, 10.0, 5}, {"A2", "BETO", false}});
    }
};

TEST_F(QueryWindow, ShowsTheCaptionInTheTitleBoxAndTheProcessMonth) {
    SampleQueryWindow window(services());
    window.show();
    EXPECT_EQ(window.Edit1->text(), "Movimientos de prueba");
    // The range runs from the first to the last day of the process month, here 1 to 31 March 2024.
    EXPECT_EQ(window.editdesde->date(), QDate(2024, 3, 1));
    EXPECT_EQ(window.edithasta->date(), QDate(2024, 3, 31));
    EXPECT_EQ(window.editdesde->displayFormat(), "dd/MM/yyyy");
    for (const char* caption :
         {"&A planilla", "Imprime", "Desde Excel", "Ingresa", "Modifica", "Elimina", "&Sale"}) {
        // Buttons are looked up by caption among the window's children, so the test does not
        // depend on member names or on their order.
        bool found = false;
        for (auto* b : window.findChildren<QPushButton*>())
            found |= b->text() == caption;
        EXPECT_TRUE(found) << caption;
    }
    EXPECT_EQ(window.grid->dataModel().rowCount(), 2);
}

TEST_F(QueryWindow, ImprimePrintsTheGridColumnsAtFortyPixelsAUnit) {
    SampleQueryWindow window(services());
    window.show();
    // Pixels are divided by 40 and the fraction dropped: 100 gives 2 units and 79 gives 1. The
    // printer's columns count from one, so grid column 0 is checked below as printer column 1.
    window.grid->setColumnWidth(0, 100);
    window.grid->setColumnWidth(1, 79);
    window.Edit1->setText("MI TITULO");
    window.cboxlandscape->setChecked(true);
    window.btonimprime->click();

    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_EQ(sink.jobs[0].title, "MI TITULO");
    EXPECT_EQ(sink.jobs[0].pages.at(0).orientation, report::Orientation::Landscape);
    // Landscape unit: int((1010 - 36) / 27.9) = 34.
    EXPECT_EQ(printer.column(1).width, 2 * 34);
    EXPECT_EQ(printer.column(2).width, 34);
    EXPECT_NE(sink.jobs[0].pages[0].findText("BETO"), nullptr);
    EXPECT_TRUE(messages.empty());
    // Landscape holds for the one job only; the shared printer is back to portrait afterwards, so
    // the next report is not turned by accident.
    EXPECT_FALSE(printer.landscape());
}

TEST_F(QueryWindow, AnEmptyGridSaysThereIsNothingToPrint) {
    // Replaces the fixture's two rows with none, and has to come before the window, whose
    // constructor opens the table.
    makeTable({});
    SampleQueryWindow window(services());
    window.btonimprime->click();
    EXPECT_EQ(messages, std::vector<std::string>{std::string(query::kNoRowsToPrint)});
    EXPECT_TRUE(sink.jobs.empty());
}

TEST_F(QueryWindow, APlanillaWritesTheGridWhereTheSaveDialogSays) {
    const auto file = book.root() / "movimientos.xls";
    std::vector<FileDialogRequest> asked;
    // While this object lives, the save dialog is answered by the lambda, which records the
    // request and returns a path. It must exist before the click, or a real dialog would wait for
    // a user.
    ScopedFileDialogHook dialogs([&](const FileDialogRequest& request) -> std::optional<QString> {
        asked.push_back(request);
        return QString::fromStdString(file.string());
    });
    SampleQueryWindow window(services());
    window.btonplanilla->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Exportar Datos");
    // The proposed file name is the window's caption.
    EXPECT_EQ(asked[0].proposedName, "Movimientos de prueba");
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(messages, std::vector<std::string>{"Nombre de la planilla : " + file.string()});
}

TEST_F(QueryWindow, DesdeExcelImportsIntoTheBoundTableAndListsWhatDidNotGoIn) {
    QueryWindowServices s = services();
    // The reader is replaced in the services before the window is built from them. The first row
    // of the sheet holds the column names, and the four after it cover a number, a word, an empty
    // cell and a text that is no boolean.
    s.readSpreadsheet = [](QWidget*) -> std::optional<query::ImportedSheet> {
        return query::ImportedSheet{
            {{"Codigo", "Activo"}, {"B1", "1"}, {"B2", "False"}, {"B3", ""}, {"B4", "Si"}}, false};
    };
    SampleQueryWindow window(s);
    window.btonexcel->click();
    // The two rows already there come first, then the imported ones: "1" gives True, "False" and
    // the empty cell give False, and "Si" gives null. The row with the bad value is still
    // imported, only without that field.
    EXPECT_EQ(column("Activo"),
              (std::vector<std::string>{"True", "False", "True", "False", "False", "<null>"}));
    ImportResultWindow* result = window.importResultWindow();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->windowTitle(), QString::fromUtf8("Resultado de la importación"));
    // Rows are counted as in the sheet, headings included, so B4 is row 5.
    EXPECT_TRUE(result->lines().contains(QString::fromUtf8(
        "Fila 5, columna Activo ('Si'): no es un valor lógico (1, 0, True o False); el campo "
        "queda sin ese valor")));
    screenshot(*result, "import_result");
}

TEST_F(QueryWindow, DesdeExcelOpensThePlanillaExcelReaderAndCancellingImportsNothing) {
    SampleQueryWindow window(services());
    QString shown;
    // The click below does not return until the reader closes, so the closing is queued first and
    // runs from the event loop the reader starts. Queued after the click, it would never get its
    // turn.
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "formexcel") {
                shown = top->windowTitle();
                top->close();
            }
    });
    window.btonexcel->click();
    EXPECT_EQ(shown, "Planilla Excel");
    EXPECT_TRUE(messages.empty());
    // The result window exists only after an import, so callers must expect null.
    EXPECT_EQ(window.importResultWindow(), nullptr);
    EXPECT_EQ(book.rowCount(query::testing::kCompanyDb, "Prueba"), 2);
}

TEST_F(QueryWindow, DesdeExcelWithoutAnImportTableSaysSo) {
    QueryWindowServices s = services();
    bool asked = false;
    s.readSpreadsheet = [&](QWidget*) -> std::optional<query::ImportedSheet> {
        asked = true;
        return std::nullopt;
    };
    // The plain base window names no table. That is checked before the spreadsheet is asked for,
    // so the user does not choose a file in vain.
    Tformquery window(s);
    window.btonexcel->click();
    EXPECT_FALSE(asked);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("no tiene una tabla"), std::string::npos);
}

class FilterWindow : public WindowTest {
protected:
    // The members are built before this body runs, so the table object already exists here, but it
    // may be opened only once makeTable has created its data.
    FilterWindow() {
        makeTable({{"A1", "JUAN", true}, {"A2", "juana", false}, {"A3", "PEDRO", true}});
        table.open();
    }
    // Returns null when no item has exactly this text, trailing blanks included.
    QListWidgetItem* item(QListWidget* list, const QString& text) {
        auto found = list->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }
    // Declared before the data source, which keeps its address; members are destroyed in reverse
    // order, so the source goes first.
    db::Table table{session(), query::testing::kCompanyDb, "Prueba"};
    ui::DataSource source{&table};
};

TEST_F(FilterWindow, DoubleClicksBuildTheConditionShownInMemoAndCombo) {
    Tformfiltros dialog(&source);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Filtros");
    ASSERT_EQ(dialog.ListBox1->count(), 6);
    EXPECT_EQ(dialog.ListBox1->toolTip(), "Doubleclick to add");
    ASSERT_EQ(dialog.ListBox2->count(), 10);
    // The trailing blank belongs to the item, so a value can be typed straight after the operator.
    EXPECT_EQ(dialog.ListBox2->item(2)->text(), "= ");

    // A condition cannot begin with AND, so it is ignored while the memo is empty.
    emit dialog.ListBox2->itemDoubleClicked(item(dialog.ListBox2, "AND"));
    EXPECT_EQ(dialog.Memo1->toPlainText(), "");
    // A field is added with a blank after it: "Nombre " and "= " make "Nombre = ".
    emit dialog.ListBox1->itemDoubleClicked(item(dialog.ListBox1, "Nombre"));
    emit dialog.ListBox2->itemDoubleClicked(item(dialog.ListBox2, "= "));
    EXPECT_EQ(dialog.Memo1->toPlainText(), "Nombre = ");
    EXPECT_EQ(dialog.ComboBox1->currentText(), "Nombre = ");

    // Memo and combo mirror each other in both directions. The combo has a single line, so the
    // memo's line break becomes a blank there.
    dialog.Memo1->setPlainText("Nombre = 'JUAN*'\nAND Activo = True");
    EXPECT_EQ(dialog.ComboBox1->currentText(), "Nombre = 'JUAN*' AND Activo = True");
    dialog.ComboBox1->setEditText("Activo = False");
    EXPECT_EQ(dialog.Memo1->toPlainText(), "Activo = False");

    dialog.btonlimpia->click();
    EXPECT_EQ(dialog.Memo1->toPlainText(), "");
    EXPECT_EQ(dialog.ComboBox1->currentText(), "");
    EXPECT_EQ(dialog.ComboBox1->count(), 1) << "the cleared condition is in the history";
    screenshot(dialog, "tformfiltros");
}

TEST_F(FilterWindow, AplicaFiltersAndClosesARefusedConditionStaysOpen) {
    Tformfiltros dialog(&source);
    dialog.show();
    // The refusal gives one message and leaves both the dialog and the unfiltered table as they
    // were, so the condition can be corrected.
    dialog.ComboBox1->setEditText("Nombre = 'x'; DROP TABLE Prueba");
    dialog.btonaplica->click();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(table.filtered());

    // The star matches any ending, so JUAN and juana pass and PEDRO does not. The count of 3 below
    // is taken from the stored table, which a filter does not change.
    dialog.ComboBox1->setEditText("Nombre = 'juan*'");
    dialog.btonaplica->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), "Customers - Filtered");
    EXPECT_TRUE(table.filtered());
    EXPECT_EQ(table.recordCount(), 2) << "case-insensitive unless asked";
    EXPECT_EQ(book.rowCount(query::testing::kCompanyDb, "Prueba"), 3);
}

} // namespace
} // namespace tesela::output
