#pragma once
// The demo company's chart of accounts: a Chilean chart in four levels (1, 2, 2 and 3 digits:
// "1.01.01.001") over assets, liabilities, equity, income, costs and expenses, with the
// accounts the company's special-account parameters name.

#include "store/parameters/company_parameters.h"

#include <string>
#include <vector>

namespace tesela::demo {

struct DemoAccount {
    std::string code;
    std::string description;
    int level = 0;
    std::string equivalence;   // ACTIVO, PASIVO, PERDIDA, GANANCIA
    std::string auxiliaryType; // empty: no analysis rows
    std::string accountType;   // the documents the account collects: CLIENTES, PROVEEDORES...
    bool costCentre = false;
    bool expenseItem = false;

    bool imputable() const { return level == 4; }
};

// The codes the activity posts to.
namespace accounts {
inline constexpr const char* kCash = "1.01.01.001";
inline constexpr const char* kBank = "1.01.01.002";
inline constexpr const char* kCustomers = "1.01.03.001";
inline constexpr const char* kVatCredit = "1.01.05.001";
inline constexpr const char* kOtherTaxCredit = "1.01.05.002";
inline constexpr const char* kFeesWithheldByCustomers = "1.01.05.003";
inline constexpr const char* kMonthlyTaxPrepayment = "1.01.05.004";
inline constexpr const char* kStock = "1.01.06.001";
inline constexpr const char* kFurniture = "1.02.01.002";
inline constexpr const char* kComputers = "1.02.01.003";
inline constexpr const char* kBankLoans = "2.01.01.001";
inline constexpr const char* kSuppliers = "2.01.02.001";
inline constexpr const char* kFeesPayable = "2.01.02.002";
// The post-dated cheques given to suppliers until the bank pays them ("Cheques por Vencer").
inline constexpr const char* kPostDatedCheques = "2.01.02.003";
inline constexpr const char* kSalariesPayable = "2.01.03.001";
inline constexpr const char* kPensionFunds = "2.01.03.002";
inline constexpr const char* kHealthFunds = "2.01.03.003";
inline constexpr const char* kVatDebit = "2.01.04.001";
inline constexpr const char* kFeesWithholding = "2.01.04.002";
inline constexpr const char* kSecondCategoryTax = "2.01.04.003";
inline constexpr const char* kCapital = "3.01.01.001";
inline constexpr const char* kProfitAndLoss = "3.01.03.001";
inline constexpr const char* kSales = "4.01.01.001";
inline constexpr const char* kServices = "4.01.01.002";
inline constexpr const char* kSalesWithoutReceipt = "4.01.01.003";
inline constexpr const char* kExemptSales = "4.01.01.004";
inline constexpr const char* kInterestEarned = "4.02.01.001";
inline constexpr const char* kCostOfSales = "5.01.01.001";
inline constexpr const char* kFreight = "5.01.01.002";
inline constexpr const char* kSalaries = "6.01.01.001";
inline constexpr const char* kSocialCharges = "6.01.01.002";
inline constexpr const char* kFees = "6.01.02.001";
inline constexpr const char* kRent = "6.01.03.001";
inline constexpr const char* kElectricity = "6.01.03.002";
inline constexpr const char* kWater = "6.01.03.003";
inline constexpr const char* kTelephone = "6.01.03.004";
inline constexpr const char* kOfficeSupplies = "6.01.03.005";
inline constexpr const char* kMaintenance = "6.01.03.006";
inline constexpr const char* kFuel = "6.02.01.001";
inline constexpr const char* kAdvertising = "6.02.01.002";
inline constexpr const char* kBankCharges = "6.03.01.001";
inline constexpr const char* kInterestPaid = "6.03.01.002";
} // namespace accounts

// Digits of each level, and their count.
inline constexpr int kDemoLevels = 4;
store::AccountStructure demoAccountStructure();

// Every account in code order, parents before their children.
const std::vector<DemoAccount>& demoChart();

// The special accounts of the parameters, as the company's empresa.Ini holds them.
store::SpecialAccounts demoSpecialAccounts();

// The imputable expense accounts that ask for a cost centre and an expense item.
std::vector<std::string> demoExpenseAccounts();

} // namespace tesela::demo
