/*
 * Plays the login dialog, the connected-users window and the flow around them without a person at
 * the screen. The dialog tests press the buttons and read the result, while the flow tests give
 * LoginFlow callbacks that run a dialog, answer a question and take an audit text. Scripts queued
 * in the fixture answer the dialogs one by one, and its lists record what was shown, asked and
 * logged. The queue must be filled before logInAtCompanyOpening() is called, as a dialog without a
 * script fails the test and counts as cancelled. The check for exclusive use runs a real modal
 * loop, which a queued click ends.
 */
#include "../login/login_fixture.h"
#include "common/core/user_error.h"
#include "users/login/new_password.h"
#include "users/windows/login_flow.h"
#include "users/windows/tformacceso.h"
#include "users/windows/tformcambiaclave.h"
#include "users/windows/tformverusuarios.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace tesela::users::testing {
namespace {

// Whatever a test does inside a modal loop, the loop ends: a hung dialog fails the test
// instead of blocking the run. The watch ends with the test.
class ModalWatchdog {
public:
    // The timer fires once, 5000 ms after construction, and only while an event loop is running.
    // If no modal window is open at that moment it does nothing; if the object is gone by then,
    // its timer went with it.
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
    // The label must have both the text and the password edit as its buddy, because only the buddy
    // makes the "&P" shortcut move the focus there.
    bool labelled = false;
    for (auto* label : dialog.findChildren<QLabel*>())
        labelled |= label->text() == "&Palabra Clave" && label->buddy() == dialog.passwordEdit();
    EXPECT_TRUE(labelled);

    dialog.setUsers({"ANA", "PEDRO", "SUPERVISOR"}, "PEDRO");
    EXPECT_EQ(dialog.userCombo()->count(), 3);
    EXPECT_EQ(dialog.userCombo()->currentText(), "PEDRO");
    // A preferred name that is not in the list is no error: the selection rests on ANA, the only
    // entry. The new list also replaces the three earlier names.
    dialog.setUsers({"ANA"}, "NADIE");
    EXPECT_EQ(dialog.userCombo()->currentText(), "ANA");
}

TEST(Tformacceso, ThePasswordIsEmptiedEachTimeTheDialogComesToTheFront) {
    Tformacceso dialog;
    dialog.passwordEdit()->setText("olvidada");
    dialog.show();
    EXPECT_TRUE(dialog.passwordEdit()->text().isEmpty());
    dialog.passwordEdit()->setText("otra");
    // Sent by hand, so the check does not need a window system that really changes the active
    // window.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&dialog, &activate);
    EXPECT_TRUE(dialog.passwordEdit()->text().isEmpty());
}

TEST(Tformacceso, ARefusedLoginShowsItsMessageAndTheDialogStaysOpen) {
    Tformacceso dialog;
    dialog.setUsers({"ANA"}, "ANA");
    std::vector<std::pair<std::string, std::string>> tried;
    // The action decides the login: a UserError refuses it and its text goes to the error
    // reporter, while a normal return lets the dialog close as accepted.
    dialog.setAcceptAction([&](const std::string& user, const std::string& password) {
        tried.emplace_back(user, password);
        if (password != "buena")
            throw common::UserError("Palabra Clave invalida");
    });
    QStringList shown;
    // Takes the place of a message box, which would otherwise wait for somebody to close it.
    dialog.setErrorReporter([&](QWidget*, const QString& message) { shown << message; });
    // Shown before the password is typed, since showing the dialog empties the edit.
    dialog.show();

    dialog.passwordEdit()->setText("mala");
    dialog.okButton()->click();
    EXPECT_EQ(shown, QStringList{"Palabra Clave invalida"});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // A refusal empties the password, so the next try starts from nothing and cannot add to the
    // wrong text.
    EXPECT_TRUE(dialog.passwordEdit()->text().isEmpty());

    dialog.passwordEdit()->setText("buena");
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(tried, (std::vector<std::pair<std::string, std::string>>{{"ANA", "mala"},
                                                                       {"ANA", "buena"}}));
}

// The login of a company opening with both dialogs played by the test: each dialog the flow
// runs is answered by the next script, in order.
class LoginFlowTest : public LoginFixture {
protected:
    using Script = std::function<int(QDialog&)>;

