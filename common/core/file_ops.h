#pragma once
// Copying files into folders, emptying a folder and file sizes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tesela::common {

// Copies `file` into `folder` under the same name, replacing a file already there. The copy is
// written under a temporary name in the folder, flushed to disk and only then renamed, so a
// failure never leaves a truncated file under the real name (nor the temporary one).
// Throws UserError: "Error en la apertura" (source cannot be opened), "Error en la creación"
// (target cannot be created), "Error en la lectura", "Error en la escritura" or
// "Error al reemplazar <name>" naming the file.
void copyFileToFolder(const std::filesystem::path& file, const std::filesystem::path& folder);

struct FolderClearing {
    std::vector<std::filesystem::path> notDeleted; // files that stayed
    std::string error;                             // the folder itself could not be read

    bool ok() const { return notDeleted.empty() && error.empty(); }
    // Spanish text for the user; empty when everything went.
    std::string message() const;
};

// Deletes every regular file of the folder; subfolders and what they hold stay. A folder that
// does not exist has nothing to clear.
FolderClearing clearFolder(const std::filesystem::path& folder);

// Size in bytes of a regular file, or -1 when there is none under that name.
std::int64_t fileSize(const std::filesystem::path& file);

} // namespace tesela::common
