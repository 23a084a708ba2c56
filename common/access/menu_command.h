#pragma once
// The names of the main menu's entries and menus, as values: the menu table places them, the
// rules of each user type disable them, and each windows library wires the entries of its
// windows by them. Captions stay with the menu table.

namespace tesela::common {

// One per entry of the main menu that the program names, in menu order.
enum class MenuCommand {
    None, // submenus and the entries that do nothing and are never gated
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
    SelectOtherUser, // present and enabled, does nothing; gated all the same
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
    ImportOldInstallation,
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

// One per top menu and submenu, in menu order.
enum class MenuGroup {
    None,            // an entry, not a menu
    Accounting,      // "Contabilidad"
    Books,           // "Libros"
    BalanceSheets,   // "Balances"
    Queries,         // "Consultas"
    AccountBalances, // "Saldos"
    Analysis,        // "Análisis"
    Maturities,      // "Vencimientos"
    Auxiliaries,     // "Auxiliares"
    Information,     // "&Información"
    Purchases,       // "Compras"
    Sales,           // "Ventas"
    Options,         // "&Opciones"
    Tools,           // "&Herramientas"
    Authors,         // "Autores"
};

} // namespace tesela::common
