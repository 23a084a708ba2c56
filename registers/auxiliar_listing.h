#pragma once
// The printed list of the auxiliaries of one type ("&Información" / "Clientes", "Personal"...):
// title the type, RUT and name of each one in name order, a new page with its heading when the
// page is full.

#include <string_view>

namespace tesela::output {
class Tlistadofacil;
}
namespace tesela::store {
class TBD;
}

namespace tesela::registers {

// The module name the audit log and the screen reference know the listing by.
inline constexpr std::string_view kAuxiliariesListingModule = "NominaDeAuxiliares";

// Prints the auxiliaries of `type` from `TabAuxiliares` (the module's dataset does not move)
// and writes "Imprime  " + type to the audit log. A type without auxiliaries raises
// " Sin Auxiliares de Tipo " + type and prints nothing. False when the user stopped it.
bool printAuxiliaries(store::TBD& bd, output::Tlistadofacil& listing, std::string_view type);

} // namespace tesela::registers
