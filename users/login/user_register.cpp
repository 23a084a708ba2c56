#include "users/login/user_register.h"

#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/db/table.h"
#include "shell/core/user_error.h"
#include "users/login/login_name.h"
#include "users/login/password_hash.h"
#include "users/login/user_types.h"

namespace tesela::users {

namespace {

constexpr std::string_view kLoginField = "Usuario";

void requireKnownType(std::string_view type) {
    if (userTypeOf(type) == UserType::Unknown)
        shell::raiseUserError("Debe elegir el tipo de usuario: SUPERVISOR, CONTADOR o DIGITADOR");
}

} // namespace

void hidePasswordField(db::DataSet& usuarios) {
    usuarios.fieldProps(kPasswordField).visible = false;
}

bool isPasswordField(std::string_view tableName, std::string_view fieldName) {
    return db::sameName(tableName, "Usuarios") && db::sameName(fieldName, kPasswordField);
}

std::vector<std::string> userGridFields(db::DataSet& usuarios) {
    std::vector<std::string> fields;
    for (int i = 0; i < usuarios.fieldCount(); ++i) {
        const auto& name = usuarios.fieldAt(i).name();
        if (!db::sameName(name, kPasswordField))
            fields.push_back(name);
    }
    return fields;
}

UserRegister::UserRegister(db::Table& usuarios, CurrentUser actingUser)
    : usuarios_(usuarios), acting_(std::move(actingUser)) {
    hidePasswordField(usuarios_);
    usuarios_.fieldProps(kLoginField).readOnly = true;
}

void UserRegister::requireManager() const {
    acting_.require(TypeRule::ManageUsers);
}

void UserRegister::insert() {
    requireManager();
    acting_.requireRight(Right::Insert);
    usuarios_.append();
    loginNameEditable_ = true;
    usuarios_.fieldProps(kLoginField).readOnly = false;
}

void UserRegister::setLoginName(std::string_view name) {
    if (!loginNameEditable_ || usuarios_.state() != db::DataSetState::Insert)
        shell::raiseUserError("El nombre de usuario sólo se escribe al ingresar el usuario");
    requireValidLoginName(name);
    usuarios_.field(kLoginField).setAsString(name);
}

void UserRegister::startEditing() {
    requireManager();
    switch (usuarios_.state()) {
    case db::DataSetState::Insert:
        acting_.requireRight(Right::Insert);
        break;
    case db::DataSetState::Edit:
        acting_.requireRight(Right::Modify);
        break;
    case db::DataSetState::Browse:
        acting_.requireRight(Right::Modify);
        if (usuarios_.isEmpty())
            shell::raiseUserError("No hay usuario para modificar");
        usuarios_.edit();
        break;
    case db::DataSetState::Inactive:
        shell::raiseUserError("La tabla de usuarios no está abierta");
    }
}

void UserRegister::setPassword(std::string_view clear) {
    const std::string hash = hashPassword(clear);
    const auto clave = usuarios_.field(kPasswordField);
    if (clave.size() > 0 && db::cutToCharacters(hash, clave.size()) != hash)
        shell::raiseUserError("La tabla Usuarios no tiene espacio para la clave cifrada; "
                              "recree la tabla antes de cambiar claves");
    startEditing();
    usuarios_.field(kPasswordField).setAsString(hash);
}

void UserRegister::assignRights(const UserRights& rights) {
    startEditing();
    usuarios_.field("Provilegios").setAsString(rights.text());
}

UserRights UserRegister::shownRights() const {
    if (!usuarios_.active() || usuarios_.isEmpty())
        return {};
    return rightsShownInUserWindow(usuarios_.field("Provilegios").asString());
}

void UserRegister::accept() {
    const auto state = usuarios_.state();
    if (state != db::DataSetState::Insert && state != db::DataSetState::Edit) {
        if (state != db::DataSetState::Inactive)
            usuarios_.cancel();
        return;
    }
    requireManager();
    acting_.requireRight(state == db::DataSetState::Insert ? Right::Insert : Right::Modify);
    requireValidLoginName(usuarios_.field(kLoginField).asString());
    requireKnownType(usuarios_.field("TipoUsuario").asString());
    if (state == db::DataSetState::Insert && usuarios_.field("FechaIngreso").isNull())
        usuarios_.field("FechaIngreso").setAsDate(db::Date::today());
    try {
        usuarios_.post();
    } catch (const db::EngineError&) {
        shell::raiseUserError(std::string(kSaveFailed));
    }
    usuarios_.flushBuffers();
    loginNameEditable_ = false;
    usuarios_.fieldProps(kLoginField).readOnly = true;
}

void UserRegister::cancel() {
    if (usuarios_.active())
        usuarios_.cancel();
    loginNameEditable_ = false;
    usuarios_.fieldProps(kLoginField).readOnly = true;
}

bool UserRegister::remove(const Confirm& confirm) {
    requireManager();
    acting_.requireRight(Right::Delete);
    if (usuarios_.state() != db::DataSetState::Browse || usuarios_.isEmpty())
        return false;
    const std::string name = usuarios_.field(kLoginField).asString();
    if (name == kSupervisor)
        return false;
    if (!confirm || !confirm("¿ Desea eliminar Usuario " + name + " ? "))
        return false;
    usuarios_.remove();
    usuarios_.flushBuffers();
    return true;
}

} // namespace tesela::users
