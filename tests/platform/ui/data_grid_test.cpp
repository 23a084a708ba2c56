// The data grid: the old grids' keys, the filter bar and its conditions, the view's current
// row against the dataset's, and a picture of a small window built from the kit.
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_date_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_mask_edit.h"
#include "tests/platform/ui/ui_fixture.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace tesela::ui {
namespace {

using testing::MessageScript;
using testing::processEvents;

// Drives a shown grid with key presses or filter text, then compares the view, the dataset and the
// filter string. makeGrid puts a DataSource between table and grid and lets events run, so a test
// starts with a laid-out grid. Expected values rest on codes counted from 1 while view rows count
// from 0: code(8) is on row 7. Some results show at once and others after processEvents, so keep
// those calls where they stand.
class GridTest : public testing::UiTest {
protected:
    // The fixture owns the grid, so the returned reference holds until the next makeGrid call or
    // the end of the test.
    DataGrid& makeGrid(db::Table& table, std::string_view columns) {
        source_ = std::make_unique<DataSource>(&table);
        grid_ = std::make_unique<DataGrid>();
        grid_->setColumns(columns);
        grid_->setDataSource(source_.get());
        grid_->resize(640, 300);
        grid_->show();
        processEvents();
        return *grid_;
    }

    void addAccount(db::Table& table, const std::string& code, const std::string& name, int level) {
        table.append();
        table.field("Cuenta").setAsString(code);
        table.field("Descripcion").setAsString(name);
        table.field("Nivel").setAsInteger(level);
        table.post();
    }

    // Declared before the grid so that it is destroyed after it: members go in reverse order, and
    // the grid was given a pointer to this source.
    std::unique_ptr<DataSource> source_;
    std::unique_ptr<DataGrid> grid_;
};

TEST_F(GridTest, EnterMovesToTheNextColumnAndFromTheLastBackToTheFirst) {
    auto& table = makeAccounts(5);
    auto& grid = makeGrid(table, "Cuenta;Descripcion;Nivel;Saldo;Fecha");
    grid.setCurrentIndex(grid.model()->index(1, 0));
    std::vector<int> editable;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(&grid, Qt::Key_Return);
        editable.push_back(grid.currentIndex().column());
    }
    EXPECT_EQ(editable, (std::vector<int>{1, 2, 3, 4, 0, 1}));
    EXPECT_EQ(grid.currentIndex().row(), 1);
    // A read-only grid steps two columns per Enter: from 0 to 2, then 4. Column 6 does not exist,
    // and the overshoot goes to column 0, not to 6 modulo 5, which would be 1.
    grid.setReadOnly(true);
    grid.setCurrentIndex(grid.model()->index(1, 0));
    std::vector<int> readOnly;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(&grid, Qt::Key_Return);
        readOnly.push_back(grid.currentIndex().column());
    }
    EXPECT_EQ(readOnly, (std::vector<int>{2, 4, 0, 2}));
}

TEST_F(GridTest, EnterInACellStoresItAndMovesOn) {
    auto& table = makeAccounts(3);
    auto& grid = makeGrid(table, "Cuenta;Descripcion;Nivel");
    grid.setCurrentIndex(grid.model()->index(1, 1));
    // F2 opens the cell editor, which takes the focus. The typed keys must go to that widget, so
    // the test stops if the grid still has the focus.
    QTest::keyClick(&grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, &grid);
    QTest::keyClicks(editor, "Proveedores");
    QTest::keyClick(editor, Qt::Key_Return);
    processEvents();
    // Enter writes the text to the field and moves right, but the record is still in Edit: nothing
    // has been posted yet.
    EXPECT_EQ(grid.currentIndex().column(), 2);
    EXPECT_EQ(table.state(), db::DataSetState::Edit);
    EXPECT_EQ(table.field("Descripcion").asString(), "Proveedores");
    // Moving to another row posts the edited one; the view and the dataset agree after it.
    QTest::keyClick(&grid, Qt::Key_Down);
    processEvents();
    EXPECT_EQ(table.state(), db::DataSetState::Browse);
    EXPECT_EQ(table.field("Cuenta").asString(), code(3));
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_EQ(grid.currentIndex().column(), 2);
    ASSERT_TRUE(table.findKey({db::Value{code(2)}}));
    EXPECT_EQ(table.field("Descripcion").asString(), "Proveedores");
}

