// The cost-centre movements window offscreen: its pages and starting marks, the accounts'
// mark going down the levels, the dates that never touch the program's month range, and the
// listing printed with its audit entry and sent to a spreadsheet.
#include "common/config/program_state.h"
#include "ledgers/windows/tformcentrocosto.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/ledgers/ledger_test_support.h"
#include "tests/output/windows/window_fixture.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace tesela;
using namespace tesela::ledgers;
using namespace tesela::ledgers::testing;

namespace {

class CostCentreWindowTest : public common::testing::PrintingFixture {
protected:
    // The UPDATE has to run before a test builds its window, because the starting marks are read
    // from Considerar. It touches the cost centres alone, which is why the expense items start
    // unmarked.
    CostCentreWindowTest() {
        postFixtureYear(book);
        yearConnection(book).execute("UPDATE cenc2024 SET Considerar = 'S'");
        files.answer = QString::fromStdString((folder.path() / "centros.xls").string());
    }

    // Column 2 holds the mark. A cell without an item reads as an empty string, the same as an
    // unmarked one.
    static QString markAt(QTableWidget* grid, int row) {
        const QTableWidgetItem* item = grid->item(row, 2);
        return item != nullptr ? item->text() : QString();
    }
    // Gives -1 when the code is not listed. Column 0 must hold an item in each row, since its text
    // is read without a null check.
    static int rowOf(QTableWidget* grid, const QString& code) {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->text() == code)
                return r;
        return -1;
    }

    TestBook book;
    output::testing::MessageLog messages;
    output::testing::FileDialogScript files;
    output::testing::TempFolder folder;
};

TEST_F(CostCentreWindowTest, PagesStartFromConsiderarAndMarksStayInTheWindow) {
    Tformcentrocosto window(book.bd(), printer);
    EXPECT_EQ(window.windowTitle(), "Movimientos por Centros de Costo");
    ASSERT_EQ(window.pages->count(), 3);
    EXPECT_EQ(window.pages->tabText(0), "Centro de Costos");
    EXPECT_EQ(window.pages->tabText(1), "Item de Gastos");
    EXPECT_EQ(window.pages->tabText(2), "Cuentas Contables");
    EXPECT_EQ(markAt(window.gridcentros, 0), "S") << "ADM starts marked";
    EXPECT_EQ(markAt(window.griditems, 0), "");

    // Each page has its own buttons: this one clears the centres, and the next marks the items.
    window.btonningunacc->click();
    EXPECT_EQ(markAt(window.gridcentros, 0), "");
    window.btontodositems->click();
    EXPECT_EQ(markAt(window.griditems, 0), "S");
    // The key acts on the current row, so a cell is made current first. sendEvent delivers the key
    // at once, with no need to run the event loop. The row was unmarked just before, so the toggle
    // must give "S".
    window.gridcentros->setCurrentCell(0, 2);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(window.gridcentros, &key);
    EXPECT_EQ(markAt(window.gridcentros, 0), "S") << "a key toggles the row";
    window.btonningunacc->click();
    // The count is still the 1 set by the fixture, although the centre's mark was cleared, set and
    // cleared again in the grid. The marks live in the window only.
    EXPECT_EQ(db::numberOf(book.valueOf(store::databases::kContabAnual,
                                        "SELECT count(*) FROM cenc2024 WHERE Considerar = 'S'")),
              1)
        << "Considerar is never written";
    output::testing::keepScreenshot(window, "tformcentrocosto.png");
}

TEST_F(CostCentreWindowTest, AnAccountsMarkGoesDownToTheAccountsBelowIt) {
    Tformcentrocosto window(book.bd(), printer);
    const int group = rowOf(window.gridcuentas, "1.01");
    ASSERT_GE(group, 0);
    // Marking "1.01" reaches the codes below it and nothing else: neither its parent "1" nor the
    // neighbouring group "1.02" may change.
    window.toggleAccount(group);
    for (const char* code : {"1.01", "1.01.001", "1.01.002", "1.01.003"})
        EXPECT_EQ(markAt(window.gridcuentas, rowOf(window.gridcuentas, code)), "S") << code;
    for (const char* code : {"1", "1.02", "1.02.001"})
        EXPECT_EQ(markAt(window.gridcuentas, rowOf(window.gridcuentas, code)), "") << code;
    // The account carries "S" from its group, so this toggle clears it. 1.01.003 must keep its
    // mark, because a change at the last level does not spread sideways.
    window.toggleAccount(rowOf(window.gridcuentas, "1.01.002"));
    EXPECT_EQ(markAt(window.gridcuentas, rowOf(window.gridcuentas, "1.01.002")), "");
    EXPECT_EQ(markAt(window.gridcuentas, rowOf(window.gridcuentas, "1.01.003")), "S")
        << "a last-level account takes only its own mark";
}

TEST_F(CostCentreWindowTest, DatesKeepTheirOwnRangeAndMakeTheSubtitle) {
    Tformcentrocosto window(book.bd(), printer);
    EXPECT_EQ(window.timedesde->date(), QDate(2024, 3, 1));
    EXPECT_EQ(window.timehasta->date(), QDate(2024, 3, 31));
    window.timedesde->setDate(QDate(2024, 1, 1));
    window.timehasta->setDate(QDate(2024, 5, 31));
    EXPECT_EQ(window.lbelsubtitulo->text(), "Desde  01/01/2024  al  31/05/2024");
    // The window opened on March and was then widened to January through May. The process period
    // must still run from 1 to 31 March, as other windows work from it.
    const common::ProcessPeriod& period = book.state().process;
    EXPECT_EQ(period.firstDay(), *db::Date::make(2024, 3, 1)) << "the program's month range";
    EXPECT_EQ(period.lastDay(), *db::Date::make(2024, 3, 31));
}

TEST_F(CostCentreWindowTest, ImprimeAndAExcelTakeTheChosenOrderAndTheMarks) {
    Tformcentrocosto window(book.bd(), printer);
    // The cost centres already start marked by the fixture, so only the accounts need marking for
    // the listing to have lines.
    window.btontodascuentas->click();
    // The whole year is needed for the total checked below: the expenses are 250.000 in March and
    // 2.000.000 in May, which add up to 2.250.000.
    window.timedesde->setDate(QDate(2024, 1, 1));
    window.timehasta->setDate(QDate(2024, 12, 31));
    window.tipolis->button(2)->click(); // "Cuenta - Centro Costo"
    window.btonimprime->click();
    const report::Job& job = onlyJob();
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_TRUE(job.pages[0].findText("Cuenta Contable : 3.01.001   GASTOS GENERALES"));
    EXPECT_TRUE(job.pages[0].findText("Total CC. ADM"));
    EXPECT_TRUE(job.pages[0].findText("2.250.000"));
    // The entry joins the title of the order chosen in tipolis with the dates in the form the
    // subtitle shows, so it records which listing was printed and for what range.
    EXPECT_EQ(book.auditTexts().back(), "Imprime  MOVIMIENTOS POR CUENTA - CENTRO DE COSTO   "
                                        "Desde  01/01/2024  al  31/12/2024");
    window.btonexcel->click();
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "centros.xls"));
}

} // namespace
