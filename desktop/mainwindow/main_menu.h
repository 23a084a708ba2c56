#pragma once
// The main menu of the program: every top menu, submenu and entry in screen order, with what
// each entry does. The window builds its menu bar from this table; the windows behind the
// entries are reached through MainWindowServices by the entry's command.

#include <string_view>
#include <vector>

namespace tesela::desktop {

// One per entry that does something, in menu order.
enum class MenuCommand {
    None, // submenus and the entries that do nothing
    // "Contabilidad"
    PayDocuments,
    Vouchers,
    GeneralLedger,
    Journal,
    InventoryAndBalancesBook,
    LedgerToSpreadsheet,
    CashBook,
    AnnualBooks,
    Balances,
    ComparativeBalances,
    BalancesLastYearToThis,
    IncomeStatement,
    BankReconciliation,
    ChartOfAccounts,
    // "Consultas"
    LedgerBalances,
    CostCentreMovements,
    AnnualCost,
    AccountThenAuxiliary,
    AuxiliaryThenAccount,
    AnalysisDetail,
    AnalysisSummary,
    AnalysisTotals,
    ChequesOnHand,
    ChequesToPay,
    DocumentsToCollect,
    DocumentsToPay,
    InvoicePayment,
    // "Auxiliares"
    PersonnelRegister,
    ControlRegister,
    OtherAuxiliariesRegister,
    SuppliersRegister,
    CustomersRegister,
    FeeEarnersRegister,
    FixedAssetsRegister,
    CostCentresRegister,
    ExpenseItemsRegister,
    // "&Información"
    PrintChartOfAccounts,
    PrintCostCentres,
    PrintCustomers,
    PrintSuppliers,
    PrintFeeEarners,
    PrintControl,
    PrintFixedAssets,
    PrintPersonnel,
    PrintOtherAuxiliaries,
    // "Compras"
    PurchaseInvoices,
    PurchaseBook,
    PurchaseCentralization,
    FeeReceipts,
    FeeBook,
    SupplierPayments,
    SmallBusinessPurchaseExport,
    // "Ventas"
    SalesInvoices,
    DailySales,
    SalesCentralization,
    SalesBook,
    DailySalesBook,
    SalesInvoicePayment,
    // "&Opciones"
    MonthChange,
    CompanyData,
    YearEndClosing,
    ChequePrint,
    FoliatedSheets,
    DocumentFolioControl,
    Verification,
    ExportToSpreadsheet,
    SelectOtherCompany,
    SalesAndPurchaseStatements,
    FeeStatement1879,
    BankStatementVoucher,
    AccountGrouping,
    // "&Herramientas"
    Parameters,
    Users,
    AuditLog,
    ImportFromCompany,
    VoucherRenumbering,
    PrinterDimensions,
    ChequeLayout,
    InvoiceLayout,
    ChangeAccounts,
    OldBackup,
    Backup,
    RepairTables,
    VoucherLibrary,
    TableQueries,
    TableFilters,
    // "Autores"
    Help,
    Authors,
};

enum class EntryKind {
    Submenu,  // holds the entries of the next depth that follow it
    Window,   // created on first use, kept, shown non-modally
    Modal,    // created for each use and shown modally
    Print,    // runs the window's print action without showing it
    NoAction, // present and enabled; choosing it does nothing
};

struct MenuEntry {
    std::string_view caption;
    int depth = 0; // 0: directly in the top menu; 1: inside the submenu above
    EntryKind kind = EntryKind::Window;
    MenuCommand command = MenuCommand::None;
    std::string_view opens; // the window's class; empty when none
};

struct TopMenu {
    std::string_view caption;
    std::vector<MenuEntry> entries;
};

const std::vector<TopMenu>& mainMenu();

// The entry of a command (nullptr for None).
const MenuEntry* entryOf(MenuCommand command);

} // namespace tesela::desktop
