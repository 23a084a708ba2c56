#pragma once
// Section [BASE DE DATOS] of parametros.Ini: the engine that keeps the installation's tables.
// `Motor` = SQLite (the default, one machine) or PostgreSQL (companies shared by several
// machines), with `Servidor`, `Puerto`, `Base`, `Usuario` and `SSL` (libpq's sslmode, "prefer"
// by default; "verify-full" for offices that reach the server across networks). The password
// is never kept here: libpq's password file (PGPASSFILE, mode 0600) or a prompt gives it.

#include "common/config/ini_file.h"
#include "platform/db/storage.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tesela::common {

namespace storage_keys {
inline constexpr std::string_view kSection = "BASE DE DATOS";
inline constexpr std::string_view kEngine = "Motor";
inline constexpr std::string_view kServer = "Servidor";
inline constexpr std::string_view kPort = "Puerto";
inline constexpr std::string_view kDatabase = "Base";
inline constexpr std::string_view kUser = "Usuario";
inline constexpr std::string_view kSsl = "SSL";
} // namespace storage_keys

// Nothing when the file names no engine: the engine in force stays (SQLite unless chosen
// otherwise). Raises UserError for an unknown engine, SSL mode or port.
std::optional<db::StorageSettings> readStorageSettings(const IniFile& ini,
                                                       const std::filesystem::path& dataRoot);

// Asked for the data server's password while the server wants one and its password file has
// none; nothing when the user gives up.
using ServerPasswordPrompt = std::function<std::optional<std::string>(const std::string& prompt)>;

// Until the server of the settings answers: its password asked for while it wants one. False
// when the user gives up; without a prompt a wanted password is a UserError that points at the
// password file. EngineError (Io, naming server and port) when the server cannot be reached.
bool reachServer(db::PostgresServer& server, const ServerPasswordPrompt& ask = {});

// The engine that the data root's parametros.Ini names made the one in force, its server
// reached first, before any folder is opened (nothing when the file names none). False when the
// user gave up at the password.
bool chooseStorage(const std::filesystem::path& dataRoot, const ServerPasswordPrompt& ask = {});

// Records the engine in force (never a password): the installation runs on it from the next start.
void writeStorageSettings(IniFile& ini, const db::StorageSettings& settings);

} // namespace tesela::common
