/*
 * Gives tests a uniquely named folder and small helpers to write, read and list files. TempFolder
 * creates the folder when constructed and deletes it when destroyed, while the helpers take any
 * path.
 */
#pragma once
// A scratch folder for one test, removed with everything in it.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <vector>

namespace tesela::common::testing {

class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and the string holds
        // the real name only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "tesela-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp");
        path_ = pattern;
    }
    // A copy would delete the same folder a second time, perhaps while the first was still in use.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // Tests may leave folders read-only, which would block deleting their entries. Owner rights
    // are added to a subfolder before the iterator steps into it.
    ~TempFolder() {
        std::error_code ec;
        for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ec))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// A file that cannot be opened reads as empty text, so a test for absence needs another check.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Names in the folder, sorted.
inline std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting lets tests compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace tesela::common::testing
