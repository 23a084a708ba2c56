/*
 * Returns the company's folder, creating it and its missing parents if needed.
 */
#include "store/catalog/company_folder.h"

#include "common/core/user_error.h"

#include <string>
#include <system_error>

namespace tesela::store {

std::filesystem::path ensureCompanyFolder(std::string_view alias) {
    // An alias made only of spaces counts as missing.
    if (alias.find_first_not_of(' ') == std::string_view::npos)
        throw common::UserError("Sin directorio para crear ");
    const std::filesystem::path folder{std::string(alias)};
    std::error_code error;
    // The error_code forms report failure without throwing, so the user sees only the UserError
    // raised below.
    if (std::filesystem::is_directory(folder, error))
        return folder;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
        throw common::UserError("No puede crear directorio " + folder.string());
    return folder;
}

} // namespace tesela::store
