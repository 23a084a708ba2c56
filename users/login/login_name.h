#pragma once
// A login name also names the user's folder of working tables, so it must be a plain folder
// name on every system the program runs on: letters, digits, "_", "-" and ".", at most ten
// characters (the width of `Usuario`), never "." or ".." alone and never a device name.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tesela::users {

inline constexpr std::size_t kLoginNameWidth = 10;

// Why a name is refused, as the message to show; nothing when it is fine.
std::optional<std::string> loginNameProblem(std::string_view name);
bool isValidLoginName(std::string_view name);
// UserError with the message above.
void requireValidLoginName(std::string_view name);

// transaction folder / name, after checking the name and that the folder, with every link
// resolved, is a direct child of the transaction folder. UserError otherwise.
std::filesystem::path userFolderOf(const std::filesystem::path& transactionRoot,
                                   std::string_view name);

} // namespace tesela::users