TEST_F(GridTest, TheViewsRowAndTheDatasetsRowFollowEachOther) {
    auto& table = makeAccounts(500);
    auto& grid = makeGrid(table, "Cuenta;Descripcion");
    EXPECT_EQ(grid.currentIndex().row(), 0);
    grid.setCurrentIndex(grid.model()->index(7, 1));
    EXPECT_EQ(table.field("Cuenta").asString(), code(8));
    // Now the dataset leads: it jumps to record 420, view row 419. The view catches up when events
    // run and keeps its column 1. Up then starts from the new row and lands on code(419).
    ASSERT_TRUE(table.findKey({db::Value{code(420)}}));
    processEvents();
    EXPECT_EQ(grid.currentIndex().row(), 419);
    EXPECT_EQ(grid.currentIndex().column(), 1);
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(table.field("Cuenta").asString(), code(419));
}

TEST_F(GridTest, DownOnTheLastRowAppendsAndCtrlDeleteAsksFirst) {
    auto& table = makeAccounts(3);
    auto& grid = makeGrid(table, "Cuenta;Descripcion");
    // Row 2 is the last of three. Down opens an insert there, which the model counts as a fourth
    // row before anything is stored; Escape cancels it and the count falls back to 3.
    grid.setCurrentIndex(grid.model()->index(2, 0));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(table.state(), db::DataSetState::Insert);
    EXPECT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(grid.currentIndex().row(), 3);
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_EQ(table.state(), db::DataSetState::Browse);
    processEvents();
    EXPECT_EQ(grid.model()->rowCount(), 3);

    grid.setCurrentIndex(grid.model()->index(1, 0));
    {
        MessageScript refuse({MessageAnswer::Cancel});
        QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_EQ(refuse.asked.size(), 1u);
        EXPECT_EQ(refuse.asked[0].buttons, MessageButtons::OkCancel);
    }
    EXPECT_EQ(table.recordCount(), 3);
    MessageScript accept({MessageAnswer::Ok});
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(table.recordCount(), 2);
    // Read-only blocks both keys: Ctrl+Delete leaves the two records, and Insert opens no new one,
    // so the state stays Browse.
    grid.setReadOnly(true);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_Insert);
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_EQ(table.state(), db::DataSetState::Browse);
}

TEST_F(GridTest, FilterBarTextIsAlwaysAValue) {
    auto& table = makeAccounts(0);
    addAccount(table, "1", "O'Higgins", 1);
    addAccount(table, "2", "O'Hara", 2);
    addAccount(table, "3", "Ohio", 2);
    auto& grid = makeGrid(table, "Cuenta;Descripcion;Nivel");
    grid.setFilterBarVisible(true);
    // The quote is doubled and a star added, which makes a prefix match. O'Higgins and O'Hara
    // pass; Ohio has no quote and drops out.
    grid.setFilterText(1, QStringLiteral("O'H"));
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(table.filterText(), "Descripcion = 'O''H*'");
    // Text that looks like filter syntax stays inside one quoted value. Read as syntax, '1'='1'
    // would let all three rows through; as a value it matches none.
    grid.setFilterText(1, QStringLiteral("x' or '1'='1"));
    EXPECT_EQ(grid.model()->rowCount(), 0);
    grid.setFilterText(1, QStringLiteral("O"));
    grid.setFilterText(2, QStringLiteral("2"));
    EXPECT_EQ(grid.model()->rowCount(), 2);
    // Nivel is an integer, so "dos" gives no condition. The edit gets a tool tip as its mark, and
    // the O on column 1 still applies, leaving 3 rows.
    grid.setFilterText(2, QStringLiteral("dos"));
    EXPECT_FALSE(grid.filterHeader().filterEdit(2)->toolTip().isEmpty()) << "not marked";
    EXPECT_EQ(grid.model()->rowCount(), 3) << "unreadable text is not a condition";
    grid.setFilterText(1, QString());
    grid.setFilterText(2, QString());
    EXPECT_FALSE(table.filtered());
    EXPECT_EQ(grid.model()->rowCount(), 3);
}

