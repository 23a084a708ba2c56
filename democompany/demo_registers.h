#pragma once
// The people and places of the demo company: customers, suppliers, fee earners, cost centres
// and expense items, with valid RUTs in their stored form.

#include <string>
#include <vector>

namespace tesela::demo {

struct DemoParty {
    std::string rut; // "76.123.456-7"
    std::string name;
    std::string activity; // giro
    std::string commune;
};

struct DemoCode {
    std::string code;
    std::string description;
};

// A fixed asset of the opening: bought on the company's first day, in its chart account.
struct DemoFixedAsset {
    std::string code;
    std::string description;
    std::string cuenta;
    double value = 0;
    int usefulLifeMonths = 0;
};

// The stored 12-character RUT of a number ("  .  1.234-3" style for short ones).
std::string demoRut(int number);

inline constexpr const char* kDemoCompanyName = "Comercial Demostración Ltda.";
inline constexpr const char* kDemoCompanyShortName = "DEMOSTRACION";
std::string demoCompanyRut();

const std::vector<DemoParty>& demoCustomers();
const std::vector<DemoParty>& demoSuppliers();
const std::vector<DemoParty>& demoFeeEarners();
const std::vector<DemoCode>& demoCostCentres();
const std::vector<DemoCode>& demoExpenseItems();
// The auxiliaries of the other types, so that each register and listing has its rows: the
// staff (PERSONAL, by RUT), guarantees and deposits followed by code (CONTROL), the partners
// (OTROS, by RUT) and the fixed assets (ACTIVOFIJO, by code).
const std::vector<DemoParty>& demoEmployees();
const std::vector<DemoCode>& demoControls();
const std::vector<DemoParty>& demoPartners();
const std::vector<DemoFixedAsset>& demoFixedAssets();

// The bank of the company's current account (the code its analysis rows name).
inline constexpr const char* kDemoBankCode = "BANCO";
inline constexpr const char* kDemoBankName = "Banco de Chile";

} // namespace tesela::demo
