#pragma once
// The rules of the user register ("Usuarios"), apart from its window: a window binds its
// buttons, the masked password field and the four rights boxes to these operations over the
// data module's open `Usuarios` dataset. Every operation checks, where it runs, that the
// acting user may manage users and holds the right it needs.

#include "common/access/current_user.h"
#include "common/access/user_rights.h"
#include "store/catalog/password_field.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {
class DataSet;
class Table;
} // namespace tesela::db

namespace tesela::users {

inline constexpr std::string_view kSaveFailed =
    "Error en el Ingreso\r\rSeguramente registro ya existe, verifique";

using store::kPasswordField;

// Hides `Clave` from every grid bound to the dataset (call before the grid is bound).
void hidePasswordField(db::DataSet& usuarios);
// The fields the users grid shows: all but the password.
std::vector<std::string> userGridFields(db::DataSet& usuarios);
// The title of a users grid column, in words ("Tipo de Usuario" for `TipoUsuario`).
std::string userGridTitle(std::string_view field);

// Audit texts of the register: who was created, changed (which of type, rights and password,
// never the password itself) and deleted.
inline constexpr std::string_view kUserCreatedAudit = "Ingresa Usuario ";
inline constexpr std::string_view kUserChangedAudit = "Modifica Usuario ";
inline constexpr std::string_view kUserDeletedAudit = "Elimina Usuario ";

class UserRegister {
public:
    // Asked before a user is deleted; true for OK.
    using Confirm = std::function<bool(const std::string& question)>;
    using AuditSink = std::function<void(const std::string& text)>;

    UserRegister(db::Table& usuarios, common::CurrentUser actingUser, AuditSink audit = {});

    // "&Ingresa": a new row whose login name can be typed (only now).
    void insert();
    bool loginNameEditable() const { return loginNameEditable_; }
    // The typed login name, checked whole before it reaches the field (which would cut it to
    // its width): a refused name raises its message and leaves the row as it was.
    void setLoginName(std::string_view name);

    // The masked "Palabra Clave": stores only the hash of the typed password in the row being
    // entered or modified (a row in browse state is put into edit state).
    void setPassword(std::string_view clear);

    // "&Asigna": four explicit characters from the boxes into `Provilegios`, row in edit state.
    void assignRights(const common::UserRights& rights);
    // The boxes of the current row ("0000" for an empty value); not while inserting.
    common::UserRights shownRights() const;
    // The current row as it is stored, for the audit entry of a later change: the window calls
    // it whenever it shows another row.
    void rememberShownRow();

    // "&Acepta": posts a pending row (checked login name, type and RUT, which is stored
    // formatted) and flushes it to disk; with nothing pending it cancels. A refused post
    // raises the register's save message. Returns the login name of the row saved (empty
    // when nothing was pending).
    std::string accept();
    // "&Cancela".
    void cancel();
    // "&Elimina": "SUPERVISOR" is never deleted and nothing is asked; otherwise asks and
    // deletes on OK. True when a row was deleted.
    bool remove(const Confirm& confirm);
    // "&Sale": saves what is pending first.
    void leave() { accept(); }

private:
    void requireManager() const;
    void startEditing();
    // What changed in the row being modified, as the audit entry names it.
    std::string changedParts() const;

    db::Table& usuarios_;
    common::CurrentUser acting_;
    AuditSink audit_;
    bool loginNameEditable_ = false;
    bool passwordChanged_ = false;
    // The row shown before its modification started.
    std::string nameBefore_, typeBefore_, rightsBefore_;
};

} // namespace tesela::users
