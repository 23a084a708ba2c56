#include "users/login/password_settings.h"

#include "shell/config/ini_file.h"
#include "shell/config/parametros_ini.h"
#include "users/login/password_hash.h"

namespace tesela::users {

std::string readInitialSupervisorPassword(const shell::ParametrosIni& parametros) {
    const auto ini = shell::IniFile::load(parametros.file());
    return ini.readString(kInitialPasswordSection, kInitialPasswordKey, kDefaultInitialPassword);
}

store::PasswordHasher passwordHasher() {
    return [](std::string_view clear) {
        return hashPassword(clear);
    };
}

store::MaintenanceSettings maintenanceSettings(bool sharedUsers,
                                               std::string initialSupervisorPassword) {
    return {sharedUsers, std::move(initialSupervisorPassword), passwordHasher()};
}

} // namespace tesela::users
