/*
 * Runs the login dialogs around LoginService and tells the caller whether work may go on. A prompt
 * from start() leads to the login dialog and, with the initial password, on to the change dialog;
 * without a prompt no login dialog is shown. Each dialog gets its action just before it runs and
 * has it taken away once it returns, since the action refers to this object.
 */
#include "users/windows/login_flow.h"

#include "common/core/user_error.h"
#include "platform/ui/message_boxes.h"
#include "users/login/login_service.h"
#include "users/windows/tformacceso.h"
#include "users/windows/tformcambiaclave.h"

namespace tesela::users {

LoginFlow::LoginFlow(LoginService& login, LoginWindows windows)
    : login_(login), windows_(std::move(windows)) {
    if (!windows_.runModal)
        windows_.runModal = [](QDialog& dialog) {
            return dialog.exec();
        };
    // This default captures the object itself, so a LoginFlow must stay where it was built.
    if (!windows_.askYesNo)
        windows_.askYesNo = [this](const QString& text) {
            return ui::askYesNo(windows_.access.parentWidget(), text);
        };
}

bool LoginFlow::logInAtCompanyOpening() {
    if (const auto prompt = login_.start()) {
        windows_.access.setUsers(prompt->userNames, prompt->proposed);
        if (!runLoginDialog()) {
            login_.cancel();
            return false;
        }
        // The user is already logged in here, so declining the change has to be undone with
        // cancel().
        if (login_.usesInitialPassword() && !changePassword(kInitialPasswordReason)) {
            login_.cancel();
            return false;
        }
        return true;
    }
    if (login_.loggedInWithoutDialog() && login_.usesInitialPassword() && !firstRunNoticeGiven_) {
        // Set before asking, so a "No" is not followed by the same question at the next opening.
        firstRunNoticeGiven_ = true;
        if (windows_.askYesNo(QString::fromUtf8(kFirstRunNotice)))
            changePassword({});
    }
    return true;
}

bool LoginFlow::runLoginDialog() {
    windows_.access.setAcceptAction([this](const std::string& user, const std::string& password) {
        try {
            login_.accept(user, password);
        } catch (const common::UserError& error) {
            // Compared as text, not by pointer. Other refusals are not audited, and the rethrow
            // lets the dialog show the message and stay open.
            if (windows_.audit && std::string_view(error.what()) == kWrongPassword)
                windows_.audit(kFailedLoginAudit + user);
            throw;
        }
    });
    const bool accepted =
        windows_.runModal(windows_.access) == QDialog::Accepted && login_.currentUser().loggedIn();
    windows_.access.setAcceptAction({});
    return accepted;
}

bool LoginFlow::changePassword(const QString& reason) {
    Tformcambiaclave& dialog = windows_.passwordChange;
    dialog.setReason(reason);
    dialog.setChangeAction([this](const std::string& typed, const std::string& repeated) {
        // A refused password throws here, so the audit entry is written only after a change that
        // succeeded.
        login_.changePassword(typed, repeated);
        if (windows_.audit)
            windows_.audit(kPasswordChangedAudit + login_.currentUser().name());
    });
    const bool changed = windows_.runModal(dialog) == QDialog::Accepted;
    dialog.setChangeAction({});
    return changed;
}

} // namespace tesela::users
