#pragma once
// The main-menu entries of the registers' windows, the one call the program makes for this
// library: the chart of accounts ("&Plan de Cuentas", its print under "&Información",
// "Agrupación de Cuentas " and "Cambia Cuentas Contables") and the auxiliary registers (every
// "Auxiliares" entry and their "&Información" prints, installRegisterMenuActions).

#include "forms/menu_context.h"

namespace tesela::forms {
class MenuActions;
}

namespace tesela::registers {

void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context);

} // namespace tesela::registers
