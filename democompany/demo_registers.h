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

// The bank of the company's current account (the code its analysis rows name).
inline constexpr const char* kDemoBankCode = "BANCO";
inline constexpr const char* kDemoBankName = "Banco de Chile";

} // namespace tesela::demo
