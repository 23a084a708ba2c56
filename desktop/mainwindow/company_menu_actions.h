#pragma once
// The main-menu entries of the company windows: "Parámetros", "Datos de la Empresa",
// "Selecciona otra Empresa", "Reconstruye Tablas Dañadas" and "Exporta Información a Planilla
// Excel". The windows are the ones the program keeps for the run; an entry whose window the
// program does not keep is left without an action.

#include "forms/menu_context.h"

namespace tesela::forms {
class MenuActions;
}
namespace tesela::common {
class CurrentUser;
}

namespace tesela::store {
class Tformcreabase;
}

namespace tesela::desktop {

void installCompanyMenuActions(forms::MenuActions& actions, const forms::MenuContext& context);

// The table maintenance shown modally for the login in force: only a supervisor empties or
// re-indexes tables.
int runTableMaintenance(store::Tformcreabase& window, const common::CurrentUser& user,
                        const forms::MenuContext::ModalRunner& runModal);

} // namespace tesela::desktop
