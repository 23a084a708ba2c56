#pragma once
// Read-only access to the parts of a zip file (an .xlsx is one), with a budget on the bytes
// decompressed over the whole archive: a part that claims to be small but inflates to
// gigabytes stops at the budget with an error.

#include "platform/sheet/sheet_limits.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

typedef struct zip zip_t;

namespace tesela::sheet {

class ZipArchive {
public:
    // Throws SheetError when the file is missing, is not a zip or is damaged.
    ZipArchive(const std::filesystem::path& file, const SheetLimits& limits);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool contains(std::string_view name) const;
    // The decompressed bytes of a part (names compare without regard to case); nullopt when
    // there is no such part. Throws SheetError when it is damaged or over the budget.
    std::optional<std::string> read(std::string_view name);

private:
    [[noreturn]] void damaged(const std::string& detail) const;

    std::filesystem::path file_;
    zip_t* zip_ = nullptr;
    std::uint64_t limit_;
    std::uint64_t budget_; // what is left of the limit
};

} // namespace tesela::sheet
