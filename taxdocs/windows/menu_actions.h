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
// The selective centralizations of sales and purchases (centralization_menu_actions.cpp).
void installCentralizationMenuActions(forms::MenuActions& actions,
                                      const forms::MenuContext& context);
// Fee receipts received, the fee book and the sworn statement 1879 (fee_menu_actions.cpp).
void installFeeReceiptMenuActions(forms::MenuActions& actions, const forms::MenuContext& context);
// Daily sales receipts, their book, and the tax authority's book files (daily_menu_actions.cpp).
void installDailyAndTaxFileMenuActions(forms::MenuActions& actions,
                                       const forms::MenuContext& context);

} // namespace tesela::taxdocs
