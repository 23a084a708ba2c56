#pragma once
// The main-menu entries of the table tools: "Consultas tablas" (the table viewer) and "Filtros"
// (the table tool).

#include "forms/menu_context.h"

namespace tesela::forms {
class MenuActions;
}

namespace tesela::output {

void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context);

} // namespace tesela::output
