/*
 * Turns the start parameter into the data root and derives the transaction folders below it by
 * joining paths; only ensureFolderExists creates anything on disk.
 */
#include "common/config/folder_rules.h"

#include "common/core/user_error.h"

#include <string>
#include <system_error>

namespace tesela::common {

namespace fs = std::filesystem;

fs::path normalizedFolder(const fs::path& folder) {
    auto normal = folder.lexically_normal();
    // The last component of "/datos/" is empty, so parent_path() gives "/datos". A bare root is
    // its own parent and would loop for ever without the last test.
    while (!normal.empty() && normal.filename().empty() && normal != normal.root_path())
        normal = normal.parent_path();
    return normal;
}

fs::path dataRootFrom(std::optional<std::string_view> parameter1, const fs::path& programFolder) {
    if (parameter1 && !parameter1->empty()) {
        std::error_code ec;
        auto absolute = fs::absolute(fs::path(*parameter1), ec);
        return normalizedFolder(ec ? fs::path(*parameter1) : absolute);
    }
    return normalizedFolder(programFolder);
}

fs::path transactionFolderOf(const fs::path& dataRoot) {
    return dataRoot / "transacciones";
}

fs::path userTransactionFolderOf(const fs::path& dataRoot, std::string_view userName) {
    // The explicit length 3 keeps the NUL in the search set; without it the view would end before
    // it.
    const bool plainName =
        !userName.empty() && userName != "." && userName != ".." &&
        userName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!plainName)
        raiseUserError("El nombre de usuario \"" + std::string(userName) +
                       "\" no sirve como nombre de carpeta");
    return transactionFolderOf(dataRoot) / fs::path(userName);
}

void ensureFolderExists(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        return;
    // create_directory also returns false when the folder already exists, so the second check
    // accepts one made by another process in between.
    if (!fs::create_directory(folder, ec) && !fs::is_directory(folder, ec))
        raiseUserError("No puede crear directorio " + folder.string());
}

} // namespace tesela::common
