#include "maintenance/windows/menu_actions.h"

#include "forms/kept_windows.h"
#include "maintenance/windows/repair_buttons.h"
#include "store/windows/table_maintenance_window.h"

namespace tesela::maintenance {

void installMenuActions(forms::MenuActions&, const forms::MenuContext& context) {
    // The repair buttons live on the table-maintenance window the program keeps.
    if (auto* maintenance = context.kept.find<store::Tformcreabase>())
        if (!maintenance->findChild<RepairButtons*>())
            new RepairButtons(*maintenance, context.runModal);
}

} // namespace tesela::maintenance
