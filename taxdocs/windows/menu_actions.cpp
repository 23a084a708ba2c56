#include "taxdocs/windows/menu_actions.h"

namespace tesela::taxdocs {

void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context) {
    installInvoiceLayoutMenuActions(actions, context);
}

} // namespace tesela::taxdocs
