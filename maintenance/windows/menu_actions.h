#pragma once
// The main-menu entries of the maintenance windows, the one call the program makes for this
// library.

#include "forms/menu_context.h"

namespace tesela::forms {
class MenuActions;
}

namespace tesela::maintenance {

void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context);

} // namespace tesela::maintenance
