#include "taxdocs/windows/menu_actions.h"

namespace tesela::taxdocs {

void installCentralizationMenuActions(forms::MenuActions&, const forms::MenuContext&) {}

} // namespace tesela::taxdocs
