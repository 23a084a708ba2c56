#pragma once
// The main-menu entries of the tax documents' windows, the one call the program makes for this
// library.

#include "forms/menu_context.h"

namespace tesela::forms {
class MenuActions;
}

namespace tesela::taxdocs {

void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context);

// "Define Facturas en impresora" (invoice_menu_actions.cpp).
void installInvoiceLayoutMenuActions(forms::MenuActions& actions,
                                     const forms::MenuContext& context);

} // namespace tesela::taxdocs
