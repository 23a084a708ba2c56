#pragma once
// The settings of the selected company, as empresa.Ini holds them: one object, loaded at every
// company selection and read by every window that needs a setting. Each group below is what
// one save button of the Parameters window writes; texts the user typed (rates, factors, digit
// counts) are kept as typed, and the rates are also held as numbers.

#include "store/parameters/account_structure.h"
#include "store/parameters/bank_list.h"
#include "store/parameters/cheque_layout.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tesela::store {

inline constexpr double kDefaultVatRate = 19.0;
inline constexpr double kDefaultWithholdingRate = 10.75;
inline constexpr double kDefaultIlaRate = 20.5;

// Document types and the alcoholic-beverage tax (I.L.A.) of sales.
struct DocumentSettings {
    std::vector<std::string> documentTypes{"FACTURA", "NDEBITO", "NCREDITO",
                                           "CHEQUE",  "LETRA",   "FAR"};
    bool ilaOnSales = false;
    std::string ilaRateText = "20,5";

    bool operator==(const DocumentSettings&) const = default;
};

// The accounts automatic postings use (codes as displayed, with their dots).
struct SpecialAccounts {
    std::string vatDebit;            // IVA DEBITO
    std::string vatCredit;           // IVA CREDITO
    std::string profitAndLoss;       // UTILIDAD/PERDIDA
    std::string feesPayable;         // HONORARIOS POR PAGAR: withholding on fees received
    std::string feesReceivable;      // HONORARIOS POR COBRAR: withholding on own fee receipts
    std::string receiptCustomers;    // BOLETAS A CLIENTES
    std::string salesWithoutReceipt; // VENTAS SIN BOLETAS
    std::string customers;           // CLIENTES
    std::string salesDetail;         // DETVENTAS
    std::string suppliers;           // PROVEEDORES
    std::string fees;                // HONORARIOS
    std::string bank;                // BANCO
    std::string cash;                // CAJA
    std::string purchaseTax;         // IMPUESTO (Compras)
    bool centralizeToBank = false;   // CENTRALIZA A BANCO

    bool operator==(const SpecialAccounts&) const = default;
};

// Titles of the cumulative totals of the grouped income statement: line i is printed when the
// statement reaches account class i + 3.
struct ClassTotalTitles {
    std::vector<std::string> titles{"3 + 4", "4 + 5", "5 + 6"}; // before any company is loaded
    bool levelTwoTotals = false;

    // The title of an account class (3, 4, ...); empty when the list has no line for it.
    std::string titleOfClass(int accountClass) const;

    bool operator==(const ClassTotalTitles&) const = default;
};

// How the next voucher number is proposed (the rule itself belongs to voucher entry).
enum class VoucherNumbering {
    PerTypeAndYear, // neither box ticked
    UniqueForYear,  // "Correlativo único anual"
    MonthlyPerType, // "Correlativo mensual por tipo "
};

struct VoucherSettings {
    std::string vatRateText = "19";
    std::string withholdingRateText = "10,75"; // on load a company's default is the legal rate
    bool processMonthOnly = false;             // "Solo muestra comprobantes del mes de proceso"
    VoucherNumbering numbering = VoucherNumbering::PerTypeAndYear;
    bool libraryBackup = true; // "Respalda Comprobantes en Biblioteca"

    bool operator==(const VoucherSettings&) const = default;
};

// The income statement: the level it is calculated at and the titles of its total lines.
struct IncomeStatementSettings {
    int level = 0; // default on load: the level count - 1
    std::string nonOperatingLine;
    std::string beforeTaxLine;
    std::vector<std::string> resultTitles{"Margen de explotación", "Gastos de explotación",
                                          "Gastos no operacional"};

    bool operator==(const IncomeStatementSettings&) const = default;
};

// Line colours of the income-statement grid (red in the lowest byte); each reader has its own
// colour for a missing key.
struct IncomeStatementColours {
    std::optional<int> level0;
    std::optional<int> level2;

    bool operator==(const IncomeStatementColours&) const = default;
};

// Monthly adjustment factors, January first, as typed; empty when not given.
using MonthlyFactors = std::array<std::string, 12>;

struct CompanyParameters {
    int processYear = 0;  // loaded into the program's process month and year
    int processMonth = 0; // (1..12)
    AccountStructure structure;
    DocumentSettings documents;
    SpecialAccounts accounts;
    std::string ilaAccount; // CUENTA ILA, kept by the sales-receipt import
    ClassTotalTitles classTotals;
    std::vector<std::string> receiptTypes{"BOLETA", "BOLEXENTA"};
    BankList banks = BankList::fallback();
    VoucherSettings vouchers;
    MonthlyFactors factors;
    IncomeStatementSettings incomeStatement;
    std::string reconciliationStatuses = "PAGADO";
    IncomeStatementColours colours;
    ChequeLayout cheques;

    // The rates as numbers; a rate text that is not a number leaves them as they were.
    double vatRate = kDefaultVatRate;
    double withholdingRate = kDefaultWithholdingRate;
    double ilaRate = kDefaultIlaRate;

    int accountLevels() const { return structure.levels; }
    const std::string& accountMask() const { return structure.mask; }
    // The account mask as the input mask of a code edit: "0.00.000;1;_".
    std::string accountInputMask() const { return structure.mask + ";1;_"; }
    bool uniqueNumbering() const { return vouchers.numbering == VoucherNumbering::UniqueForYear; }
    bool monthlyNumbering() const { return vouchers.numbering == VoucherNumbering::MonthlyPerType; }
    bool libraryBackup() const { return vouchers.libraryBackup; }
    // The factor of a month (1..12) as a number; nullopt when empty or not a number.
    std::optional<double> factorOf(int month) const;

    bool operator==(const CompanyParameters&) const = default;
};

} // namespace tesela::store
