#pragma once
// The folders all data lives under: the data root (command-line parameter 1, else the
// program's own folder), which holds parametros.Ini and the transaction folders, and the
// companies root read from parametros.Ini. Folders are absolute and carry no trailing
// separator.

#include <filesystem>
#include <optional>
#include <string_view>

namespace tesela::common {

// Lexically normal form without a trailing separator (the root itself keeps its own).
std::filesystem::path normalizedFolder(const std::filesystem::path& folder);

// Parameter 1 when given and not empty (a relative one is taken from the current folder);
// otherwise the program's folder.
std::filesystem::path dataRootFrom(std::optional<std::string_view> parameter1,
                                   const std::filesystem::path& programFolder);

// data root + "transacciones": the working voucher tables before any login.
std::filesystem::path transactionFolderOf(const std::filesystem::path& dataRoot);

// data root + "transacciones" + user name: the logged-in user's own working tables. A user
// name that is not a plain folder name ("", ".", "..", or holding a path separator) raises
// UserError, so no name can point the folder anywhere else.
std::filesystem::path userTransactionFolderOf(const std::filesystem::path& dataRoot,
                                              std::string_view userName);

// Creates the folder when it does not exist; only the last level is created, so a mistyped data
// root is refused instead of being made anew. Failure raises UserError
// "No puede crear directorio " + folder.
void ensureFolderExists(const std::filesystem::path& folder);

} // namespace tesela::common
