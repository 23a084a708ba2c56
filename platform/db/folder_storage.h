#pragma once
// A folder's storage as a whole: the SQLite file in the folder, or the folder's schema on the
// server. For the tools that ask whether a folder holds tables without creating them, and that
// take away what a failed operation made.

#include "platform/db/storage.h"

#include <filesystem>

namespace tesela::db {

// Connects to the server of the settings and leaves at once: EngineError (Io) naming the host
// and port when it cannot be reached. Returns false when the server asks for a password that
// neither the settings nor libpq's password file give.
bool serverAnswers(const PostgresServer& server);

// Asking creates nothing. Without settings, on the engine chosen at start-up.
bool folderHasStorage(const std::filesystem::path& folder);
bool folderHasStorage(const std::filesystem::path& folder, const StorageSettings& settings);
// Removes every stored table of the folder; the folder itself stays.
void dropFolderStorage(const std::filesystem::path& folder);
void dropFolderStorage(const std::filesystem::path& folder, const StorageSettings& settings);

} // namespace tesela::db
