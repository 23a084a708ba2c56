/*
 * Gives the code that reads and the code that writes the settings one shared spelling for each
 * section and key, and declares the function that locates the file. A key is found only under its
 * own section, so constants are used in pairs, section first. Changing a name, other than its
 * case, cuts the program off from values already stored under the old one.
 */
#pragma once
// empresa.Ini, the settings file of each company folder: its name and the names of its
// sections and keys. The names are the ones existing company files already hold, accents and
// blanks included; look-ups ignore case.

#include <array>
#include <filesystem>
#include <string_view>

namespace tesela::store::empresa_keys {

inline constexpr std::string_view kFileName = "empresa.Ini";

inline constexpr std::string_view kProcessSection = "Fecha Proceso Contabilidad";
inline constexpr std::string_view kProcessYear = "Año Proceso";
inline constexpr std::string_view kProcessMonth = "Mes Proceso";

inline constexpr std::string_view kStructureSection = "ESTRUCTURA PLAN DE CUENTAS";
inline constexpr std::string_view kLevels = "Niveles";
// Position i holds the key of level i + 1, the same order as the digits in AccountStructure.
inline constexpr std::array<std::string_view, 5> kLevelDigits = {"Nivel 1", "Nivel 2", "Nivel 3",
                                                                 "Nivel 4", "Nivel 5"};
// Derived from the levels and digits above, and rewritten together with them by
// saveAccountStructure.
inline constexpr std::string_view kMask = "Formato Cuenta";

inline constexpr std::string_view kBalancesSection = "BALANCES";
inline constexpr std::string_view kIncomeStatementLevel = "Nivel Estado Resultados";
inline constexpr std::string_view kNonOperatingLine = "Linea no operacional";
inline constexpr std::string_view kBeforeTaxLine = "Linea antes de impuestos";
// The first title is "TOTAL ER100", the second "TOTAL ER101".
inline constexpr std::string_view kResultTitlePrefix = "TOTAL ER"; // + (100 + line)
inline constexpr int kFirstResultTitle = 100;

inline constexpr std::string_view kClassTotalsSection = "TITULOS ESTADOS DE RESULTADOS";
// The trailing blank is part of the prefix: class 3 gives "TOTAL 3". It also keeps the prefix from
// matching "TOTALES NIVEL 2", which lives in the same section.
inline constexpr std::string_view kClassTotalPrefix = "TOTAL "; // + account class (3, 4, ...)
inline constexpr int kFirstTotalledClass = 3;
inline constexpr std::string_view kLevelTwoTotals = "TOTALES NIVEL 2";

inline constexpr std::string_view kParametersSection = "PARAMETROS";
inline constexpr std::string_view kDocumentTypes = "TIPOS DE DOCUMENTOS";
// The flag is here but the rate it goes with is in kValuesSection; saveDocumentSettings writes
// both.
inline constexpr std::string_view kIlaOnSales = "ILA VENTAS";

inline constexpr std::string_view kValuesSection = "VALORES";
inline constexpr std::string_view kVatRate = "Valor del I.V.A.";
inline constexpr std::string_view kWithholdingRate = "Retencion de Honorarios";
inline constexpr std::string_view kIlaRate = "Valor del I.L.A.";
// A voucher setting kept among the values, not in kVouchersSection; saveVoucherSettings writes to
// both sections.
inline constexpr std::string_view kProcessMonthVouchersOnly = "comprobantes x fecha";

inline constexpr std::string_view kVouchersSection = "COMPROBANTES CONTABLES";
// This key and the next describe one numbering mode between them, so they must be written
// together.
inline constexpr std::string_view kUniqueNumbering = "CORRELATIVO UNICO";
inline constexpr std::string_view kMonthlyNumbering = "CORRELATIVO MENSUAL";
inline constexpr std::string_view kLibraryBackup = "RESPALDA BIBLIOTECA";

inline constexpr std::string_view kAccountsSection = "CUENTAS CONTABLES";
inline constexpr std::string_view kVatDebitAccount = "IVA DEBITO";
inline constexpr std::string_view kVatCreditAccount = "IVA CREDITO";
inline constexpr std::string_view kProfitAndLossAccount = "UTILIDAD/PERDIDA";
inline constexpr std::string_view kFeesPayableAccount = "HONORARIOS POR PAGAR";
inline constexpr std::string_view kFeesReceivableAccount = "HONORARIOS POR COBRAR";
inline constexpr std::string_view kReceiptCustomersAccount = "BOLETAS A CLIENTES";
inline constexpr std::string_view kSalesWithoutReceiptAccount = "VENTAS SIN BOLETAS";
inline constexpr std::string_view kCustomersAccount = "CLIENTES";
inline constexpr std::string_view kSalesDetailAccount = "DETVENTAS";
inline constexpr std::string_view kSuppliersAccount = "PROVEEDORES";
inline constexpr std::string_view kFeesAccount = "HONORARIOS";
inline constexpr std::string_view kBankAccount = "BANCO";
inline constexpr std::string_view kCashAccount = "CAJA";
inline constexpr std::string_view kPurchaseTaxAccount = "IMPUESTO (Compras)";
inline constexpr std::string_view kCentralizeToBank = "CENTRALIZA A BANCO";
// Saved by saveIlaAccount alone, apart from the other accounts of this section.
inline constexpr std::string_view kIlaAccount = "CUENTA ILA";

inline constexpr std::string_view kFactorsSection = "FACTORES"; // keys: the month names

// The key names of this section are the data: each one is a receipt type with an empty value.
inline constexpr std::string_view kReceiptTypesSection = "BOLETAS DE VENTAS";
// Each key is a bank code chosen by the user and its value is the description, so there are no
// fixed key names to list.
inline constexpr std::string_view kBanksSection = "Tabla de Bancos";

inline constexpr std::string_view kReconciliationSection = "CONCILIACION BANCARIA";
inline constexpr std::string_view kReconciliationStatuses = "ESTADOS";

inline constexpr std::string_view kColoursSection = "COLOR LINEAS EERR";
// Each colour may be absent from the file, and saveIncomeStatementColours can write one without
// the other.
inline constexpr std::string_view kColourLevel0 = "Color EERR Nivel 0";
inline constexpr std::string_view kColourLevel2 = "Color EERR Nivel 2";

inline constexpr std::string_view kChequesSection = "Cheques";

} // namespace tesela::store::empresa_keys

namespace tesela::store {

// The company's settings file. Folders restored or copied from elsewhere may spell the name in
// another case ("empresa.ini", "EMPRESA.INI"); such a file is the one used, so a company never
// silently loses its settings on a case-sensitive file system.
std::filesystem::path empresaIniOf(const std::filesystem::path& companyFolder);

} // namespace tesela::store