TEST_F(GridTest, FilterBarAddsToTheWindowsFilterAndGivesWayToANewOne) {
    auto& table = makeAccounts(0);
    addAccount(table, "1", "Caja", 1);
    addAccount(table, "2", "Banco", 2);
    addAccount(table, "3", "Bodega", 2);
    addAccount(table, "4", "Clientes", 2);
    table.setFilterText("Nivel = 2");
    table.setFiltered(true);
    auto& grid = makeGrid(table, "Cuenta;Descripcion;Nivel");
    grid.setFilterBarVisible(true);
    EXPECT_EQ(grid.model()->rowCount(), 3);
    // Banco and Bodega match. The window's part goes into brackets so that an "or" inside it could
    // not split the added condition from the rest.
    grid.setFilterText(1, QStringLiteral("B"));
    EXPECT_EQ(table.filterText(), "(Nivel = 2) and Descripcion = 'B*'");
    EXPECT_EQ(grid.model()->rowCount(), 2);
    grid.setFilterText(1, QString());
    EXPECT_EQ(table.filterText(), "Nivel = 2");
    EXPECT_TRUE(table.filtered());
    EXPECT_EQ(grid.model()->rowCount(), 3);

    grid.setFilterText(1, QStringLiteral("C"));
    EXPECT_EQ(grid.model()->rowCount(), 1);
    table.setFilterText("Nivel = 1"); // the window changes its own filter (a tab)
    processEvents();
    // A filter text set from outside becomes the new base: the bar empties itself and the C is
    // dropped. The next condition is then added to Nivel = 1, not to Nivel = 2.
    EXPECT_TRUE(grid.filterHeader().filterText(1).isEmpty());
    EXPECT_EQ(grid.model()->rowCount(), 1);
    grid.setFilterText(1, QStringLiteral("B"));
    EXPECT_EQ(table.filterText(), "(Nivel = 1) and Descripcion = 'B*'");
}

