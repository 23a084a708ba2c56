#pragma once
// A configuration file that could not be read or written. The message is the Spanish text to
// show; the reason is the system's own explanation, kept apart for the details of the message.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tesela::common {

class FileAccessError : public std::runtime_error {
public:
    enum class Operation { Read, Write };

    FileAccessError(Operation operation, const std::filesystem::path& file, std::string reason);

    Operation operation() const { return operation_; }
    const std::filesystem::path& file() const { return file_; }
    const std::string& reason() const { return reason_; }
    // "No se puede leer el archivo <file>" or "No se puede grabar el archivo <file>".
    std::string userMessage() const;

private:
    Operation operation_;
    std::filesystem::path file_;
    std::string reason_;
};

} // namespace tesela::common
