#pragma once
// A scratch folder under the system temporary folder, removed with everything in it.

#include <filesystem>
#include <string_view>

namespace tesela::bench {

class BenchFolder {
public:
    explicit BenchFolder(std::string_view purpose);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace tesela::bench
