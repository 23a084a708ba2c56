/*
 * Turns an alias text into a path and decides whether that folder may belong to a company.
 * registeredCompanyFolder only builds the path; typedCompanyFolder starts from it and compares the
 * link-resolved forms of the folder and the two roots. The resolved form serves the checks alone:
 * the caller gets the unresolved path back.
 */
#include "store/selection/company_folder.h"

#include "common/config/folder_rules.h"
#include "common/core/user_error.h"
#include "platform/text/trim.h"
#include "platform/text/utf8.h"

#include <string>
#include <system_error>

namespace tesela::store {

namespace fs = std::filesystem;

namespace {

// With every link of the part that exists resolved; empty when it cannot be worked out.
fs::path resolved(const fs::path& folder) {
    std::error_code error;
    fs::path path = fs::weakly_canonical(folder, error);
    return error ? fs::path() : common::normalizedFolder(path);
}

// Strictly below `root`: the root itself is not inside.
bool inside(const fs::path& folder, const fs::path& root) {
    if (folder.empty() || root.empty())
        return false;
    // Below root /data, /data/a gives "a" and is inside, while /data gives "." and /data2 gives
    // "../data2". Whole path components are compared, so a shared beginning of the name is not
    // enough.
    const fs::path relative = folder.lexically_relative(root);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

std::string quoted(const fs::path& folder) {
    return "\"" + folder.string() + "\"";
}

} // namespace

fs::path registeredCompanyFolder(const fs::path& companiesRoot, std::string_view alias) {
    const fs::path folder{std::string(text::trimmed(alias))};
    if (folder.empty() || folder.is_absolute())
        return folder.empty() ? folder : common::normalizedFolder(folder);
    return common::normalizedFolder(companiesRoot / folder);
}

fs::path typedCompanyFolder(const DataFolders& folders, std::string_view typed) {
    const fs::path folder = registeredCompanyFolder(folders.companiesRoot, typed);
    if (folder.empty())
        common::raiseUserError("Indique la carpeta de la empresa");
    const fs::path real = resolved(folder);
    // A root that cannot be resolved comes back empty, and inside() is false for an empty root, so
    // such a root admits no folder.
    const fs::path dataRoot = resolved(folders.dataRoot);
    const fs::path companiesRoot = resolved(folders.companiesRoot);
    if (real.empty())
        common::raiseUserError("La carpeta de la empresa " + quoted(folder) + " no es válida");
    if (real == dataRoot || real == companiesRoot)
        common::raiseUserError(
            "La carpeta de la empresa no puede ser la carpeta de datos ni la de empresas: " +
            quoted(folder));
    if (!inside(real, dataRoot) && !inside(real, companiesRoot))
        common::raiseUserError("La carpeta de la empresa " + quoted(folder) +
                               " queda fuera de la carpeta de datos " + quoted(folders.dataRoot));
    return folder;
}

void requireFolderFits(const fs::path& folder, int width) {
    // Counted in characters, not bytes: an "ñ" takes two bytes in UTF-8 but counts once. A width
    // of 0 or less switches the check off.
    const auto characters = text::characterCount(folder.string());
    if (width > 0 && characters > static_cast<std::size_t>(width))
        common::raiseUserError("La carpeta de la empresa " + quoted(folder) + " tiene " +
                               std::to_string(characters) + " caracteres y Alias admite " +
                               std::to_string(width));
}

} // namespace tesela::store
