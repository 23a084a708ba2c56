#pragma once
// The error every user-facing check raises: it carries only the Spanish message to show and is
// not caught locally, so the message reaches the error display.

#include <stdexcept>
#include <string>

namespace tesela::common {

class UserError : public std::runtime_error {
public:
    explicit UserError(const std::string& message) : std::runtime_error(message) {}
};

[[noreturn]] void raiseUserError(const std::string& message);

} // namespace tesela::common
