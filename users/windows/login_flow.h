#pragma once
// The login of a company opening with its dialogs: a first run logs the supervisor in without
// the dialog and says so once, offering to set a password; otherwise the dialog runs until a
// good password or "Cancel". A supervisor who logs in with the installation's initial password
// must give a new one at once; "Cancelar" there ends the login.

#include <QString>
#include <functional>
#include <string>

class QDialog;

namespace tesela::users {

class LoginService;
class Tformacceso;
class Tformcambiaclave;

inline constexpr const char* kFirstRunNotice =
    "Ingresó como SUPERVISOR sin palabra clave, porque aún tiene la palabra clave inicial de la "
    "instalación.\n¿Desea definir ahora su palabra clave?";
inline constexpr const char* kInitialPasswordReason =
    "La palabra clave inicial de la instalación no puede seguir en uso. Defina su palabra clave.";
inline constexpr const char* kPasswordChangedAudit = "Cambia palabra clave usuario ";
// A refused password: the user name only, never what was typed.
inline constexpr const char* kFailedLoginAudit = "Ingreso fallido usuario ";

struct LoginWindows {
    Tformacceso& access;
    Tformcambiaclave& passwordChange;
    // Runs a dialog modally and returns its result; tests play the dialog.
    std::function<int(QDialog&)> runModal;
    // A Yes/No question; true for Yes.
    std::function<bool(const QString&)> askYesNo;
    // Writes an audit entry.
    std::function<void(const std::string&)> audit;
};

class LoginFlow {
public:
    LoginFlow(LoginService& login, LoginWindows windows);

    // True when a user is logged in; false after "Cancel" (the company is not opened for work
    // and the company selection is to be offered again).
    bool logInAtCompanyOpening();

private:
    bool runLoginDialog();
    // The change dialog; true when a new password was stored.
    bool changePassword(const QString& reason);

    LoginService& login_;
    LoginWindows windows_;
    bool firstRunNoticeGiven_ = false;
};

} // namespace tesela::users
