#include "maintenance/windows/menu_actions.h"

namespace tesela::maintenance {

void installMenuActions(forms::MenuActions&, const forms::MenuContext&) {}

} // namespace tesela::maintenance
