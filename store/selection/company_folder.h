#pragma once
// The folder of a company as the register's `Alias` names it. Like a user's folder of working
// tables, it must stay where the program keeps its data: a relative folder is taken from the
// companies root (never from the folder the program happened to start in), and the folder,
// with every link resolved, must lie inside the data root. The companies root may be set
// outside the data root; then a folder inside the companies root is inside too. Neither root
// is itself a company folder: the company register lives there.

#include <filesystem>
#include <string_view>

namespace tesela::store {

struct DataFolders {
    std::filesystem::path dataRoot;
    std::filesystem::path companiesRoot;
};

// The folder a register row names, as the program reaches it: relative to the companies root
// when relative, in its normal form. No check: a company recorded earlier is opened as it is.
std::filesystem::path registeredCompanyFolder(const std::filesystem::path& companiesRoot,
                                              std::string_view alias);

// The folder typed or chosen for a company, checked: UserError when it is blank, lies outside
// the data root, or is one of the roots.
std::filesystem::path typedCompanyFolder(const DataFolders& folders, std::string_view typed);

// UserError when the folder, written out, is longer than `width` characters (the width of
// `Alias`): a folder cut short would name another one.
void requireFolderFits(const std::filesystem::path& folder, int width);

} // namespace tesela::store
