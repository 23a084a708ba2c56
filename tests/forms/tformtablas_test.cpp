/*
 * Drives a table-editing window through its actions and checks what follows: the state of the
 * table, the label and panels the user sees, and the message boxes raised. Some tests change the
 * table directly instead of through the window, because the window has to follow the table's state
 * wherever a change starts. The login's rights are a string of digits, in which the second governs
 * deleting, the third inserting and the fourth modifying. A derived window with one checked field
 * then tests how a refused field, the accept button and the Escape key work together.
 */
#include "common/core/user_error.h"
#include "forms/tformtablas.h"
#include "forms_fixture.h"
#include "platform/ui/data_grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tesela::forms::testing {
namespace {

using db::DataSetState;

class TformtablasTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        rows = &makeTable(store::TableId::TabAuxiliares);
        // Both rows share Tipo and differ in Rut, so a later insert of PERSONAL with 1-9 collides
        // with this one; the duplicate test relies on it.
        addRow(*rows, {{"Tipo", "PERSONAL"}, {"Rut", "1-9"}, {"Nombre", "ANA"}});
        addRow(*rows, {{"Tipo", "PERSONAL"}, {"Rut", "2-7"}, {"Nombre", "PEDRO"}});
        // Puts the cursor on ANA. The edit tests change the current row and expect that name back
        // after the cancel.
        rows->first();
    }

    // The caller owns the window, while the table stays with the fixture, so one test can open
    // several windows on it in turn.
    std::unique_ptr<Tformtablas> open(const std::string& rights) {
        auto window = std::make_unique<Tformtablas>(userWithRights(rights));
        window->setTable(rows);
        window->setTitle("PERSONAL");
        window->show();
        return window;
    }

    // Three signs have to agree: an empty state label, the insert panel shown and the accept panel
    // hidden. isHidden() reads the widget's own flag, whereas isVisible() would also depend on the
    // parents being on screen.
    static bool browsing(const Tformtablas& window) {
        return window.stateLabel()->text().isEmpty() && !window.insertPanel()->isHidden() &&
               window.acceptPanel()->isHidden();
    }

    db::Table* rows = nullptr;
};

TEST_F(TformtablasTest, InsertingShowsItsStateAndAcceptSavesTheRow) {
    auto window = open("1111");
    EXPECT_TRUE(browsing(*window));
    EXPECT_EQ(window->titleLabel()->text(), "PERSONAL");

    window->ingresa();
    EXPECT_EQ(rows->state(), DataSetState::Insert);
    EXPECT_EQ(window->stateLabel()->text(), "INGRESANDO");
    EXPECT_TRUE(window->insertPanel()->isHidden());
    EXPECT_FALSE(window->acceptPanel()->isHidden());

    // The values go straight into the table's open row, so the test covers the save without
    // depending on any bound control.
    rows->field("Tipo").setAsString("PERSONAL");
    rows->field("Rut").setAsString("3-5");
    rows->field("Nombre").setAsString("LUIS");
    window->acepta();
    EXPECT_EQ(rows->state(), DataSetState::Browse);
    EXPECT_EQ(rows->recordCount(), 3);
    EXPECT_TRUE(browsing(*window));
}

TEST_F(TformtablasTest, ADuplicateKeyIsRefusedWithTheSaveMessageAndTheRowStaysOpen) {
    auto window = open("1111");
    MessageScript boxes;
    window->ingresa();
    rows->field("Tipo").setAsString("PERSONAL");
    rows->field("Rut").setAsString("1-9");
    window->acepta();
    // ASSERT rather than EXPECT, because asked[0] below must not be read when no box was recorded.
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(
        boxes.asked[0].text,
        QString::fromUtf8("Error en el Ingreso\r\rSeguramente registro ya existe, verifique"));
    EXPECT_EQ(rows->state(), DataSetState::Insert);
    EXPECT_EQ(rows->recordCount(), 2);
}

TEST_F(TformtablasTest, ModifyingShowsItsStateAndCancelDropsTheChange) {
    auto window = open("1111");
    // The edit starts on the table, not in the window, so the label and panels can change only if
    // the window follows the table's state.
    rows->edit();
    rows->field("Nombre").setAsString("ANITA");
    EXPECT_EQ(window->stateLabel()->text(), "MODIFICANDO");
    EXPECT_FALSE(window->acceptPanel()->isHidden());
    window->cancela();
    EXPECT_EQ(rows->state(), DataSetState::Browse);
    EXPECT_EQ(rows->field("Nombre").asString(), "ANA");
    EXPECT_TRUE(browsing(*window));
}

TEST_F(TformtablasTest, DeleteAsksWithAnInformationBoxAndDeletesOnlyOnOk) {
    auto window = open("1111");
    {
        // The inner scope ends the Cancel script before the Ok script further down takes over the
        // answers.
        MessageScript boxes({ui::MessageAnswer::Cancel});
        window->elimina();
        ASSERT_EQ(boxes.asked.size(), 1u);
        EXPECT_EQ(boxes.asked[0].text, QString::fromUtf8("¿Seguro desea borrar registro ?"));
        EXPECT_EQ(boxes.asked[0].kind, ui::MessageKind::Information);
        EXPECT_EQ(boxes.asked[0].buttons, ui::MessageButtons::OkCancel);
    }
    EXPECT_EQ(rows->recordCount(), 2);
    MessageScript boxes({ui::MessageAnswer::Ok});
    window->elimina();
    EXPECT_EQ(rows->recordCount(), 1);
}

