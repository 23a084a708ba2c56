// "migra": the installation's tables onto the other engine. Only the SUPERVISOR, alone on the
// installation, moves it; the audit entry is written before the copy, so it goes along.
#include "cli/cli_commands.h"
#include "cli/cli_failure.h"
#include "cli/command_gate.h"
#include "cli/headless_company.h"
#include "common/access/current_user.h"
#include "common/config/ini_file.h"
#include "common/config/parametros_ini.h"
#include "common/config/program_state.h"
#include "common/config/storage_settings_ini.h"
#include "common/core/user_error.h"
#include "maintenance/storage_migration.h"
#include "platform/db/storage.h"
#include "store/audit/audit_log.h"

#include <ostream>

namespace tesela::cli {

namespace {

// The server named by the options, else by parametros.Ini's own section.
db::StorageSettings serverTarget(const Options& options, const common::IniFile& ini,
                                 const std::filesystem::path& dataRoot) {
    // Works on a copy, so the options laid over the file's values do not change the caller's
    // IniFile; they reach it just through the returned settings.
    common::IniFile named = ini;
    named.writeString(common::storage_keys::kSection, common::storage_keys::kEngine, "PostgreSQL");
    // An option left empty keeps the file's value: with just options.port given, server, database,
    // user and SSL mode still come from parametros.Ini.
    auto set = [&](std::string_view key, const std::string& value) {
        if (!value.empty())
            named.writeString(common::storage_keys::kSection, key, value);
    };
    set(common::storage_keys::kServer, options.server);
    set(common::storage_keys::kPort, options.port);
    set(common::storage_keys::kDatabase, options.database);
    set(common::storage_keys::kUser, options.serverUser);
    set(common::storage_keys::kSsl, options.sslMode);
    auto settings = common::readStorageSettings(named, dataRoot);
    // Runs before the caller writes its audit entry or copies a table, so a UserError raised here
    // ends the command with neither done.
    common::reachServer(settings->server);
    return *settings;
}

std::string engineName(const db::StorageSettings& settings) {
    return settings.engine == db::StorageEngine::Postgres ? "PostgreSQL" : "SQLite";
}

} // namespace

// The order matters: login, user type and sole use are settled first, then the target, the audit
// entry and the copy, and parametros.Ini is switched last.
void migrateInstallation(const Options& options, std::istream& in, std::ostream& out) {
    HeadlessCompany company(options.dataRoot);
    company.open(options.company, credentialsOf(options, in), false);
    if (company.user().userType() != common::UserType::Supervisor)
        failData("Migra: solo el SUPERVISOR");
    requireAlone(company.session());
    const std::filesystem::path dataRoot = company.state().dataRoot;
    const std::filesystem::path iniFile =
        dataRoot / std::string(common::parametros_keys::kFileName);
    // A missing file loads as an empty INI, so the target server may come from the options alone.
    common::IniFile ini = common::IniFile::load(iniFile);

    maintenance::StorageMigrationRequest request;
    request.dataRoot = dataRoot;
    request.companiesRoot = company.state().companiesRoot;
    request.from = db::storage();
    request.replace = options.confirmed;
    try {
        if (options.targetEngine == "sqlite" || options.targetEngine == "SQLite")
            request.to = db::StorageSettings{};
        else
            request.to = serverTarget(options, ini, dataRoot);
        request.from.server.dataRoot = dataRoot;
        company.audit().grababitacora("Migra instalación a " + engineName(request.to));
        // Flushed at each folder, so a script reading the output through a pipe sees the progress
        // while the copy is still running.
        request.progress = [&out](const std::filesystem::path& folder) {
            out << "Copiando " << folder.string() << '\n' << std::flush;
        };
        const auto moved = maintenance::migrateStorage(request);
        // Totals over the folders: two folders with 3 and 2 tables report 2 carpetas and 5 tablas.
        std::int64_t rows = 0;
        std::size_t tables = 0;
        for (const auto& folder : moved)
            for (const auto& table : folder.tables) {
                rows += table.rows;
                ++tables;
            }
        // Reached only when migrateStorage returns without throwing, so after a failed copy the
        // file still names the engine it named before. The save is atomic, so a failed save leaves
        // the old file too.
        common::writeStorageSettings(ini, request.to);
        ini.save(iniFile);
        out << "Instalación copiada a " << engineName(request.to) << ": " << moved.size()
            << " carpetas, " << tables << " tablas, " << rows
            << " registros, cada tabla verificada.\n"
            << "parametros.Ini indica ahora " << engineName(request.to) << "; los datos en "
            << engineName(request.from) << " quedan como estaban.\n";
    } catch (const common::UserError& error) {
        failData(error.what());
    }
}

} // namespace tesela::cli
