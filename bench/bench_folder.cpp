/*
 * Creates a scratch folder with a random number in its name, and deletes it on destruction.
 */
#include "bench/bench_folder.h"

#include <random>
#include <string>

namespace tesela::bench {

BenchFolder::BenchFolder(std::string_view purpose) {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("tesela-bench-" + std::string(purpose) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

BenchFolder::~BenchFolder() {
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace tesela::bench
