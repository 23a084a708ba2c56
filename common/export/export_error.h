#pragma once
// Why an export wrote no file. The message is the exact text to show; a missing destination is
// shown as information, the rest as errors.

#include <stdexcept>
#include <string>

namespace tesela::common {

class ExportError : public std::runtime_error {
public:
    enum class Kind {
        NoDestination, // "No indico el fichero de destino..."
        TooManyRows,   // "El número de registros del origen en superior a..."
        CannotCreate,  // "No se pudo crear el\r\nfichero EXCEL " + file
    };

    ExportError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

    Kind kind() const { return kind_; }
    bool isInformation() const { return kind_ == Kind::NoDestination; }

private:
    Kind kind_;
};

} // namespace tesela::common
