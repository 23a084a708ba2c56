/*
 * Answers whether the logged-in user may do something, and raises a user error with a Spanish
 * message when not. Two separate checks exist: requireRight looks at the four rights parsed from
 * the user's text, while allows and require look at the user type. Neither check consults the
 * other, so an action that depends on both has to call both.
 */
#include "common/access/current_user.h"

#include "common/core/user_error.h"

namespace tesela::common {

// rights_ is parsed from the member rightsText_, which is declared before it and so already holds
// the moved text. fromText denies missing positions, so an empty text passed here grants nothing.
CurrentUser::CurrentUser(std::string name, std::string type, std::string rightsText,
                         std::filesystem::path transactionFolder)
    : loggedIn_(true), name_(std::move(name)), type_(std::move(type)),
      rightsText_(std::move(rightsText)), rights_(UserRights::fromText(rightsText_)),
      transactionFolder_(std::move(transactionFolder)) {}

std::string missingRightMessage(Right right) {
    switch (right) {
    case Right::Process:
        return "No tiene permiso para ejecutar procesos";
    case Right::Delete:
        return "No tiene permiso para eliminar";
    case Right::Insert:
        return "No tiene permiso para ingresar";
    case Right::Modify:
        return "No tiene permiso para modificar";
    }
    return "No tiene permiso para esta operación";
}

void CurrentUser::requireRight(Right right) const {
    if (!can(right))
        common::raiseUserError(missingRightMessage(right));
}

bool CurrentUser::allows(TypeRule rule) const {
    if (!loggedIn_)
        return false;
    // The type is worked out from its stored text on each call; Digitador and Unknown pass none of
    // the rules below.
    const UserType type = userType();
    switch (rule) {
    case TypeRule::DeleteWholeMonth:
    case TypeRule::ReassignSequence:
    case TypeRule::CentralizeReceipts:
        return type == UserType::Supervisor || type == UserType::Contador;
    case TypeRule::TableQueryParameter:
    case TypeRule::ManageUsers:
        return type == UserType::Supervisor;
    }
    return false;
}

void CurrentUser::require(TypeRule rule) const {
    if (allows(rule))
        return;
    // The cases have no break: they rely on raiseUserError not returning, or control would run on
    // into the next message.
    switch (rule) {
    case TypeRule::DeleteWholeMonth:
        common::raiseUserError("No tiene permiso para eliminar el mes completo");
    case TypeRule::ReassignSequence:
        common::raiseUserError("No tiene permiso para reasignar el correlativo");
    case TypeRule::CentralizeReceipts:
        common::raiseUserError("No tiene permiso para centralizar");
    case TypeRule::TableQueryParameter:
        common::raiseUserError("Sólo el supervisor puede usar el parámetro de la consulta");
    case TypeRule::ManageUsers:
        common::raiseUserError("Sólo el supervisor puede administrar los usuarios");
    }
    common::raiseUserError("No tiene permiso para esta operación");
}

} // namespace tesela::common
