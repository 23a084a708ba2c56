/*
 * Drives the user register through its edits and buttons and checks what it stores, shows and
 * reports to the audit log. The fixture opens one table and lends it to each window, so goTo()
 * moves the very row the window shows, and the tests can read the fields and the edit state beside
 * it. ingresa() starts a row, the assign button takes the rights boxes into the current one, and
 * acepta() saves it. Where a message box may appear, a MessageScript has to exist before the
 * action that asks.
 */
#include "../login/login_fixture.h"
#include "platform/db/connection.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/message_boxes.h"
#include "users/login/password_hash.h"
#include "users/windows/tformusuarios.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tesela::users::testing {
namespace {

// Answers each message box with the one reply given at construction and keeps the texts in order.
// The hook lasts as long as the object and captures its address, so the object must stay where it
// was made.
class MessageScript {
public:
    explicit MessageScript(ui::MessageAnswer answer = ui::MessageAnswer::Ok)
        : hook_([this, answer](const ui::MessageRequest& request) {
              asked.push_back(request.text);
              return answer;
          }) {}
    // Declared before hook_, so the list exists before the first box can be asked and is destroyed
    // only after the hook is gone.
    std::vector<QString> asked;

private:
    ui::ScopedMessageHook hook_;
};

class TformusuariosTest : public LoginFixture {
protected:
    // The base fixture comes first, since the table is created in its surroundings. PEDRO is added
    // before the table is opened, so each test starts with him and SUPERVISOR.
    void SetUp() override {
        LoginFixture::SetUp();
        db::setDurableCommits(false);
        createUserTable();
        addUser("PEDRO", "DIGITADOR", hashed("pedro1"), "1010");
        users_ = openUsers();
    }
    // The table is closed before the base fixture takes down what it was opened on.
    void TearDown() override {
        users_.reset();
        LoginFixture::TearDown();
    }

    // The window refers to the fixture's table and its callback to audits, so it must not outlive
    // the test body. The user's name is SUPERVISOR whatever type is asked for.
    std::unique_ptr<Tformusuarios> open(const std::string& type = "SUPERVISOR",
                                        const std::string& rights = "1111") {
        auto window = std::make_unique<Tformusuarios>(
            *users_, common::CurrentUser("SUPERVISOR", type, rights, {}), nullptr,
            [this](const std::string& text) { audits.push_back(text); });
        window->show();
        return window;
    }

    bool goTo(const std::string& name) { return users_->locate("Usuario", {db::Value{name}}); }

