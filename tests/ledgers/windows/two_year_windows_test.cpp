// The windows of the balances across two years and of the grouped income statement, offscreen on
// the fixture year (and the year before it): what each shows and prints, the refusals (no
// previous chart, a comparative range that ends before it starts, an empty print), the grid's
// sort, filter, search and on-screen edits, and their menu entries.
#include "common/access/current_user.h"
#include "common/widgets/listing_services.h"
#include "common/widgets/paper_question.h"
#include "forms/kept_windows.h"
#include "forms/menu_actions.h"
#include "ledgers/totals_recompute.h"
#include "ledgers/windows/menu_actions.h"
#include "ledgers/windows/tformbalancecomparativo.h"
#include "ledgers/windows/tformbalancerangomes.h"
#include "ledgers/windows/tformestadoresultado.h"
#include "platform/report/pdf_export.h"
#include "platform/ui/filter_header.h"
#include "store/catalog/table_catalog.h"
#include "store/catalog/table_maintenance.h"
#include "store/parameters/company_parameters.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/ledgers/two_year_test_support.h"
#include "tests/output/windows/window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>

using namespace tesela;
using namespace tesela::ledgers;
using namespace tesela::ledgers::testing;
using common::MenuCommand;

namespace {

// Base for the window tests on the posted and recomputed year 2024. The year before is not created
// here: a test that needs 2023 calls createPreviousYear before it builds its window, and one test
// relies on its absence.
class TwoYearWindowsTest : public common::testing::PrintingFixture {
protected:
    TwoYearWindowsTest() {
        postFixtureYear(book);
        recomputeYear(book.bd(), 2024);
        files.answer = QString::fromStdString((folder.path() / "salida.xls").string());
    }

    // A cell that was never filled has no item in a QTableWidget, so it reads as empty text here
    // instead of a null pointer.
    static std::string cell(const QTableWidget* table, int row, int column) {
        const QTableWidgetItem* item = table->item(row, column);
        return item ? item->text().toStdString() : std::string();
    }
    // Gives the first row whose text matches exactly, or -1 when there is none. Callers check for
    // a row of 0 or more before they read cells from it.
    static int rowOf(const QTableWidget* table, const std::string& text, int column = 0) {
        for (int r = 0; r < table->rowCount(); ++r)
            if (cell(table, r, column) == text)
                return r;
        return -1;
    }
    // Once a sheet has been written this stays true for the rest of the test, so it proves the
    // first export of a test and not a later one.
    bool exported() const { return std::filesystem::exists(folder.path() / "salida.xls"); }