TEST_F(TformtablasTest, ButtonsFollowTheRightsOfTheLogin) {
    struct Case {
        std::string rights;
        bool insert;
        bool remove;
    };
    // The digits vary independently: 1010 has the third but not the second, so it inserts and
    // cannot delete, and 1100 is the reverse. An empty string grants neither.
    for (const Case& c : {Case{"1111", true, true}, Case{"1010", true, false},
                          Case{"1100", false, true}, Case{"", false, false}}) {
        auto window = open(c.rights);
        EXPECT_EQ(window->insertButton()->isEnabled(), c.insert) << c.rights;
        EXPECT_EQ(window->deleteButton()->isEnabled(), c.remove) << c.rights;
    }
}

TEST_F(TformtablasTest, WithoutTheInsertRightARowStartedAnywayIsCancelled) {
    auto window = open("1101");
    MessageScript boxes;
    window->ingresa(); // the button is disabled; the action checks again
    EXPECT_EQ(rows->state(), DataSetState::Browse);
    ASSERT_EQ(boxes.asked.size(), 1u);

    rows->append(); // a new row from elsewhere (the grid, a bound control)
    EXPECT_TRUE(window->acceptPanel()->isHidden());
    window->acepta(); // refused where it runs, before the row is dropped
    // The append is still undone after this point only if pending events have run, so the state is
    // checked after them and not before.
    processEvents();
    EXPECT_EQ(rows->state(), DataSetState::Browse);
    EXPECT_EQ(rows->recordCount(), 2);
    EXPECT_TRUE(browsing(*window));
}

TEST_F(TformtablasTest, WithoutTheModifyRightAChangeIsCancelled) {
    auto window = open("1110");
    rows->edit();
    rows->field("Nombre").setAsString("ANITA");
    // A change without the right is not announced even while the row is still in edit; the cancel
    // itself is checked after the events have run.
    EXPECT_TRUE(window->stateLabel()->text().isEmpty());
    processEvents();
    EXPECT_EQ(rows->state(), DataSetState::Browse);
    EXPECT_EQ(rows->field("Nombre").asString(), "ANA");
}

TEST_F(TformtablasTest, WithoutTheDeleteRightNothingIsDeletedNorAsked) {
    auto window = open("1011");
    MessageScript boxes;
    window->elimina();
    EXPECT_EQ(rows->recordCount(), 2);
    // A single box of the Error kind shows that the refusal came in place of the Ok/Cancel
    // question, which would be of the Information kind.
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].kind, ui::MessageKind::Error);
}

TEST_F(TformtablasTest, LeavingTheWindowDropsARowLeftOpen) {
    auto window = open("1111");
    window->ingresa();
    window->sale();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(rows->state(), DataSetState::Browse);
    EXPECT_EQ(rows->recordCount(), 2);
}

} // namespace
} // namespace tesela::forms::testing

namespace tesela::forms::testing {
namespace {

// A register window whose one field is checked on leaving and again on "&Acepta".
class CheckedWindow : public Tformtablas {
public:
    explicit CheckedWindow(common::CurrentUser user) : Tformtablas(std::move(user)) {
        field = new QLineEdit(dataPanel());
        connect(field, &QLineEdit::editingFinished, this, [this] {
            runFieldCheck(field, [this] {
                // Counted before check(), so a refused check counts too.
                ++fieldChecks;
                check();
            });
        });
    }
    // Replaces the base action without calling it, so accepting here saves no row. The counter
    // comes after check() and moves only when the check lets the text through.
    void acepta() override {
        run([this] {
            check();
            ++accepted;
        });
    }
    void check() const {
        if (field->text() == "malo")
            common::raiseUserError(" RUT INVALIDO ");
    }

    // Counts the call and then leaves as the base does, so a test can tell that closing went
    // through this method.
    void sale() override {
        ++leaves;
        Tformtablas::sale();
    }

    QLineEdit* field = nullptr;
    int leaves = 0;
    int fieldChecks = 0;
    int accepted = 0;
};

TEST_F(TformtablasTest, ARefusedFieldShowsOneMessageWhenAcceptIsClickedStraightFromIt) {
    std::vector<QString> shown;
    ui::ScopedMessageHook hook([&shown](const ui::MessageRequest& request) {
        shown.push_back(request.text);
        return ui::MessageAnswer::Ok;
    });
    CheckedWindow window(userWithRights("1111"));
    window.setTable(rows);
    window.show();
    window.ingresa();
    // The field sits on the data page, and a widget on a page that is not showing cannot take the
    // focus.
    window.pages()->setCurrentWidget(window.dataPanel());
    // Qt reports a focus widget only within the active window, and the focus checks below depend
    // on that.
    QApplication::setActiveWindow(&window);
    window.field->setFocus();
    // setText() does not emit editingFinished, so the check waits until the field loses the focus.
    window.field->setText("malo");

    // The click moves the focus off the field (its check refuses) and then presses "&Acepta".
    QTest::mouseClick(window.acceptButton(), Qt::LeftButton);
    EXPECT_EQ(window.fieldChecks, 1) << "the click left the field";
    // Both the field's check and acepta() would refuse "malo"; a single message means the second
    // refusal was held back.
    EXPECT_EQ(shown, std::vector<QString>{" RUT INVALIDO "});
    EXPECT_EQ(window.accepted, 0);
    EXPECT_EQ(QApplication::focusWidget(), window.field);

    // Once the message is over, "&Acepta" works again.
    QCoreApplication::processEvents();
    window.field->setText("bueno");
    // click() presses the button without moving the focus, so this step tests acepta() alone.
    window.acceptButton()->click();
    EXPECT_EQ(window.accepted, 1);
}

TEST_F(TformtablasTest, EscapeLeavesTheWaySaleDoes) {
    CheckedWindow window(userWithRights("1111"));
    window.setTable(rows);
    window.show();
    // The key goes to the window itself. One counted leave means Escape reached the overridden
    // sale() and did not just hide the window.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(window.leaves, 1);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace tesela::forms::testing
