#pragma once
// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file in the
// same folder, is flushed to the disk and then renamed over the old file, so after a crash or
// power cut the file holds either all of the old content or all of the new, never a mix.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tesela::common {

// The bytes of the file; nullopt when it does not exist. Throws FileAccessError when it exists
// but cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

// Replaces the file's content (or creates it). An existing file keeps its permissions; a link
// is followed, so the file it points at is replaced. Throws FileAccessError, leaving the old
// file untouched and no temporary file behind.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

} // namespace tesela::common