    TestBook book;
    // A reference into `book`, so it has to be declared after it: members are initialised in the
    // order of their declaration.
    store::TBD& bd = book.bd();
    store::CompanyParameters parameters;
    output::testing::MessageLog messages;
    output::testing::FileDialogScript files;
    output::testing::TempFolder folder;
};

TEST_F(TwoYearWindowsTest, RangeWindowFromJulyLastYearToJuneOnScreenToSheetAndOnPaper) {
    // Comes before the window, which needs last year's chart; without it the window reports the
    // lack and closes.
    createPreviousYear(book);
    Tformbalancerangomes window(bd, parameters, printer);
    EXPECT_EQ(window.windowTitle(), "Balance desde Mes año anterior a Mes actual");
    EXPECT_EQ(window.lbeldesde->text(), "Desde mes año 2023");
    EXPECT_EQ(window.lbelhasta->text(), "Hasta mes año 2024");
    // isVisibleTo tells whether the group would show if the window did, so the check works
    // although the window has not been shown yet.
    EXPECT_FALSE(window.grupofechas->isVisibleTo(&window)) << "no specific dates across years";
    EXPECT_EQ(window.subtitle(), "Rango  : Enero de 2023 a Marzo de 2024");
    // The month lists count from zero: index 6 is Julio and index 5 is Junio. A first month later
    // than the last one is valid here, because the first belongs to 2023 and the second to 2024.
    window.cboxdesde->setCurrentIndex(6);
    window.cboxhasta->setCurrentIndex(5);
    EXPECT_EQ(window.subtitle(), "Rango  : Julio de 2023 a Junio de 2024");
    output::testing::keepScreenshot(window, "balance_rango_mes_menu.png");

    window.rbtonpantalla->setChecked(true);
    window.btongeneral->click();
    // Page 1 holds the grid. If the report had not gone to the screen, the cell checks below would
    // say nothing useful.
    ASSERT_EQ(window.pages->currentIndex(), 1);
    const int caja = rowOf(window.gridbalance, "1.01.001");
    ASSERT_GE(caja, 0);
    // Amounts are compared as shown, with dots between the thousands: 1.900.000 is one million
    // nine hundred thousand.
    EXPECT_EQ(cell(window.gridbalance, caja, 2), "1.900.000");
    EXPECT_EQ(cell(window.gridbalance, caja, 3), "2.350.000");
    output::testing::keepScreenshot(window, "balance_rango_mes.png");
    window.btonvuelve->click();

    window.rbtonexcel->setChecked(true);
    window.btonresultados->click();
    EXPECT_TRUE(exported());

    // Drops what the earlier outputs may have logged, so the first text found below is the one
    // raised by this print.
    messages.asked.clear();
    window.rbtonimpresora->setChecked(true);
    window.btonclasificado->click();
    ASSERT_FALSE(messages.texts().empty());
    EXPECT_EQ(messages.texts().front(), common::kPaperQuestion);
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_TRUE(sink.jobs[0].pages[0].findText("Rango  : Julio de 2023 a Junio de 2024"));
    // The audit entry joins the report's name and the window's subtitle, so it records the range
    // chosen above and not the window's initial Enero to Marzo.
    EXPECT_EQ(book.auditTexts().back(),
              "Imprime  BALANCE CLASIFICADO  Rango  : Julio de 2023 a Junio de 2024");
}

TEST_F(TwoYearWindowsTest, WithoutLastYearsChartBothWindowsSaySoOnceAndClose) {
    // createPreviousYear is not called in this test, so there is no chart for 2023 when the two
    // windows open.
    Tformbalancerangomes range(bd, parameters, printer);
    Tformbalancecomparativo comparative(bd, parameters, printer);
    for (Tformbalances* window :
         {static_cast<Tformbalances*>(&range), static_cast<Tformbalances*>(&comparative)}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        // Cleared for each window, so the count of one below belongs to that window alone.
        messages.asked.clear();
        window->show();
        output::testing::processEvents();
        // A second activation gives the window another chance to repeat its message. The count of
        // exactly one below shows that it does not.
        window->activateWindow();
        output::testing::processEvents();
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_EQ(messages.texts().front(), "No existe Cuentas año anterior. Año 2023");
        EXPECT_FALSE(window->isVisible());
    }
    // The same lack seen directly: opening the chart reports failure by its result and does not
    // throw.
    EXPECT_FALSE(range.openPreviousChart());
}

TEST_F(TwoYearWindowsTest, ComparativeWindowShowsBothYearsAndPrintsTheSheetInLandscape) {
    createPreviousYear(book);
    Tformbalancecomparativo window(bd, parameters, printer);
    EXPECT_EQ(window.windowTitle(), "Balances Comparativos");
    // One pair of months serves both years here, unlike the range window, where each month belongs
    // to its own year.
    EXPECT_EQ(window.subtitle(), "Rango  : Enero a Marzo de 2023 - 2024");

    window.rbtonpantalla->setChecked(true);
    window.btonresultados->click();
    ASSERT_EQ(window.pages->currentIndex(), 1);
    EXPECT_EQ(window.gridbalance->horizontalHeaderItem(2)->text(), "Año 2023");
    // Looked up by account name in column 1, since the default column 0 holds the code.
    const int sales = rowOf(window.gridbalance, "VENTAS", 1);
    ASSERT_GE(sales, 0);
    // Column 2 is the earlier year, as its header says, and column 3 the process year: sales went
    // from 70.000 to 1.336.134.
    EXPECT_EQ(cell(window.gridbalance, sales, 2), "70.000");
    EXPECT_EQ(cell(window.gridbalance, sales, 3), "1.336.134");
    // Exports from the grid page itself, not through the output choice on the first page.
    window.btonexcel->click();
    EXPECT_TRUE(exported());
    output::testing::keepScreenshot(window, "balance_comparativo.png");
    window.btonvuelve->click();

    window.rbtonimpresora->setChecked(true);
    window.btonclasificado->click();
    ASSERT_EQ(sink.jobs.size(), 1u);
    // The comparative sheet is printed across the page, while the general balance printed next
    // from the same window is upright. The orientation belongs to the report, not to the window.
    EXPECT_EQ(sink.jobs[0].pages[0].orientation, report::Orientation::Landscape);
    EXPECT_TRUE(sink.jobs[0].pages[0].findText("BALANCE CLASIFICADO COMPARATIVO"));
    if (const char* keep = std::getenv("TESELA_KEEP_SCREENSHOTS"))
        report::renderJobToPdf(sink.jobs[0],
                               std::filesystem::path(keep) / "balance_clasificado_comparativo.pdf");

    window.btongeneral->click();
    ASSERT_EQ(sink.jobs.size(), 2u);
    EXPECT_EQ(sink.jobs[1].pages[0].orientation, report::Orientation::Portrait)
        << "the process year's eight-column balance";

    messages.asked.clear();
    // Index 4 is Mayo and index 2 is Marzo. With both months applied to the same year the range
    // would run backwards, so the window refuses it before anything reaches the printer.
    window.cboxdesde->setCurrentIndex(4);
    window.cboxhasta->setCurrentIndex(2);
    window.btonresultados->click();
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts().front(), "El mes Desde no puede ser posterior al mes Hasta");
    EXPECT_EQ(sink.jobs.size(), 2u) << "nothing printed";
}

