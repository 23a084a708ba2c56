#pragma once
// The main-menu entry of the import of an old installation, the one call the program makes
// for this library.

#include "forms/menu_context.h"

namespace tesela::forms {
class MenuActions;
}

namespace tesela::legacy {

void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context);

} // namespace tesela::legacy
