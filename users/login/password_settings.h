#pragma once
// The installation's initial supervisor password and the way passwords are stored, as the
// table catalogue needs them to seed a new user table.

#include "store/catalog/table_maintenance.h"

#include <string>
#include <string_view>

namespace tesela::common {
class ParametrosIni;
}

namespace tesela::users {

// parametros.Ini, section "VARIABLES GLOBALES", key "CLAVE INICIAL".
inline constexpr std::string_view kInitialPasswordSection = "VARIABLES GLOBALES";
inline constexpr std::string_view kInitialPasswordKey = "CLAVE INICIAL";
inline constexpr std::string_view kDefaultInitialPassword = "CANDELORIA";

// The initial supervisor password of the installation (read from the file at each call).
std::string readInitialSupervisorPassword(const common::ParametrosIni& parametros);

// The hash the catalogue stores in `Clave` of the seed row.
store::PasswordHasher passwordHasher();

// What the table catalogue needs for `Usuarios`.
store::MaintenanceSettings maintenanceSettings(bool sharedUsers,
                                               std::string initialSupervisorPassword);

} // namespace tesela::users
