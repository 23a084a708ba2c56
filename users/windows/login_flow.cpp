#include "users/windows/login_flow.h"

#include "users/login/login_service.h"
#include "users/windows/tformacceso.h"

namespace tesela::users {

bool logInAtCompanyOpening(LoginService& login, Tformacceso& dialog) {
    const auto prompt = login.start();
    if (!prompt)
        return true;
    dialog.setUsers(prompt->userNames, prompt->proposed);
    dialog.setAcceptAction([&login](const std::string& user, const std::string& password) {
        login.accept(user, password);
    });
    const bool accepted = dialog.exec() == QDialog::Accepted && login.currentUser().loggedIn();
    dialog.setAcceptAction({});
    if (!accepted)
        login.cancel();
    return accepted;
}

} // namespace tesela::users
