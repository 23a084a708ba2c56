/*
 * Builds both texts of a file error from one sentence: what() adds the system's reason to it,
 * while userMessage() gives the sentence alone.
 */
#include "common/config/file_access_error.h"

namespace tesela::common {

namespace {

std::string messageFor(FileAccessError::Operation operation, const std::filesystem::path& file) {
    return (operation == FileAccessError::Operation::Read ? "No se puede leer el archivo "
                                                          : "No se puede grabar el archivo ") +
           file.string();
}

} // namespace

// The base class is initialised before the members, so the message reads reason before reason_
// takes it by move.
FileAccessError::FileAccessError(Operation operation, const std::filesystem::path& file,
                                 std::string reason)
    : std::runtime_error(messageFor(operation, file) + ": " + reason), operation_(operation),
      file_(file), reason_(std::move(reason)) {}

std::string FileAccessError::userMessage() const {
    return messageFor(operation_, file_);
}

} // namespace tesela::common
