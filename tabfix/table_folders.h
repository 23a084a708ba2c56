#pragma once
// The "aliases" of the repair tool: the folders under the data root that hold a database file,
// found on disk, without the company register, so that the tool works when the program
// cannot start.

#include <filesystem>
#include <string>
#include <vector>

namespace tesela::tabfix {

struct TableFolder {
    std::string alias;            // the folder relative to the data root ("empresas/EMP1")
    std::filesystem::path folder; // where its tesela.db lies
};

// In order of their names; links are not followed and the walk stays a few levels deep.
std::vector<TableFolder> findTableFolders(const std::filesystem::path& dataRoot);

} // namespace tesela::tabfix
