/*
 * Edits the user table on behalf of the acting user. A change begins with insert() or
 * startEditing(), which setPassword() and assignRights() call themselves, and ends with accept()
 * or cancel(); remove() stands apart. The dataset's own state (Browse, Insert, Edit) drives the
 * flow and decides whether the Insert or the Modify right is asked for. rememberShownRow() keeps
 * the values from before a change, from which accept() builds the audit text, so it has to run
 * before the edit starts and again after the save.
 */
#include "users/login/user_register.h"

#include "common/access/user_types.h"
#include "common/core/rut.h"
#include "common/core/user_error.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/db/table.h"
#include "users/login/login_name.h"
#include "users/login/password_hash.h"

namespace tesela::users {

namespace {

constexpr std::string_view kLoginField = "Usuario";

void requireKnownType(std::string_view type) {
    if (common::userTypeOf(type) == common::UserType::Unknown)
        common::raiseUserError("Debe elegir el tipo de usuario: SUPERVISOR, CONTADOR o DIGITADOR");
}

} // namespace

void hidePasswordField(db::DataSet& usuarios) {
    usuarios.fieldProps(kPasswordField).visible = false;
}

std::string userGridTitle(std::string_view field) {
    static constexpr std::pair<std::string_view, std::string_view> kTitles[] = {
        {"Usuario", "Usuario"},
        {"Nombre", "Nombre"},
        {"Rut", "RUT"},
        {"TipoUsuario", "Tipo de Usuario"},
        {"Provilegios", "Privilegios"},
        {"FechaIngreso", "Fecha de Ingreso"},
    };
    // A field without an entry keeps its own name as the title.
    for (const auto& [name, title] : kTitles)
        if (db::sameName(field, name))
            return std::string(title);
    return std::string(field);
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

// The table is held by reference and its field properties change at once: the login name stays
// read-only until insert() opens it.
UserRegister::UserRegister(db::Table& usuarios, common::CurrentUser actingUser, AuditSink audit)
    : usuarios_(usuarios), acting_(std::move(actingUser)), audit_(std::move(audit)) {
    hidePasswordField(usuarios_);
    usuarios_.fieldProps(kLoginField).readOnly = true;
    rememberShownRow();
}

void UserRegister::rememberShownRow() {
    // Outside Browse the fields may already hold unsaved values, which would overwrite the ones to
    // compare with.
    if (!usuarios_.active() || usuarios_.isEmpty() || usuarios_.state() != db::DataSetState::Browse)
        return;
    nameBefore_ = usuarios_.field(kLoginField).asString();
    typeBefore_ = usuarios_.field("TipoUsuario").asString();
    rightsBefore_ = usuarios_.field("Provilegios").asString();
    passwordChanged_ = false;
}

std::string UserRegister::changedParts() const {
    // Another name means the remembered values belong to a different row, so they are not
    // compared. Otherwise a row changed from CONTADOR to DIGITADOR with a new password gives "tipo
    // DIGITADOR, palabra clave"; the password itself is never part of the text.
    if (usuarios_.field(kLoginField).asString() != nameBefore_)
        return "datos";
    std::string parts;
    auto add = [&parts](std::string_view part) {
        parts += parts.empty() ? "" : ", ";
        parts += part;
    };
    if (usuarios_.field("TipoUsuario").asString() != typeBefore_)
        add("tipo " + usuarios_.field("TipoUsuario").asString());
    if (usuarios_.field("Provilegios").asString() != rightsBefore_)
        add("privilegios " + usuarios_.field("Provilegios").asString());
    if (passwordChanged_)
        add("palabra clave");
    return parts.empty() ? "datos" : parts;
}

void UserRegister::requireManager() const {
    acting_.require(common::TypeRule::ManageUsers);
}

void UserRegister::insert() {
    requireManager();
    acting_.requireRight(common::Right::Insert);
    usuarios_.append();
    loginNameEditable_ = true;
    usuarios_.fieldProps(kLoginField).readOnly = false;
}

void UserRegister::setLoginName(std::string_view name) {
    // Both conditions count: an Insert begun on the table without insert() is refused too, unless
    // the flag is already set.
    if (!loginNameEditable_ || usuarios_.state() != db::DataSetState::Insert)
        common::raiseUserError("El nombre de usuario sólo se escribe al ingresar el usuario");
    requireValidLoginName(name);
    usuarios_.field(kLoginField).setAsString(name);
}

void UserRegister::startEditing() {
    requireManager();
    // A change already under way goes on and only its right is checked again, so several setters
    // can act on one edit. A new row asks for Insert, so someone without Modify can still fill it
    // in.
    switch (usuarios_.state()) {
    case db::DataSetState::Insert:
        acting_.requireRight(common::Right::Insert);
        break;
    case db::DataSetState::Edit:
        acting_.requireRight(common::Right::Modify);
        break;
    case db::DataSetState::Browse:
        acting_.requireRight(common::Right::Modify);
        if (usuarios_.isEmpty())
            common::raiseUserError("No hay usuario para modificar");
        rememberShownRow();
        usuarios_.edit();
        break;
    case db::DataSetState::Inactive:
        common::raiseUserError("La tabla de usuarios no está abierta");
    }
}

void UserRegister::setPassword(std::string_view clear) {
    // Hashing and the width test come before startEditing(), so a failure in either does not open
    // an edit.
    const std::string hash = hashPassword(clear);
    const auto clave = usuarios_.field(kPasswordField);
    if (clave.size() > 0 && db::cutToCharacters(hash, clave.size()) != hash)
        common::raiseUserError("La tabla Usuarios no tiene espacio para la clave cifrada; "
                               "recree la tabla antes de cambiar claves");
    startEditing();
    usuarios_.field(kPasswordField).setAsString(hash);
    // Set after startEditing(), which may call rememberShownRow() and so reset it.
    passwordChanged_ = true;
}

void UserRegister::assignRights(const common::UserRights& rights) {
    startEditing();
    usuarios_.field("Provilegios").setAsString(rights.text());
}

common::UserRights UserRegister::shownRights() const {
    if (!usuarios_.active() || usuarios_.isEmpty())
        return {};
    return common::rightsShownInUserWindow(usuarios_.field("Provilegios").asString());
}

std::string UserRegister::accept() {
    const auto state = usuarios_.state();
    if (state != db::DataSetState::Insert && state != db::DataSetState::Edit) {
        // No change is pending, so nothing is saved and the caller gets an empty name.
        if (state != db::DataSetState::Inactive)
            usuarios_.cancel();
        return {};
    }
    // Checked again because the table is shared by reference and can enter Insert or Edit without
    // startEditing().
    requireManager();
    acting_.requireRight(state == db::DataSetState::Insert ? common::Right::Insert
                                                           : common::Right::Modify);
    // These tests raise without cancelling the row, so the entry can be corrected and accepted
    // again.
    requireValidLoginName(usuarios_.field(kLoginField).asString());
    requireKnownType(usuarios_.field("TipoUsuario").asString());
    // An empty Rut is accepted; a given one is written back as the check left it.
    if (std::string rut = usuarios_.field("Rut").asString(); !rut.empty()) {
        if (!common::checkAndFormatRut(rut))
            common::raiseUserError(std::string(common::kRutInvalido));
        usuarios_.field("Rut").setAsString(rut);
    }
    const std::string name = usuarios_.field(kLoginField).asString();
    // Composed before post(), while the remembered values are still those from before the change;
    // the sink gets it only after the save has succeeded.
    const std::string audited = state == db::DataSetState::Insert
                                    ? std::string(kUserCreatedAudit) + name
                                    : std::string(kUserChangedAudit) + name + ": " + changedParts();
    if (state == db::DataSetState::Insert && usuarios_.field("FechaIngreso").isNull())
        usuarios_.field("FechaIngreso").setAsDate(db::Date::today());
    try {
        usuarios_.post();
    } catch (const db::EngineError&) {
        common::raiseUserError(std::string(kSaveFailed));
    }
    usuarios_.flushBuffers();
    loginNameEditable_ = false;
    usuarios_.fieldProps(kLoginField).readOnly = true;
    // The row may have moved in the order of the index: the window stays on it.
    usuarios_.locate(kLoginField, {db::Value{name}});
    rememberShownRow();
    if (audit_)
        audit_(audited);
    return name;
}

void UserRegister::cancel() {
    if (usuarios_.active())
        usuarios_.cancel();
    passwordChanged_ = false;
    loginNameEditable_ = false;
    usuarios_.fieldProps(kLoginField).readOnly = true;
}

bool UserRegister::remove(const Confirm& confirm) {
    requireManager();
    acting_.requireRight(common::Right::Delete);
    if (usuarios_.state() != db::DataSetState::Browse || usuarios_.isEmpty())
        return false;
    const std::string name = usuarios_.field(kLoginField).asString();
    // The row named kSupervisor is never deleted here, and without a confirm function no row is.
    if (name == common::kSupervisor)
        return false;
    if (!confirm || !confirm("¿ Desea eliminar Usuario " + name + " ? "))
        return false;
    usuarios_.remove();
    usuarios_.flushBuffers();
    if (audit_)
        audit_(std::string(kUserDeletedAudit) + name);
    // The deleted row's values are replaced by those of the row now shown; with an empty table
    // they stay.
    rememberShownRow();
    return true;
}

} // namespace tesela::users
