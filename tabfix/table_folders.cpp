/*
 * Finds the folders, from the data root down to a few levels below it, that hold a database file.
 * The same test is applied to the root and to each real directory met, and the result is sorted by
 * alias.
 */
#include "tabfix/table_folders.h"

#include "platform/db/connection.h"

#include <algorithm>

namespace tesela::tabfix {

namespace fs = std::filesystem;

namespace {

// Data root, companies root, company, transaction folders and library months lie within.
constexpr int kDepth = 5;

} // namespace

std::vector<TableFolder> findTableFolders(const fs::path& dataRoot) {
    std::vector<TableFolder> found;
    std::error_code ec;
    const auto consider = [&](const fs::path& folder) {
        // symlink_status() does not follow links, so a database file that is itself a link does
        // not count.
        if (fs::is_regular_file(fs::symlink_status(folder / db::Connection::kFileName, ec)))
            found.push_back({folder.lexically_relative(dataRoot).generic_string(), folder});
    };
    consider(dataRoot);
    for (fs::recursive_directory_iterator
             walk(dataRoot, fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && walk != end; walk.increment(ec)) {
        // Entries right under the root have depth 0, so folders five levels down are the last ones
        // tested.
        if (walk.depth() >= kDepth) {
            walk.disable_recursion_pending();
            continue;
        }
        if (walk->is_directory(ec) && !walk->is_symlink(ec))
            consider(walk->path());
        else if (walk->is_symlink(ec))
            walk.disable_recursion_pending();
    }
    std::sort(found.begin(), found.end(),
              [](const TableFolder& a, const TableFolder& b) { return a.alias < b.alias; });
    return found;
}

} // namespace tesela::tabfix
