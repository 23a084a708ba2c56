/*
 * Reads the initial supervisor password from the ini file, with a built-in default when the key is
 * absent, and bundles it with the hasher the table catalogue uses.
 */
#include "users/login/password_settings.h"

#include "common/config/ini_file.h"
#include "common/config/parametros_ini.h"
#include "users/login/password_hash.h"

namespace tesela::users {

std::string readInitialSupervisorPassword(const common::ParametrosIni& parametros) {
    const auto ini = common::IniFile::load(parametros.file());
    return ini.readString(kInitialPasswordSection, kInitialPasswordKey, kDefaultInitialPassword);
}

store::PasswordHasher passwordHasher() {
    // Captures nothing, so the hasher stays valid wherever it is copied.
    return [](std::string_view clear) {
        return hashPassword(clear);
    };
}

store::MaintenanceSettings maintenanceSettings(bool sharedUsers,
                                               std::string initialSupervisorPassword) {
    return {sharedUsers, std::move(initialSupervisorPassword), passwordHasher()};
}

} // namespace tesela::users
