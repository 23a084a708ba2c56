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

class UserRegister {
public:
    // Asked before a user is deleted; true for OK.
    using Confirm = std::function<bool(const std::string& question)>;

    UserRegister(db::Table& usuarios, common::CurrentUser actingUser);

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

    // "&Acepta": posts a pending row (checked login name and type) and flushes it to disk;
    // with nothing pending it cancels. A refused post raises the register's save message.
    void accept();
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

    db::Table& usuarios_;
    common::CurrentUser acting_;
    bool loginNameEditable_ = false;
};

} // namespace tesela::users
