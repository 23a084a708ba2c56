#pragma once
// Engine failures. They reach the user through the shell's error display.

#include <stdexcept>
#include <string>

namespace tesela::db {

class EngineError : public std::runtime_error {
public:
    enum class Kind {
        General,
        KeyViolation, // a unique index refused the row
        NotFound,     // table, field, index, alias or database unknown
        FilterSyntax, // a filter text could not be parsed
        State,        // operation not allowed in the dataset's current state
        Io,           // the storage could not be read or written
        Locked,       // another program holds what is needed exclusively
        Corrupt,      // the storage reports damage
    };

    EngineError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    explicit EngineError(const std::string& message) : EngineError(Kind::General, message) {}

    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

} // namespace tesela::db
