/*
 * Turns the database section of the settings file into checked engine settings, puts them in force
 * and writes them back. chooseStorage drives the sequence: it loads the file, has
 * readStorageSettings check the values, waits in reachServer for a PostgreSQL server and calls
 * db::setStorage last. A refused value or a cancelled prompt therefore leaves the engine in force
 * as it was.
 */
#include "common/config/storage_settings_ini.h"

#include "common/config/case_fold.h"
#include "common/config/parametros_ini.h"
#include "common/core/user_error.h"
#include "platform/db/folder_storage.h"

#include <array>

namespace tesela::common {

using namespace storage_keys;

namespace {
// Compared exactly, so "Require" is refused, while the engine name is matched ignoring case.
constexpr std::array<std::string_view, 6> kSslModes{"disable", "allow",     "prefer",
                                                    "require", "verify-ca", "verify-full"};

// Accepts ports 1 to 65535. The limit of five characters keeps std::stoi from overflowing: "99999"
// is parsed and refused by range, "123456" by length alone.
bool digitsOnly(const std::string& text) {
    if (text.empty() || text.size() > 5)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return std::stoi(text) > 0 && std::stoi(text) < 65536;
}
} // namespace

std::optional<db::StorageSettings> readStorageSettings(const IniFile& ini,
                                                       const std::filesystem::path& dataRoot) {
    db::StorageSettings settings;
    const std::string engine = ini.readString(kSection, kEngine, "");
    if (engine.empty())
        return std::nullopt;
    // Returns before the server keys are read, so a bad port or SSL mode left in the file does not
    // stop an SQLite installation.
    if (equalsIgnoringCase(engine, "SQLite"))
        return settings;
    if (!equalsIgnoringCase(engine, "PostgreSQL"))
        raiseUserError("Motor de base de datos desconocido en parametros.Ini: " + engine +
                       " (use SQLite o PostgreSQL)");
    settings.engine = db::StorageEngine::Postgres;
    auto& server = settings.server;
    server.host = ini.readString(kSection, kServer, "");
    server.port = ini.readString(kSection, kPort, "");
    server.database = ini.readString(kSection, kDatabase, "tesela");
    server.user = ini.readString(kSection, kUser, "");
    server.sslMode = ini.readString(kSection, kSsl, "prefer");
    server.dataRoot = dataRoot;
    // An empty port is let through and stays empty in the settings; only a written one has to be a
    // number in range.
    if (!server.port.empty() && !digitsOnly(server.port))
        raiseUserError("Puerto del servidor de datos no válido en parametros.Ini: " + server.port);
    bool knownMode = false;
    for (auto mode : kSslModes)
        knownMode = knownMode || server.sslMode == mode;
    if (!knownMode)
        raiseUserError("Modo SSL no válido en parametros.Ini: " + server.sslMode +
                       " (disable, allow, prefer, require, verify-ca o verify-full)");
    if (server.database.empty())
        raiseUserError("Falta el nombre de la base de datos (Base) en parametros.Ini");
    return settings;
}

bool reachServer(db::PostgresServer& server, const ServerPasswordPrompt& ask) {
    // There is no limit on attempts: each password given is stored in the caller's settings and
    // tried on the next pass. An empty password still counts as an answer; only nullopt ends the
    // loop with false.
    while (!db::serverAnswers(server)) {
        if (!ask)
            raiseUserError("El servidor de datos pide una clave: guárdela en el archivo de "
                           "claves de libpq (PGPASSFILE, con modo 0600)");
        const auto password =
            ask("Clave del usuario " + (server.user.empty() ? std::string("actual") : server.user) +
                " en el servidor de datos " +
                (server.host.empty() ? std::string("local") : server.host));
        if (!password)
            return false;
        server.password = *password;
    }
    return true;
}

bool chooseStorage(const std::filesystem::path& dataRoot, const ServerPasswordPrompt& ask) {
    auto chosen = readStorageSettings(
        IniFile::load(dataRoot / std::string(parametros_keys::kFileName)), dataRoot);
    if (!chosen)
        return true;
    // The server is passed by reference, so a password typed at the prompt is already in the
    // settings that setStorage receives.
    if (chosen->engine == db::StorageEngine::Postgres && !reachServer(chosen->server, ask))
        return false;
    db::setStorage(*chosen);
    return true;
}

void writeStorageSettings(IniFile& ini, const db::StorageSettings& settings) {
    // Only the engine key is written for SQLite. Server keys already in the section are not
    // touched here, and readStorageSettings ignores them while the engine is SQLite.
    if (settings.engine == db::StorageEngine::Sqlite) {
        ini.writeString(kSection, kEngine, "SQLite");
        return;
    }
    const auto& server = settings.server;
    ini.writeString(kSection, kEngine, "PostgreSQL");
    ini.writeString(kSection, kServer, server.host);
    ini.writeString(kSection, kPort, server.port);
    ini.writeString(kSection, kDatabase, server.database);
    ini.writeString(kSection, kUser, server.user);
    ini.writeString(kSection, kSsl, server.sslMode);
}

} // namespace tesela::common