TEST(GridFieldSearch, FindsContainingTextIgnoringCaseAndWrapsOnEmptyText) {
    const std::vector<QString> values = {"VENTAS", "costo", "Ventas varias", "EBITDA", "ventas"};
    // One object serves all the steps because it remembers the last text searched. An empty text
    // repeats that search, so the steps depend on their order.
    GridFieldSearch search;
    struct Step {
        QString text;
        int current;
        int expected;
    };
    // The first step also shows that blanks around the text are dropped, and that a new text
    // starts from the top: with the current row at 3 the answer is 0, not 4. After "nada" the
    // remembered text matches no row, so the empty text that follows gives row 0 again.
    const Step steps[] = {
        {"  ventas ", 3, 0},                             // found 0, 2, 4: the first of them
        {"", 0, 2},          {"", 2, 4},     {"", 4, 0}, // next after the current, wrapping
        {"", 3, 4},          {"nada", 2, 0},             // nothing found: the first row
        {"", 3, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text.toStdString() + " from " + std::to_string(step.current));
        EXPECT_EQ(search.search(values, step.text, step.current), step.expected);
    }
}

// Adds the table of grouped accounts for 2024 and fills it with two accounts that are in the chart
// and one that is not. The base constructor runs first, so the year is already posted when the
// groups go in.
class GroupedWindowTest : public TwoYearWindowsTest {
protected:
    GroupedWindowTest() {
        book.maintenance().createTickedTables({store::TableId::cuentasagrupadas}, 2024);
        group(1, 1, "4.01.001");
        group(3, 1, "3.01.001");
        group(3, 2, "3.09.999"); // not in the chart
    }
    // Puts one account in a group. `corr` tells apart the accounts of the same group, as 1 and 2
    // do in group 3, while `orden` is 1 in each row.
    void group(int grupo, int corr, const std::string& code) {
        // The database is found through the table's own specification, so the row goes where the
        // table was created without the name being repeated here.
        book.session()
            .database(store::tableSpec(store::TableId::cuentasagrupadas).databaseName)
            .connection()
            .execute(
                "INSERT INTO cuentasagrupadas (orden, grupo, corr, Cuenta) VALUES (1, ?, ?, ?)",
                {db::Value{std::int64_t{grupo}}, db::Value{std::int64_t{corr}}, db::Value{code}});
    }
};

