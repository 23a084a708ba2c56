/*
 * Makes a uniquely named folder and deletes its whole tree on destruction, with helpers that read,
 * write and list files. Failing to create the folder throws, while errors during the clean-up are
 * ignored.
 */
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>

namespace tesela::test_support {

namespace fs = std::filesystem;

namespace {

// The add option keeps the bits already set. A failure is ignored so the walk goes on to the other
// entries.
void giveOwnerRights(const fs::path& entry) {
    std::error_code ignored;
    fs::permissions(entry, fs::perms::owner_all, fs::perm_options::add, ignored);
}

// Rights are given before a folder is entered, so read-only and closed folders can be walked
// and emptied. Links are not followed: their targets are outside the folder.
void giveOwnerRightsBelow(const fs::path& folder) {
    // Must come before the iterator is built, since building it already opens the folder.
    giveOwnerRights(folder);
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code ignored;
        if (!it->is_symlink(ignored))
            giveOwnerRights(it->path());
    }
}

} // namespace

TempFolder::TempFolder() {
    // mkdtemp replaces the six X in place, so it needs a writable buffer; pattern then holds the
    // real name.
    std::string pattern = (fs::temp_directory_path() / "tesela-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("no se pudo crear una carpeta temporal en " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    giveOwnerRightsBelow(path_);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives the entries in no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace tesela::test_support
