#pragma once
// "Cambia Cuentas Contables": the voucher lines and analysis rows of the process year move from
// one account to another. Both accounts must take lines (imputable), the new one must be
// enabled and another account, and both must keep the same auxiliaries (`Auxiliar` and
// `TipoAuxiliar`), or the analysis rows would hang under an account that does not read them.
// Lines and analysis rows change together with the audit entry in one transaction. The
// chart's month columns are left to the recomputation of the year; other years are not touched.

#include "common/access/current_user.h"

#include <cstdint>
#include <string_view>

namespace tesela::store {
class TBD;
}

namespace tesela::registers {

inline constexpr const char* kReassignQuestion = "Seguro que desea Cambiar Cuentas ?";

struct ReassignOutcome {
    std::int64_t lines = 0;
    std::int64_t analysisRows = 0;
};

// "Cuenta a cambiar" and "Se llamará" take only imputable accounts: "Debe ser cuenta Imputable ".
void checkReassignableAccount(store::TBD& bd, std::string_view code);

// The checks of "&Cambiar", in order, as UserError: the account to replace is in the chart
// ("Debe ingresar Cuenta Origen "), so is the new one ("Debe ingresar Cuenta nueva "), both are
// imputable, they differ, the new one is enabled, their auxiliaries agree.
void checkReassignment(store::TBD& bd, std::string_view oldCode, std::string_view newCode);

// Checks again (and the modify right), then changes; engine failures change nothing and
// propagate.
ReassignOutcome reassignAccount(store::TBD& bd, const common::CurrentUser& user,
                                std::string_view oldCode, std::string_view newCode);

} // namespace tesela::registers
