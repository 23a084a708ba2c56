#include "../login/login_fixture.h"
#include "common/core/user_error.h"
#include "qt_application.h"
#include "users/windows/login_flow.h"
#include "users/windows/tformacceso.h"
#include "users/windows/tformverusuarios.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace tesela::users::testing {
namespace {

const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// Whatever a test does inside a modal loop, the loop ends: a hung dialog fails the test
// instead of blocking the run. The watch ends with the test.
class ModalWatchdog {
public:
    ModalWatchdog() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (auto* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a modal window stayed open";
                modal->close();
            }
        });
        timer_.start(5000);
    }

private:
    QTimer timer_;
};

TEST(Tformacceso, HasItsCaptionControlsAndAMaskedPassword) {
    Tformacceso dialog;
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Selección de Usuario"));
    EXPECT_EQ(dialog.findChild<QComboBox*>("editusuario"), dialog.userCombo());
    EXPECT_EQ(dialog.findChild<QLineEdit*>("editclave"), dialog.passwordEdit());
    EXPECT_EQ(dialog.passwordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(dialog.userCombo()->isEditable());
    EXPECT_EQ(dialog.okButton()->text(), "OK");
    EXPECT_TRUE(dialog.okButton()->isDefault());
    EXPECT_EQ(dialog.cancelButton()->text(), "Cancel");
    bool labelled = false;
    for (auto* label : dialog.findChildren<QLabel*>())
        labelled |= label->text() == "&Palabra Clave" && label->buddy() == dialog.passwordEdit();
    EXPECT_TRUE(labelled);

    dialog.setUsers({"ANA", "PEDRO", "SUPERVISOR"}, "PEDRO");
    EXPECT_EQ(dialog.userCombo()->count(), 3);
    EXPECT_EQ(dialog.userCombo()->currentText(), "PEDRO");
    dialog.setUsers({"ANA"}, "NADIE");
    EXPECT_EQ(dialog.userCombo()->currentText(), "ANA");
}

TEST(Tformacceso, ThePasswordIsEmptiedEachTimeTheDialogComesToTheFront) {
    Tformacceso dialog;
    dialog.passwordEdit()->setText("olvidada");
    dialog.show();
    EXPECT_TRUE(dialog.passwordEdit()->text().isEmpty());
    dialog.passwordEdit()->setText("otra");
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&dialog, &activate);
    EXPECT_TRUE(dialog.passwordEdit()->text().isEmpty());
}

TEST(Tformacceso, ARefusedLoginShowsItsMessageAndTheDialogStaysOpen) {
    Tformacceso dialog;
    dialog.setUsers({"ANA"}, "ANA");
    std::vector<std::pair<std::string, std::string>> tried;
    dialog.setAcceptAction([&](const std::string& user, const std::string& password) {
        tried.emplace_back(user, password);
        if (password != "buena")
            throw common::UserError("Palabra Clave invalida");
    });
    QStringList shown;
    dialog.setErrorReporter([&](QWidget*, const QString& message) { shown << message; });
    dialog.show();

    dialog.passwordEdit()->setText("mala");
    dialog.okButton()->click();
    EXPECT_EQ(shown, QStringList{"Palabra Clave invalida"});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.passwordEdit()->text().isEmpty());

    dialog.passwordEdit()->setText("buena");
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(tried, (std::vector<std::pair<std::string, std::string>>{{"ANA", "mala"},
                                                                       {"ANA", "buena"}}));
}

class LoginFlow : public LoginFixture {};

TEST_F(LoginFlow, AFirstRunNeedsNoDialog) {
    createUserTable();
    Tformacceso dialog;
    ModalWatchdog watchdog;
    EXPECT_TRUE(logInAtCompanyOpening(login(), dialog));
    EXPECT_EQ(user().name(), "SUPERVISOR");
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(LoginFlow, TheDialogLogsInAfterAWrongPasswordAndCancelLeavesNobody) {
    createUserTable();
    addUser("ANA", "DIGITADOR", hashed("ana"), "1010");
    Tformacceso dialog;
    QStringList shown;
    dialog.setErrorReporter([&](QWidget*, const QString& message) { shown << message; });

    QTimer::singleShot(0, [&] {
        dialog.userCombo()->setCurrentText("ANA");
        dialog.passwordEdit()->setText("mal");
        dialog.okButton()->click();
        dialog.passwordEdit()->setText("ana");
        dialog.okButton()->click();
    });
    ModalWatchdog watchdog;
    EXPECT_TRUE(logInAtCompanyOpening(login(), dialog));
    EXPECT_EQ(shown, QStringList{"Palabra Clave invalida"});
    EXPECT_EQ(user().name(), "ANA");
    EXPECT_EQ(user().type(), "DIGITADOR");
    EXPECT_TRUE(user().canInsert());
    EXPECT_FALSE(user().canDelete());

    QTimer::singleShot(0, [&] { dialog.cancelButton()->click(); });
    EXPECT_FALSE(logInAtCompanyOpening(login(), dialog));
    EXPECT_FALSE(user().loggedIn());
    EXPECT_EQ(user().type(), "");
    EXPECT_EQ(program().state.userType, "");
}

TEST(Tformverusuarios, ListsTheConnectedUsersUnderItsText) {
    Tformverusuarios window(ConnectedUsersCheck{{"ANA", "PEDRO"}, false});
    EXPECT_EQ(window.windowTitle(), "Verifica usuarios");
    auto* text = window.findChild<QLabel*>("lbeltexto");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QString::fromUtf8("Los siguientes usuarios \nestán conectados al \n"
                                              "sistema.\n\nPara efectuar esta \noperación, sólo "
                                              "debe estar \nconectado a la base de \ndatos esta "
                                              "sesión."));
    ASSERT_EQ(window.userList()->count(), 2);
    EXPECT_EQ(window.userList()->item(1)->text(), "PEDRO");
    EXPECT_EQ(window.continueButton()->text(), "Continue");
    window.show();
    window.continueButton()->click();
    EXPECT_EQ(window.result(), QDialog::Rejected) << "others are connected";

    Tformverusuarios alone(ConnectedUsersCheck{{"ANA"}, true});
    alone.show();
    alone.continueButton()->click();
    EXPECT_EQ(alone.result(), QDialog::Accepted);
}

TEST_F(LoginFlow, AnExclusiveOperationGoesAheadOnlyWhenAlone) {
    program().session.setNetworkDirectory(companiesRoot_);
    program().session.announce("ANA");
    ModalWatchdog watchdog;
    EXPECT_TRUE(aloneOnSharedData(program().session));

    auto other = startProgram();
    other->session.setNetworkDirectory(companiesRoot_);
    other->session.announce("PEDRO");
    QTimer::singleShot(0, [] {
        auto* window = qobject_cast<Tformverusuarios*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->userList()->count(), 2);
        window->continueButton()->click();
    });
    EXPECT_FALSE(aloneOnSharedData(program().session));
}

} // namespace
} // namespace tesela::users::testing
