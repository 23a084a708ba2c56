#pragma once
// The main-menu entries of the payments' windows, the one call the program makes for this
// library: the four due-date listings ("Cheques por pagar", "Cheques en cartera", "Documentos
// por cobrar", "Documentos por pagar"), "Imprime un Cheque", "Define cheques en impresora",
// "Conciliación Bancaria", "Lee Cartola Banco / Genera Comprobante", "Pago Documentos", "Pago
// Factura" (Documentos de Ventas) and "Pago facturas", each made on the first use
// of its entry, kept while open and released when it closes.

#include "forms/menu_context.h"

namespace tesela::forms {
class MenuActions;
}

namespace tesela::payments {

void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context);

} // namespace tesela::payments
