#pragma once
// What the payment windows offer to choose from: the accounts whose documents are settled, the
// bank accounts, and the name of an auxiliary in the register of its type.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::store {
class TBD;
}

namespace tesela::payments {

struct AccountChoice {
    std::string code;
    std::string description;
    std::string tipoAuxiliar;
    bool operator==(const AccountChoice&) const = default;
};

// Imputable, enabled accounts of customers, suppliers, personnel, fee earners and others, in
// code order.
std::vector<AccountChoice> payableAccounts(store::TBD& bd);

// The register and pick-list caption of an auxiliary type: "PROVEEDORES" lists as
// "PROVEDORES", the rest by their own name.
std::string pickListCaptionOf(std::string_view tipoAuxiliar);

// True when RUTs of that type are checked and formatted (not "CONTROL" nor "ACTIVOFIJO").
bool rutCheckedFor(std::string_view tipoAuxiliar);

// The name of the auxiliary in its register (customers and suppliers by `Empresa`, fee earners
// by `Nombre`, the others in the auxiliaries register); nullopt when it is not registered.
std::optional<std::string> auxiliaryName(store::TBD& bd, std::string_view tipoAuxiliar,
                                         std::string_view rut);

} // namespace tesela::payments