TEST_F(GridTest, TheFilterBarLiesUnderItsColumnsAndAPictureOfAWindowIsTaken) {
    auto& table = makeAccounts(40);
    table.fieldProps("Cuenta").displayLabel = "Cuenta";
    table.fieldProps("Descripcion").displayLabel = "Descripción";
    table.fieldProps("Saldo").displayFormat = "#,###,###,###,##0";
    QWidget window;
    window.setWindowTitle(QStringLiteral("Plan de Cuentas"));
    auto* layout = new QVBoxLayout(&window);
    DataSource source(&table);
    auto* grid = new DataGrid(&window);
    grid->setColumns("Cuenta;Descripcion;Nivel;Saldo;Imputable;Fecha");
    grid->setDataSource(&source);
    grid->setFilterBarVisible(true);
    grid->setRowPainter([](db::DataSet& ds) {
        return ds.field("Nivel").asInteger() == 0 ? QColor(Qt::yellow) : QColor();
    });
    layout->addWidget(grid);
    auto* form = new QFormLayout;
    auto* code = new DBMaskEdit(&window);
    // C is a mask place here, not a fixed letter, and the six zeros are digit places, so a code
    // such as C000011 fills the mask exactly.
    code->setEditMask(QStringLiteral("C000000;1;_"));
    code->setDataSource(&source);
    code->setFieldName(QStringLiteral("Cuenta"));
    auto* name = new DBEdit(&window);
    name->setDataSource(&source);
    name->setFieldName(QStringLiteral("Descripcion"));
    auto* amount = new DBEdit(&window);
    amount->setDataSource(&source);
    amount->setFieldName(QStringLiteral("Saldo"));
    auto* date = new DBDateEdit(&window);
    date->setDataSource(&source);
    date->setFieldName(QStringLiteral("Fecha"));
    auto* flag = new DBCheckBox(QStringLiteral("Imputable"), &window);
    flag->setDataSource(&source);
    flag->setFieldName(QStringLiteral("Imputable"));
    form->addRow(QStringLiteral("&Cuenta"), code);
    form->addRow(QStringLiteral("&Descripción"), name);
    form->addRow(QStringLiteral("&Saldo"), amount);
    form->addRow(QStringLiteral("&Fecha"), date);
    form->addRow(QString(), flag);
    layout->addLayout(form);
    window.resize(760, 560);
    window.show();
    processEvents();
    // The filter keeps Cuenta 1 and Cuenta 10 to 19. In code order row 2 is Cuenta 11, and the
    // edits, bound to the same source, must show that record.
    grid->setFilterText(1, QStringLiteral("Cuenta 1"));
    grid->setCurrentIndex(grid->model()->index(2, 1));
    processEvents();

    // True when each column has a filter edit whose left side and width match its header section
    // and which starts below the title, with one pixel of overlap allowed. The plain QHeaderView
    // supplies the height of a title row without the bar.
    auto aligned = [&] {
        auto& header = grid->filterHeader();
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            QLineEdit* edit = header.filterEdit(column);
            if (!edit)
                return false;
            if (edit->x() != header.sectionViewportPosition(column) ||
                edit->width() != header.sectionSize(column) ||
                edit->y() < QHeaderView(Qt::Horizontal).sizeHint().height() - 1)
                return false;
        }
        return true;
    };
    EXPECT_TRUE(aligned());
    EXPECT_EQ(name->text(), QStringLiteral("Cuenta 11")); // C000001, C000010, C000011...
    EXPECT_EQ(amount->text(), QStringLiteral("11.000"));
    EXPECT_EQ(code->displayText(), QStringLiteral("C000011"));
    // The picture, for a person to look at.
    if (const QByteArray dir = qgetenv("TESELA_UI_SHOTS"); !dir.isEmpty())
        window.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/data_grid.png"));
    // Widening shifts the columns to the right of this one and scrolling shifts the sections
    // again, so edits placed once at start-up would no longer line up.
    grid->setColumnWidth(1, 400);
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    processEvents();
    EXPECT_TRUE(aligned()) << "the bar did not follow a resize and a scroll";
}

// Short keys are mostly capitals: a twelve-letter code in capitals shows whole, not cut.
TEST_F(GridTest, AShortTextColumnHoldsItsWidthInCapitals) {
    auto& table = makeAccounts(0);
    addAccount(table, "WWWWMMMMNNNN", "CUENTA", 1);
    auto& grid = makeGrid(table, "Cuenta;Descripcion");
    // Up to a tenth less than the full width of these wide capitals is accepted; the second check
    // asks for ten ordinary capitals and two spaces of room.
    EXPECT_GE(grid.columnWidth(0), grid.fontMetrics().horizontalAdvance("WWWWMMMMNNNN") * 9 / 10);
    EXPECT_GE(grid.columnWidth(0), grid.fontMetrics().horizontalAdvance("SUPERVISOR  "));
}

TEST_F(GridTest, QueriesGetNoFilterBar) {
    makeAccounts(4);
    db::Query query(session, "CONTABILIDAD");
    query.setSql("SELECT Cuenta, Descripcion FROM ctas2024");
    query.open();
    DataSource source(&query);
    DataGrid grid;
    grid.setDataSource(&source);
    grid.setFilterBarVisible(true);
    grid.show();
    processEvents();
    EXPECT_EQ(grid.model()->rowCount(), 4);
    // The bar still makes its edit for a query's column, but disabled, so the user cannot type a
    // condition there.
    ASSERT_NE(grid.filterHeader().filterEdit(0), nullptr);
    EXPECT_FALSE(grid.filterHeader().filterEdit(0)->isEnabled());
}

} // namespace
} // namespace tesela::ui
