#pragma once
// The main-menu entries of the voucher windows, the one call the program makes for this
// library: "Comprobantes Contables" (Tformcontable, modal and maximised, made for each use with
// the login in force; refused while the company has no account levels).

#include "forms/menu_context.h"

namespace tesela::forms {
class MenuActions;
}

namespace tesela::vouchers {

void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context);

// "Biblioteca de Comprobantes" (library_menu_actions.cpp).
void installLibraryMenuActions(forms::MenuActions& actions, const forms::MenuContext& context);
// "Cuenta - Auxiliar" and "Auxiliar - Cuenta" (query_menu_actions.cpp).
void installQueryMenuActions(forms::MenuActions& actions, const forms::MenuContext& context);

} // namespace tesela::vouchers