    std::unique_ptr<db::Table> users_;
    std::vector<std::string> audits;
};

TEST_F(TformusuariosTest, TheRegisterIsTitledUsuariosAndItsGridNeverShowsThePassword) {
    auto window = open();
    EXPECT_EQ(window->windowTitle(), "Usuarios");
    EXPECT_EQ(window->titleLabel()->text(), "Usuarios");
    QStringList shown;
    auto& model = window->grid()->dataModel();
    for (int column = 0; column < model.columnCount(); ++column)
        shown << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_TRUE(shown.contains("Usuario"));
    EXPECT_FALSE(shown.contains("Clave"));
    // An encoded Argon2 hash carries the algorithm's name, so this finds one in any cell, even
    // under a column title that does not mention the password.
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            EXPECT_FALSE(model.data(model.index(row, column)).toString().contains("argon2"));
    EXPECT_EQ(window->passwordEdit()->echoMode(), QLineEdit::Password);
}

TEST_F(TformusuariosTest, ANewUserIsTypedWholeAndOnlyItsPasswordHashIsStored) {
    auto window = open();
    EXPECT_TRUE(window->loginEdit()->isReadOnly());
    window->ingresa();
    ASSERT_FALSE(window->loginEdit()->isReadOnly());
    EXPECT_EQ(window->stateLabel()->text(), "INGRESANDO");
    window->loginEdit()->setText("MARIA");
    window->nameEdit()->setText("María Soto");
    window->nameEdit()->setModified(true); // as typed, not yet written: "&Acepta" writes it
    // Emitted by hand because setting a combo box from code does not send activated, the signal
    // for a choice made by the user. Entry 1 stores "CONTADOR", as checked below.
    emit window->typeCombo()->activated(1);
    window->passwordEdit()->setText("clave-nueva");
    window->acepta();

    EXPECT_TRUE(window->loginEdit()->isReadOnly());
    EXPECT_TRUE(window->passwordEdit()->text().isEmpty());
    const std::string stored = storedClave("MARIA");
    EXPECT_NE(stored, "clave-nueva");
    EXPECT_TRUE(verifyPasswordHash(stored, "clave-nueva"));
    ASSERT_TRUE(goTo("MARIA"));
    EXPECT_EQ(users_->field("TipoUsuario").asString(), "CONTADOR");
    EXPECT_EQ(users_->field("Nombre").asString(), "María Soto");
}

TEST_F(TformusuariosTest, AssignKeepsThePasswordTypedAndAcceptStaysOnTheUserSaved) {
    auto window = open();
    window->ingresa();
    window->loginEdit()->setText("ZOILA");
    emit window->typeCombo()->activated(2);
    window->passwordEdit()->setText("zoila-1");
    window->rightBox(common::Right::Insert)->setChecked(true);
    // Assigning puts the boxes into the row but must leave the typed password in its edit, because
    // it is hashed and stored only on accepting.
    window->assignButton()->click();
    EXPECT_EQ(window->passwordEdit()->text(), "zoila-1");

    window->acepta();
    EXPECT_EQ(window->loginEdit()->text(), "ZOILA");
    EXPECT_EQ(users_->field("Usuario").asString(), "ZOILA");
    EXPECT_TRUE(verifyPasswordHash(storedClave("ZOILA"), "zoila-1"));
    // Only insert was ticked, so only the third digit is 1. The RUT was left empty and is accepted
    // that way.
    EXPECT_EQ(users_->field("Provilegios").asString(), "0010");
    EXPECT_EQ(users_->field("Rut").asString(), "");
}

TEST_F(TformusuariosTest, TheRutIsCheckedAndStoredFormattedWithOneMessage) {
    auto window = open();
    MessageScript boxes;
    ASSERT_TRUE(goTo("PEDRO"));
    window->assignButton()->click(); // the row into edit state
    // The check digit is wrong. Weighting 76543210 from the right by 2 to 7 and then 2, 3 gives
    // 118; the remainder by 11 is 8, and 11 - 8 = 3, so "-3" is valid and "-4" is not.
    window->rutEdit()->setText("76543210-4");
    window->rutEdit()->setModified(true);
    window->acepta();
    EXPECT_EQ(boxes.asked, std::vector<QString>{" RUT INVALIDO "});
    // A refused row stays in edit state, so the number can be corrected without starting again.
    EXPECT_EQ(users_->state(), db::DataSetState::Edit);

    window->rutEdit()->setText("76543210-3");
    window->rutEdit()->setModified(true);
    window->acepta();
    ASSERT_TRUE(goTo("PEDRO"));
    EXPECT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(users_->field("Rut").asString(), "76.543.210-3");
}

TEST_F(TformusuariosTest, TheAuditLogNamesWhatChangedButNeverThePassword) {
    auto window = open();
    // Its Ok also answers the question that comes before LUIS is deleted.
    MessageScript boxes;
    window->ingresa();
    window->loginEdit()->setText("LUIS");
    emit window->typeCombo()->activated(1);
    window->passwordEdit()->setText("secreto-luis");
    window->acepta();

    ASSERT_TRUE(goTo("PEDRO"));
    // PEDRO starts with "1010"; turning on the second digit, delete, gives the "1110" that the
    // audit text names.
    window->rightBox(common::Right::Delete)->setChecked(true);
    window->passwordEdit()->setText("otra-clave");
    window->assignButton()->click();
    window->acepta();

    ASSERT_TRUE(goTo("LUIS"));
    window->elimina();
    // Assigning and then accepting makes one audit entry, not two. A changed password is mentioned
    // only as a fact, without its text.
    EXPECT_EQ(audits, (std::vector<std::string>{
                          "Ingresa Usuario LUIS",
                          "Modifica Usuario PEDRO: privilegios 1110, palabra clave",
                          "Elimina Usuario LUIS",
                      }));
    for (const auto& text : audits)
        EXPECT_EQ(text.find("secreto"), std::string::npos);
}

TEST_F(TformusuariosTest, TheGridTitlesAreWords) {
    auto window = open();
    QStringList shown;
    auto& model = window->grid()->dataModel();
    for (int column = 0; column < model.columnCount(); ++column)
        shown << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_TRUE(shown.contains("Tipo de Usuario"));
    EXPECT_TRUE(shown.contains("Privilegios"));
    EXPECT_TRUE(shown.contains("Fecha de Ingreso"));
    EXPECT_FALSE(shown.contains("TipoUsuario"));
}

TEST_F(TformusuariosTest, ALoginNameTooLongIsRefusedWholeNotCut) {
    auto window = open();
    MessageScript boxes;
    window->ingresa();
    window->loginEdit()->setMaxLength(40); // as if pasted past the edit's limit
    window->loginEdit()->setText("NOMBRE_MUY_LARGO");
    emit window->typeCombo()->activated(0);
    window->acepta();
    ASSERT_FALSE(boxes.asked.empty());
    EXPECT_EQ(users_->state(), db::DataSetState::Insert);
    // "NOMBRE_MUY" is the first ten characters of the name typed, the row that would exist if the
    // name had been shortened to fit.
    EXPECT_FALSE(goTo("NOMBRE_MUY"));
}

TEST_F(TformusuariosTest, MovingToAUserShowsItsRightsAndAssignStoresTheBoxes) {
    auto window = open();
    // The cursor is moved through the table and not through the window, so the edits and boxes
    // must follow it by themselves. The digits of "1010" stand for process, delete, insert and
    // modify.
    ASSERT_TRUE(goTo("PEDRO"));
    EXPECT_TRUE(window->rightBox(common::Right::Process)->isChecked());
    EXPECT_FALSE(window->rightBox(common::Right::Delete)->isChecked());
    EXPECT_TRUE(window->rightBox(common::Right::Insert)->isChecked());
    EXPECT_FALSE(window->rightBox(common::Right::Modify)->isChecked());
    EXPECT_EQ(window->loginEdit()->text(), "PEDRO");

    // From "1010", process off and modify on gives "0011"; insert keeps its 1 because the boxes
    // start from the stored rights.
    window->rightBox(common::Right::Process)->setChecked(false);
    window->rightBox(common::Right::Modify)->setChecked(true);
    window->assignButton()->click();
    EXPECT_EQ(window->stateLabel()->text(), "MODIFICANDO");
    window->acceptButton()->click();
    ASSERT_TRUE(goTo("PEDRO"));
    EXPECT_EQ(users_->field("Provilegios").asString(), "0011");
}

TEST_F(TformusuariosTest, TheSupervisorIsNeverDeletedAndOthersAfterTheQuestion) {
    auto window = open();
    MessageScript boxes;
    ASSERT_TRUE(goTo("SUPERVISOR"));
    window->deleteButton()->click();
    // The supervisor's row is refused before any question, so the Ok held ready has nothing to
    // confirm.
    EXPECT_TRUE(boxes.asked.empty());
    EXPECT_TRUE(goTo("SUPERVISOR"));

    ASSERT_TRUE(goTo("PEDRO"));
    window->deleteButton()->click();
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0], QString::fromUtf8("¿ Desea eliminar Usuario PEDRO ? "));
    EXPECT_FALSE(goTo("PEDRO"));
}

TEST_F(TformusuariosTest, LeavingSavesAPendingChangeButKeepsARefusedOneOnScreen) {
    auto window = open();
    ASSERT_TRUE(goTo("PEDRO"));
    // Neither assign nor accept is pressed: a password waiting in its edit is enough of a change
    // for the exit button to save it before closing.
    window->passwordEdit()->setText("otra");
    window->exitButton()->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(verifyPasswordHash(storedClave("PEDRO"), "otra"));

    auto again = open();
    MessageScript boxes;
    again->ingresa();
    again->exitButton()->click(); // no login name: refused, the row stays to be completed
    EXPECT_FALSE(boxes.asked.empty());
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(users_->state(), db::DataSetState::Insert);
}

TEST_F(TformusuariosTest, OnlyTheSupervisorManagesUsers) {
    // The name is still SUPERVISOR and all four rights are on, so only the type can cause the
    // refusal. The table stays in browse state, with no row begun.
    auto window = open("CONTADOR", "1111");
    MessageScript boxes;
    window->ingresa();
    EXPECT_EQ(users_->state(), db::DataSetState::Browse);
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0],
              QString::fromUtf8("Sólo el supervisor puede administrar los usuarios"));
}

} // namespace
} // namespace tesela::users::testing