    // Built on first use and then kept, so what the flow remembers between two openings lasts for
    // the whole test. The callbacks capture this and read scripts and answerYes when they are
    // called, which lets a test set them afterwards.
    LoginFlow& flow() {
        if (!flow_)
            flow_ = std::make_unique<LoginFlow>(
                login(), LoginWindows{access, change,
                                      [this](QDialog& dialog) {
                                          shownDialogs << dialog.objectName();
                                          if (scripts.empty()) {
                                              ADD_FAILURE() << "unexpected dialog";
                                              // The cast is needed because a lambda without a
                                              // declared return type must return the same type
                                              // everywhere, and the script below returns int.
                                              return int(QDialog::Rejected);
                                          }
                                          // The script is copied out and removed from the queue
                                          // before it runs, so erasing cannot destroy the function
                                          // being called.
                                          Script next = scripts.front();
                                          scripts.erase(scripts.begin());
                                          return next(dialog);
                                      },
                                      [this](const QString& text) {
                                          questions << text;
                                          return answerYes;
                                      },
                                      [this](const std::string& text) {
                                          audits.push_back(text);
                                      }});
        return *flow_;
    }

    // Presses the dialog's buttons as a user would; the result is what the dialog ended with.
    static Script logInAs(const std::string& user, const std::string& password) {
        // The texts are captured by value, because the script runs long after this function's
        // parameters are gone.
        return [user, password](QDialog& dialog) {
            // The cast is unchecked, so the scripts must be queued in the order in which the flow
            // shows its dialogs: this one fits the login dialog only, and typeNewPassword() the
            // password change only.
            auto& access = static_cast<Tformacceso&>(dialog);
            access.userCombo()->setCurrentText(QString::fromStdString(user));
            access.passwordEdit()->setText(QString::fromStdString(password));
            access.okButton()->click();
            return access.result();
        };
    }
    static Script typeNewPassword(const std::string& typed, const std::string& repeated) {
        return [typed, repeated](QDialog& dialog) {
            auto& change = static_cast<Tformcambiaclave&>(dialog);
            change.newPasswordEdit()->setText(QString::fromStdString(typed));
            change.repeatedPasswordEdit()->setText(QString::fromStdString(repeated));
            change.okButton()->click();
            return change.result();
        };
    }
    // Touches no control and just reports the result of a cancelled dialog.
    static Script cancel() {
        return [](QDialog&) {
            return int(QDialog::Rejected);
        };
    }

