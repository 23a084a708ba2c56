#pragma once
// The main-menu entries of the users' windows: "Usuarios" (the user register) and "Bitácora"
// (the audit log).

#include "forms/menu_context.h"

namespace tesela::forms {
class MenuActions;
}

namespace tesela::users {

void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context);

} // namespace tesela::users
