#pragma once
// The company's folder, made when missing before its tables are created.

#include <filesystem>
#include <string_view>

namespace tesela::store {

// The folder named by the company's `Alias`, created when it does not exist. Raises the
// user errors "Sin directorio para crear " (no alias) and "No puede crear directorio " + folder.
std::filesystem::path ensureCompanyFolder(std::string_view alias);

} // namespace tesela::store
