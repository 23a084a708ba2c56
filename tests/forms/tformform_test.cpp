/*
 * Checks what the Enter key does in each kind of control of a form, and which screen reference a
 * form sets when shown. The fixture shows a window holding one control of each kind over a one-row
 * table and waits until it is active. Tests then send Enter through a helper that first makes sure
 * of the focus, and look at where the focus, text or current cell ended up. The window borrows the
 * table, so it must go before the base fixture destroys its tables.
 */
#include "forms/screen_reference.h"
#include "forms/tformform.h"
#include "forms_fixture.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tesela::forms::testing {
namespace {

// A window with one control of each kind, in focus order.
class EntryWindow : public Tformform {
public:
    explicit EntryWindow(db::DataSet& rows) {
        // The name matters: the screen reference test expects it back without its "form" prefix,
        // as "entrada".
        setObjectName("formentrada");
        // The order of the add() calls is the focus order, because each widget joins the window's
        // focus chain when the layout adopts it.
        first = add(new QLineEdit);
        second = add(new QLineEdit);
        memo = add(new QPlainTextEdit);
        rich = add(new QTextEdit);
        strings = add(new QTableWidget(2, 2));
        source = new ui::DataSource(&rows, this);
        grid = add(new ui::DataGrid);
        grid->setDataSource(source);
        grid->setColumns("Tipo;Rut;Nombre");
        button = add(new QPushButton("Botón"));
        last = add(new QLineEdit);
    }
    // Child objects are deleted only after this body, so source is still alive here and can let go
    // of a table it doesn't own.
    ~EntryWindow() override { source->setDataSet(nullptr); }

    template <class W> W* add(W* widget) {
        if (!layout())
            new QVBoxLayout(this);
        layout()->addWidget(widget);
        return widget;
    }

    QLineEdit* first;
    QLineEdit* second;
    QPlainTextEdit* memo;
    QTextEdit* rich;
    QTableWidget* strings;
    ui::DataSource* source;
    ui::DataGrid* grid;
    QPushButton* button;
    QLineEdit* last;
};

class TformformTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        auto& rows = makeTable(store::TableId::TabAuxiliares);
        addRow(rows, {{"Tipo", "PERSONAL"}, {"Rut", "1-9"}, {"Nombre", "ANA"}});
        window = std::make_unique<EntryWindow>(rows);
        window->show();
        // Focus checks need an active window. A fatal failure in SetUp() also keeps the test body
        // from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        // The window refers to a table that the base TearDown() destroys, so it is released first.
        window.reset();
        FormsTest::TearDown();
    }

    void pressEnterIn(QWidget* control) {
        control->setFocus();
        processEvents();
        // This assertion leaves only the helper, not the calling test, though the test is still
        // marked as failed.
        ASSERT_EQ(QApplication::focusWidget(), control);
        QTest::keyClick(control, Qt::Key_Return);
        processEvents();
    }

    std::unique_ptr<EntryWindow> window;
};

TEST_F(TformformTest, EnterInAnOrdinaryControlIsSwallowedAndMovesToTheNextControl) {
    window->first->setText("abc");
    pressEnterIn(window->first);
    EXPECT_EQ(QApplication::focusWidget(), window->second);
    EXPECT_EQ(window->first->text(), "abc");
    EXPECT_TRUE(window->isVisible()) << "Enter never closes the window";
}

TEST_F(TformformTest, MemosRichEditsAndStringGridsKeepEnter) {
    pressEnterIn(window->memo);
    EXPECT_EQ(QApplication::focusWidget(), window->memo);
    // One Enter in an empty memo makes two empty paragraphs, which read back as a single line
    // break.
    EXPECT_EQ(window->memo->toPlainText(), "\n");

    pressEnterIn(window->rich);
    EXPECT_EQ(QApplication::focusWidget(), window->rich);
    EXPECT_EQ(window->rich->toPlainText(), "\n");

    window->strings->setCurrentCell(0, 0);
    pressEnterIn(window->strings);
    // The focus may sit on the table or on a child such as a cell editor; both mean that Enter did
    // not move on to the next control.
    EXPECT_TRUE(window->strings->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == window->strings);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(TformformTest, EnterInADataGridMovesToTheNextColumnAndWraps) {
    window->grid->setCurrentIndex(window->grid->model()->index(0, 0));
    pressEnterIn(window->grid);
    EXPECT_EQ(window->grid->currentIndex().column(), 1);
    EXPECT_EQ(QApplication::focusWidget(), window->grid);
    // With three columns the position goes 0 to 1 above, then 1 to 2 and 2 back to 0 here.
    QTest::keyClick(window->grid, Qt::Key_Return);
    QTest::keyClick(window->grid, Qt::Key_Return);
    EXPECT_EQ(window->grid->currentIndex().column(), 0);
}

TEST_F(TformformTest, EnterPressesTheFocusedButton) {
    int clicks = 0;
    QObject::connect(window->button, &QPushButton::clicked, [&] { ++clicks; });
    pressEnterIn(window->button);
    // Exactly one click: Enter must not be handled twice, by the button and again by the form.
    EXPECT_EQ(clicks, 1);
}

TEST_F(TformformTest, ShowingSetsTheScreenReference) {
    EXPECT_EQ(screenReference(), "entrada");
    EXPECT_EQ(screenReferenceCaption(), "Referencia : entrada");

    Tformform own;
    own.setObjectName("formcreabase");
    own.setOwnScreenReference("Parametros");
    own.show();
    // The reference is shared by the windows, so the one shown last sets it, and an own reference
    // wins over the object name.
    EXPECT_EQ(screenReference(), "Parametros");
}

} // namespace
} // namespace tesela::forms::testing