    // Widgets cannot be copied, so the flow works on these two objects themselves, and an error
    // reporter set on them in a test takes effect in the flow.
    Tformacceso access;
    Tformcambiaclave change;
    std::vector<Script> scripts;
    QStringList shownDialogs, questions, errors;
    std::vector<std::string> audits;
    bool answerYes = false;

private:
    // Declared last and so destroyed first, while the dialogs and lists its callbacks use still
    // exist.
    std::unique_ptr<LoginFlow> flow_;
};

// With only the initial supervisor in the table, the flow logs in by itself. answerYes is false
// here, so the offer to set a password is declined, and with no scripts queued any dialog would
// fail the test.
TEST_F(LoginFlowTest, AFirstRunNeedsNoDialogAndOffersThePasswordOnce) {
    createUserTable();
    EXPECT_TRUE(flow().logInAtCompanyOpening());
    EXPECT_EQ(user().name(), "SUPERVISOR");
    EXPECT_EQ(questions, QStringList{QString::fromUtf8(kFirstRunNotice)});
    EXPECT_TRUE(shownDialogs.isEmpty()) << "declined: nothing else shown";

    EXPECT_TRUE(flow().logInAtCompanyOpening());
    EXPECT_EQ(questions.size(), 1) << "said once a run";
    EXPECT_TRUE(login().usesInitialPassword());
}

TEST_F(LoginFlowTest, AcceptingTheOfferStoresThePasswordAndTheDialogComesBack) {
    createUserTable();
    answerYes = true;
    change.setErrorReporter([this](QWidget*, const QString& message) { errors << message; });
    // Both tries are in one script because a refusal does not end the dialog. A second script
    // would wait for the next dialog the flow runs.
    scripts = {[](QDialog& dialog) {
        // A refused pair keeps the dialog open; the good one closes it.
        typeNewPassword("uno", "dos")(dialog);
        return typeNewPassword("clave nueva", "clave nueva")(dialog);
    }};
    EXPECT_TRUE(flow().logInAtCompanyOpening());
    EXPECT_EQ(errors, QStringList{QString::fromUtf8(kNewPasswordsDiffer.data())});
    EXPECT_EQ(audits, std::vector<std::string>{"Cambia palabra clave usuario SUPERVISOR"});
    EXPECT_FALSE(login().usesInitialPassword());

    // Once the password is no longer the initial one, the flow cannot log in by itself, so the
    // second opening runs the login dialog and needs a script for it.
    scripts = {logInAs("SUPERVISOR", "clave nueva")};
    EXPECT_TRUE(flow().logInAtCompanyOpening());
    EXPECT_EQ(shownDialogs, (QStringList{"formcambiaclave", "formacceso"}));
}

TEST_F(LoginFlowTest, TheInitialPasswordTypedInTheDialogMustBeChangedAndCancelEndsTheLogin) {
    createUserTable();
    // A second user in the table is enough to bring up the login dialog, although SUPERVISOR still
    // has the initial password.
    addUser("ANA", "DIGITADOR", hashed("ana"), "1010");

    scripts = {logInAs("SUPERVISOR", kInitialPassword), cancel()};
    // The password was right, but declining the change undoes the whole login: no user stays
    // logged in and the shared user type is empty.
    EXPECT_FALSE(flow().logInAtCompanyOpening());
    EXPECT_FALSE(user().loggedIn());
    EXPECT_EQ(program().state.userType, "");

    scripts = {logInAs("SUPERVISOR", kInitialPassword), typeNewPassword("otra", "otra")};
    EXPECT_TRUE(flow().logInAtCompanyOpening());
    EXPECT_EQ(user().name(), "SUPERVISOR");
    EXPECT_FALSE(login().usesInitialPassword());
    // Here the change is demanded and not offered, so no question is asked.
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(LoginFlowTest, TheDialogLogsInAfterAWrongPasswordAndCancelLeavesNobody) {
    createUserTable();
    addUser("ANA", "DIGITADOR", hashed("ana"), "1010");
    access.setErrorReporter([this](QWidget*, const QString& message) { errors << message; });

    scripts = {[](QDialog& dialog) {
        logInAs("ANA", "mal")(dialog);
        return logInAs("ANA", "ana")(dialog);
    }};
    EXPECT_TRUE(flow().logInAtCompanyOpening());
    EXPECT_EQ(errors, QStringList{"Palabra Clave invalida"});
    // Only the failed try is passed to the audit callback; the login that follows adds nothing to
    // the list.
    EXPECT_EQ(audits, std::vector<std::string>{"Ingreso fallido usuario ANA"});
    EXPECT_EQ(user().name(), "ANA");
    EXPECT_EQ(user().type(), "DIGITADOR");
    // The rights "1010" have the third digit on, which is insert, and the second off, which is
    // delete.
    EXPECT_TRUE(user().canInsert());
    EXPECT_FALSE(user().canDelete());

    // ANA is still logged in from the opening above. Cancelling the next one must not leave her in
    // place: name, type and the shared state are all cleared.
    scripts = {cancel()};
    EXPECT_FALSE(flow().logInAtCompanyOpening());
    EXPECT_FALSE(user().loggedIn());
    EXPECT_EQ(user().type(), "");
    EXPECT_EQ(program().state.userType, "");
}

TEST(Tformverusuarios, ListsTheConnectedUsersUnderItsText) {
    // The flag beside the names decides what the button gives: with false "Continue" ends in
    // Rejected, with true in Accepted. The button never overrides the check.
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

TEST_F(LoginFlowTest, AnExclusiveOperationGoesAheadOnlyWhenAlone) {
    program().session.setNetworkDirectory(companiesRoot_);
    program().session.announce("ANA");
    // Set before the first check, because a window that opened there by mistake would have nobody
    // to close it.
    ModalWatchdog watchdog;
    EXPECT_TRUE(aloneOnSharedData(program().session));

    auto other = startProgram();
    other->session.setNetworkDirectory(companiesRoot_);
    other->session.announce("PEDRO");
    // Queued before the blocking call, it runs once the modal loop handles events, when the window
    // is the active modal one. A failed ASSERT leaves only this lambda, and the watchdog then
    // closes the window.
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
