#pragma once
// The main-menu entries of the ledgers' windows, the one call the program makes for this
// library: "Cambio de Mes" and "Saldos Cuentas Mayor" (the two pages of one "Totales" window),
// "Libro Mayor", "Libro Diario / Comprobantes", "Balances" and "Libro Mayor a Excel". Each
// window is made on the first use of its entry, kept while open and released when it closes.

#include "forms/menu_context.h"

namespace tesela::forms {
class MenuActions;
}

namespace tesela::ledgers {

void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context);

// "Libro Inventarios y Balances", "Movimientos por Centros de Costos" and "Costo Anual"
// (inventory_cost_menu_actions.cpp).
void installInventoryAndCostMenuActions(forms::MenuActions& actions,
                                        const forms::MenuContext& context);
// "Detalle de Análisis", "Resumen de Análisis", "Total de Análisis" and "Pago Proveedores"
// (analysis_menu_actions.cpp).
void installAnalysisSummaryMenuActions(forms::MenuActions& actions,
                                       const forms::MenuContext& context);
// "Libro de Caja", "Imprime Hojas Foliadas" and "Control Folios de Documentos"
// (cash_folio_menu_actions.cpp).
void installCashBookAndFolioMenuActions(forms::MenuActions& actions,
                                        const forms::MenuContext& context);

} // namespace tesela::ledgers