TEST_F(GroupedWindowTest, BuildsColoursSortsFiltersSearchesAndPrints) {
    // The colour number keeps red in its lowest byte, as Windows colours do, so 255 becomes
    // QColor(255, 0, 0). Read in the order of an RGB number it would be blue.
    parameters.colours.level2 = 255; // pure red
    Tformestadoresultado window(bd, parameters, printer);
    EXPECT_EQ(window.windowTitle(), "Estado Resultado Parametrizados");
    messages.asked.clear();
    // Called before actgeneral has built the statement, so the grid is still empty and the print
    // is refused with a message.
    window.printGrid();
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts().front(), "Sin registros a imprimir");

    messages.asked.clear();
    // Builds the statement. The account missing from the chart is named in one message and does
    // not stop the build: the rows checked below are there.
    window.actgeneral->trigger();
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts().front(), "No definida en Plan de Cuentas : 3.09.999");
    QTableWidget* grid = window.grid;
    const int income = rowOf(grid, "INGRESO OPERACIONALES", 1);
    ASSERT_GE(income, 0);
    EXPECT_EQ(cell(grid, income, 14), "1.336.134");
    EXPECT_EQ(grid->item(income, 1)->background().color(), QColor(38, 217, 65));
    EXPECT_EQ(window.levelTwoColour(), QColor(255, 0, 0));
    const int expenses = rowOf(grid, "3.01.001  GASTOS GENERALES", 1);
    // The next check expects the odd-row colour, so it only means something if this row falls on
    // an odd index.
    ASSERT_EQ(expenses % 2, 1);
    EXPECT_EQ(grid->item(expenses, 1)->background().color(), QColor(239, 251, 255))
        << "an odd row of no level takes the grid's odd-row colour";
    const int last = grid->rowCount() - 1;
    EXPECT_EQ(cell(grid, last, 1), "Utilidad Antes de Impuestos");
    // The income of 1.336.134 less 2.250.000 gives -913.866, so the year ends in a loss, shown
    // with its minus sign.
    EXPECT_EQ(cell(grid, last, 14), "-913.866");
    output::testing::keepScreenshot(window, "estado_resultado.png");

    // Sorting by "Total" paints that column yellow and orders by value.
    window.sortByColumn(14);
    // Sorting moves the rows, so the indexes found above (income, expenses, last) no longer point
    // at the same concepts. The checks from here on use row 0 or search again.
    EXPECT_EQ(cell(grid, 0, 1), "GASTOS DE ADMINISTRACION");
    EXPECT_EQ(grid->item(0, 14)->background().color(), QColor(Qt::yellow));
    // The cell beside it shows that only the sorted column is painted, not the whole row.
    EXPECT_NE(grid->item(0, 1)->background().color(), QColor(Qt::yellow));
    EXPECT_EQ(grid->horizontalHeaderItem(14)->background().color(), QColor(Qt::yellow));

    // Cells can be edited; an edit changes the screen only.
    EXPECT_NE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    grid->item(0, 1)->setText("CAMBIADO");
    // The statement kept by the window still has the old concept after the cell's text changed, so
    // the edit did not reach the data behind the grid.
    EXPECT_TRUE(std::any_of(
        window.statement().rows.begin(), window.statement().rows.end(),
        [](const GroupedRow& row) { return row.concepto == "GASTOS DE ADMINISTRACION"; }));

    // The filter bar hides what does not match, as typed.
    window.filterbar->filterEdit(1)->setText("ventas");
    // Only one row is left although the text was typed in lower case: the filter looks for
    // contained text and ignores case, so "ventas" finds "4.01.001  VENTAS".
    EXPECT_EQ(window.shownRows().size(), 1u);
    EXPECT_EQ(window.shownRows().front()[1], "4.01.001  VENTAS");
    window.filterbar->filterEdit(1)->clear();
    // Clearing the box brings all the rows back; they were hidden, not removed.
    EXPECT_EQ(static_cast<int>(window.shownRows().size()), grid->rowCount());

    // "Busca x Campo" asks for the column's field and goes to the row found.
    std::vector<QString> asked;
    // Takes the place of the input dialog: it notes the title and label it is given and answers
    // "utilidad" at once.
    window.setTextQuestion([&](const QString& title, const QString& label) {
        asked.push_back(title + "|" + label);
        return std::optional<QString>(QStringLiteral("utilidad"));
    });
    // The search works on the column of the current cell. Column 1 is Concepto, which is the name
    // the question must carry.
    grid->setCurrentCell(0, 1);
    window.actbusca->trigger();
    EXPECT_EQ(asked, (std::vector<QString>{"Búsqueda|Ingrese Concepto"}));
    EXPECT_EQ(cell(grid, grid->currentRow(), 1), "Utilidad Antes de Impuestos");

    window.actimprime->trigger();
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_EQ(sink.jobs[0].pages[0].orientation, report::Orientation::Landscape);
    EXPECT_TRUE(sink.jobs[0].pages[0].findText("Estado Resultado Parametrizados"));
    // The search had left the current row on the result line, so being at 0 now is an effect of
    // the print.
    EXPECT_EQ(grid->currentRow(), 0) << "back to the first row";

    window.actexporta->trigger();
    EXPECT_TRUE(exported());
    // Shown first, because a window that was never shown is not visible either and the check after
    // actsale would prove nothing.
    window.show();
    window.actsale->trigger();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(TwoYearWindowsTest, TheirMenuEntriesReachTheirWindows) {
    // Both balance windows would otherwise report the missing 2023 chart and close, and the check
    // for no messages at the end would fail.
    createPreviousYear(book);
    common::ListingServices listing{common::PrinterSettings{}, [](const common::PrinterSettings&) {
                                    }};
    forms::KeptWindows kept;
    common::CurrentUser login;
    const forms::MenuContext context{.session = book.session(),
                                     .state = book.state(),
                                     .bd = bd,
                                     .parameters = parameters,
                                     .user = login,
                                     .listing = listing,
                                     .runModal = [](QDialog&) { return 0; },
                                     .kept = kept};
    forms::MenuActions actions;
    installMenuActions(actions, context);
    QWidget main;
    // The comparative entry comes twice, first and last, to show that its window is reused even
    // after others have been opened: one such window is found at the end.
    for (MenuCommand command :
         {MenuCommand::ComparativeBalances, MenuCommand::BalancesLastYearToThis,
          MenuCommand::IncomeStatement, MenuCommand::ComparativeBalances}) {
        auto action = actions.find(command);
        ASSERT_TRUE(action) << static_cast<int>(command);
        action(&main);
        output::testing::processEvents();
    }
    EXPECT_EQ(main.findChildren<Tformbalancecomparativo*>().size(), 1);
    EXPECT_NE(main.findChild<Tformbalancerangomes*>(), nullptr);
    EXPECT_NE(main.findChild<Tformestadoresultado*>(), nullptr);
    EXPECT_TRUE(messages.texts().empty());
}

} // namespace
