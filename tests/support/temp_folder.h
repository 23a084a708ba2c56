#pragma once
// A fresh folder under the system's temporary folder for one test, removed with everything in
// it. Some tests make folders or files read-only to see a write fail; the folder gives every
// entry its owner's rights back before removing it, so nothing is left behind.

#include <filesystem>
#include <string>
#include <vector>

namespace tesela::test_support {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of an entry of the folder: `folder / "libro.xlsx"` or `folder.file("libro.xlsx")`.
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }
    std::filesystem::path file(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The whole file as bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& file);

// Replaces the file with exactly these bytes.
void writeFile(const std::filesystem::path& file, const std::string& bytes);

// The names of the entries of a folder, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

} // namespace tesela::test_support
