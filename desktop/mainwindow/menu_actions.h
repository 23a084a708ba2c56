#pragma once
// The main-menu entries of the program's own settings windows: "Define dimensiones en
// impresora" (the printer set-up of the listing services). "Autores" and "Ayuda" are the main
// window's own and need no action.

#include "forms/menu_context.h"

namespace tesela::forms {
class MenuActions;
}

namespace tesela::desktop {

void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context);

} // namespace tesela::desktop
