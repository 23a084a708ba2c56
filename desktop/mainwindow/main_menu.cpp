/*
 * Describes the main menu as data and looks entries up in it; no window is opened here.
 * buildMenu() writes out the top menus with their entries, mainMenu() keeps the one copy for the
 * run, and entryOf() searches that copy by command. The entries of a top menu form a flat list,
 * not a tree: a submenu heading at depth 0 is followed by its entries at depth 1, and the next
 * entry at depth 0 ends it. Order in the list is therefore part of the meaning.
 */
#include "desktop/mainwindow/main_menu.h"

namespace tesela::desktop {

namespace {

using C = MenuCommand;
using G = MenuGroup;
using K = EntryKind;

// A heading has no command and opens nothing; its group is what identifies it. It does not hold
// its entries: those are the depth 1 rows written straight after it, so moving a heading means
// moving them too.
MenuEntry submenu(std::string_view caption, G group) {
    return {caption, 0, K::Submenu, C::None, {}, group};
}
// Depth comes last here, though second in MenuEntry, so that entries outside a submenu can leave
// it out. Inside a submenu the 1 must be given, or the entry would end the submenu early. The
// texts are passed as views and the menu lives for the whole run, so they should be string
// literals and not temporary strings.
MenuEntry window(std::string_view caption, C command, std::string_view opens, int depth = 0) {
    return {caption, depth, K::Window, command, opens};
}
// Differs from window() in the kind alone. The kind belongs to the entry and has to be chosen for
// each row, since the window's name does not imply it.
MenuEntry modal(std::string_view caption, C command, std::string_view opens, int depth = 0) {
    return {caption, depth, K::Modal, command, opens};
}
// Takes no depth and places the entry at 0. The one print entry inside a submenu, "Libro
// Inventarios y Balances", is for that reason written out as a braced MenuEntry with depth 1.
MenuEntry print(std::string_view caption, C command, std::string_view opens) {
    return {caption, 0, K::Print, command, opens};
}
// Opens no window, but may still carry a command: "Selecciona otro Usuario" has SelectOtherUser
// and can be found by entryOf(), while "&Salir del Sistema" and "Gráficos" keep None and cannot.
MenuEntry nothing(std::string_view caption, C command = C::None) {
    return {caption, 0, K::NoAction, command, {}};
}

// The command is the key of an entry and should appear once in the table. Window names repeat:
// "Tformcreabase" serves both the spreadsheet export and the table repair, and "Tformauxiliares"
// serves seven listings. Captions repeat too, as "Balances" is a heading and also the first entry
// under it, and some carry an "&", so "&Plan de Cuentas" and "Plan de Cuentas" are different
// texts. An entry of kind Window may have no window name, as "Ayuda" does, so readers of that
// field must accept empty text.
std::vector<TopMenu> buildMenu() {
    return {
        {"Contabilidad",
         G::Accounting,
         {
             window("Pago Documentos", C::PayDocuments, "Tformpideanalisisapagar"),
             modal("Comprobantes Contables", C::Vouchers, "Tformcontable"),
             submenu("Libros", G::Books),
             window("Libro Mayor", C::GeneralLedger, "TformLibroMayor", 1),
             window("Libro Diario / Comprobantes", C::Journal, "Tformlibrodiario", 1),
             {"Libro Inventarios y Balances", 1, K::Print, C::InventoryAndBalancesBook,
              "Tformlibroinventario"},
             window("Libro Mayor a Excel", C::LedgerToSpreadsheet, "Tformaexcel", 1),
             window("Libro de Caja", C::CashBook, "Tformlibrocaja", 1),
             window("Lirbos Anuales", C::AnnualBooks, "Tformlibrosanual", 1),
             submenu("Balances", G::BalanceSheets),
             window("Balances", C::Balances, "Tformbalances", 1),
             window("Balances Comparativos", C::ComparativeBalances, "Tformbalancecomparativo", 1),
             window("Balances mes año pasado a actual", C::BalancesLastYearToThis,
                    "Tformbalancerangomes", 1),
             window("Balance Estado Resultado Parametrizado", C::IncomeStatement,
                    "Tformestadoresultado", 1),
             window("Conciliación Bancaria", C::BankReconciliation, "Tformconciliacheques"),
             window("&Plan de Cuentas", C::ChartOfAccounts, "Tformcuentas"),
             nothing("&Salir del Sistema"),
         }},
        {"Consultas",
         G::Queries,
         {
             submenu("Saldos", G::AccountBalances),
             window("Saldos Cuentas Mayor", C::LedgerBalances, "Tformmayor", 1),
             window("Movimientos por Centros de Costos", C::CostCentreMovements, "Tformcentrocosto",
                    1),
             window("Costo Anual", C::AnnualCost, "Tformcostoanual", 1),
             submenu("Análisis", G::Analysis),
             window("Cuenta - Auxiliar", C::AccountThenAuxiliary, "Tformdocumentos", 1),
             window("Auxiliar - Cuenta", C::AuxiliaryThenAccount, "Tformdocumentos", 1),
             window("Detalle de Análisis", C::AnalysisDetail, "Tformdetalleanalisis", 1),
             window("Resumen de Análisis", C::AnalysisSummary, "Tformresumenanalisis", 1),
             window("Total de Análisis", C::AnalysisTotals, "Tformtotalanalisis", 1),
             submenu("Vencimientos", G::Maturities),
             window("Cheques en cartera", C::ChequesOnHand, "Tformchequesxcobrar", 1),
             window("Cheques por pagar", C::ChequesToPay, "Tformchequesxvencer", 1),
             window("Documentos por cobrar", C::DocumentsToCollect, "Tformdocxcobrar", 1),
             window("Documentos por pagar", C::DocumentsToPay, "Tformdocxpagar", 1),
             window("Pago Factura", C::InvoicePayment, "Tformporcobrar"),
         }},
        {"Auxiliares",
         G::Auxiliaries,
         {
             window("Personal", C::PersonnelRegister, "Tformnomauxiliares"),
             window("Control", C::ControlRegister, "Tformnomauxiliares"),
             window("Otros", C::OtherAuxiliariesRegister, "Tformnomauxiliares"),
             window("Proveedores", C::SuppliersRegister, "Tformproveedores"),
             window("Clientes", C::CustomersRegister, "Tformclientes"),
             window("Honorarios", C::FeeEarnersRegister, "Tformhonorarios"),
             window("Activo Fijo", C::FixedAssetsRegister, "Tformactivofijo"),
             window("&Centros de Costos", C::CostCentresRegister, "Tformccostos"),
             window("Item de Gastos", C::ExpenseItemsRegister, "Tformitemgastos"),
         }},
        {"&Información",
         G::Information,
         {
             print("Plan de Cuentas", C::PrintChartOfAccounts, "Tformcuentas"),
             print("Centros de Costos", C::PrintCostCentres, "Tformccostos"),
             print("Clientes", C::PrintCustomers, "Tformauxiliares"),
             print("Proveedores", C::PrintSuppliers, "Tformauxiliares"),
             print("Honorarios", C::PrintFeeEarners, "Tformauxiliares"),
             print("Control", C::PrintControl, "Tformauxiliares"),
             print("Activo Fijo", C::PrintFixedAssets, "Tformauxiliares"),
             print("Personal", C::PrintPersonnel, "Tformauxiliares"),
             print("Otros Auxiliares", C::PrintOtherAuxiliaries, "Tformauxiliares"),
         }},
        {"Compras",
         G::Purchases,
         {
             window("Facturas Compras", C::PurchaseInvoices, "Tformcompras"),
             print("Libro de Compras", C::PurchaseBook, "Tformcompras"),
             window("Centralización de Facturas de Compras", C::PurchaseCentralization,
                    "Tformcentralizacompras"),
             window("Boletas de Honorarios Recibidas", C::FeeReceipts, "Tformbolhonorarios"),
             print("Libro de Honorarios", C::FeeBook, "Tformbolhonorarios"),
             window("Pago Proveedores", C::SupplierPayments, "Tformdetalleanalisis"),
             window("Exportar Libro de Compra a MiPyme", C::SmallBusinessPurchaseExport,
                    "Tformcomprasmipyme"),
         }},
        {"Ventas",
         G::Sales,
         {
             window("Facturas Ventas", C::SalesInvoices, "Tformventas"),
             window("Ventas Diarias", C::DailySales, "Tformbolventas"),
             window("Centralización Facturas de Ventas", C::SalesCentralization,
                    "TFormcentralizaventas"),
             print("Libro de Ventas", C::SalesBook, "Tformventas"),
             print("Libro de Ventas Diarias", C::DailySalesBook, "Tformbolventas"),
             window("Pago facturas", C::SalesInvoicePayment, "Tformpagofactura"),
         }},
        {"&Opciones",
         G::Options,
         {
             window("Cambio de Mes", C::MonthChange, "Tformmayor"),
             window("Datos de la Empresa", C::CompanyData, "Tformempresas"),
             window("Cierre Anual", C::YearEndClosing, "Tformcierre"),
             nothing("Selecciona otro Usuario", C::SelectOtherUser),
             window("Imprime un Cheque", C::ChequePrint, "Tformuncheque"),
             window("Imprime Hojas Foliadas", C::FoliatedSheets, "Tformfolios"),
             window("Control Folios de Documentos", C::DocumentFolioControl, "Tformverfolios"),
             window("Verifica la Información", C::Verification, "Tformverif"),
             modal("Exporta Información a Planilla Excel", C::ExportToSpreadsheet, "Tformcreabase"),
             modal("Selecciona otra Empresa", C::SelectOtherCompany, "Tformselempresa"),
             window("Declaraciones Juradas Compras y Ventas", C::SalesAndPurchaseStatements,
                    "Tformlibrosasii"),
             window("Declaraciones Juradas 1879", C::FeeStatement1879,
                    "Tformdeclaracionhonorarios"),
             window("Lee Cartola Banco / Genera Comprobante", C::BankStatementVoucher,
                    "Tformleecartolas"),
             window("Agrupación de Cuentas ", C::AccountGrouping, "Tformparamctasagrupadas"),
         }},
        {"&Herramientas",
         G::Tools,
         {
             window("Parámetros", C::Parameters, "TFormparametros"),
             window("Usuarios", C::Users, "Tformusuarios"),
             window("Bitácora", C::AuditLog, "Tformbitacora"),
             window("Importa Información desde otra empresa", C::ImportFromCompany,
                    "Tformimportar"),
             modal("Importa instalación anterior", C::ImportOldInstallation,
                   "Tformimportaantiguo"),
             modal("Renumeración de Comprobantes", C::VoucherRenumbering, "Tformcambiafolios"),
             window("Define dimensiones en impresora", C::PrinterDimensions, "Tformglobal"),
             window("Define cheques en impresora", C::ChequeLayout, "Tformdefcheques"),
             window("Define Facturas en impresora", C::InvoiceLayout, "Tformdeffacturas"),
             window("Cambia Cuentas Contables", C::ChangeAccounts, "Tformcambiacuenta"),
             window("Respalda a Disquette (Antiguo)", C::OldBackup, "Tformemail"),
             window("Respalda Informacion ", C::Backup, "Tformrespalda"),
             modal("Reconstruye Tablas Dañadas", C::RepairTables, "Tformcreabase"),
             window("Biblioteca de Comprobantes", C::VoucherLibrary, "Tformbiblioteca"),
             window("Consultas tablas", C::TableQueries, "Tformmuestratabla"),
             nothing("Gráficos"),
             window("Filtros", C::TableFilters, "Tformfiltrostabla"),
         }},
        {"Autores",
         G::Authors,
         {
             window("Ayuda", C::Help, {}),
             modal("Autores", C::Authors, "Tformlogo"),
         }},
    };
}

} // namespace

// Built on the first call and never changed afterwards. The pointers entryOf() returns lead into
// this vector, so they stay valid for the rest of the run; a menu that was rebuilt or edited would
// leave them dangling.
const std::vector<TopMenu>& mainMenu() {
    static const std::vector<TopMenu> menu = buildMenu();
    return menu;
}

// Searches the top menus in order and returns the first entry with the command, so a command
// listed twice would always give the earlier one. SalesBook, for example, is found under "Ventas"
// after the five menus before it have been passed over.
const MenuEntry* entryOf(MenuCommand command) {
    // None is shared by the headings and the entries without a command. Without this test, asking
    // for None would return the first of them, the "Libros" heading.
    if (command == MenuCommand::None)
        return nullptr;
    // Both loops must go by reference: the address returned has to be that of the stored entry,
    // not of a copy that ends with the loop.
    for (const auto& top : mainMenu())
        for (const auto& entry : top.entries)
            if (entry.command == command)
                return &entry;
    // A command that has no place in the menu ends here, so callers must test the pointer before
    // using it.
    return nullptr;
}

} // namespace tesela::desktop
