#pragma once
// The rows a table starts with when it is created.

#include "platform/db/table.h"

#include <filesystem>
#include <string_view>

namespace tesela::store {

// Folder of the demonstration company under the companies root.
inline constexpr std::string_view kSampleCompanyFolder = "emp1";
inline constexpr std::string_view kSupervisor = "SUPERVISOR";

// Adds the demonstration company to a new, open company register when its folder exists under
// the companies root; otherwise the register stays empty. Returns whether the row was added.
bool seedCompanyRegister(db::Table& empresas, const std::filesystem::path& companiesRoot);

// Adds the supervisor to a new, open user table. `storedPassword` is the password as it is
// kept (a one-way hash), never the password itself.
void seedUsers(db::Table& usuarios, std::string_view storedPassword);

} // namespace tesela::store
