#pragma once
// The exit codes scripts rely on, and the failure that carries one up to main().

#include <stdexcept>
#include <string>

namespace tesela::cli {

enum class ExitCode : int {
    Ok = 0,
    CheckFailed = 1, // verifica found a fault
    Usage = 2,       // bad arguments, or a command this build does not offer
    DataError = 3,   // login refused, company or year missing, a book that could not be made
};

class CliFailure : public std::runtime_error {
public:
    CliFailure(ExitCode code, const std::string& message)
        : std::runtime_error(message), code_(code) {}
    ExitCode code() const { return code_; }

private:
    ExitCode code_;
};

[[noreturn]] inline void failUsage(const std::string& message) {
    throw CliFailure(ExitCode::Usage, message);
}
[[noreturn]] inline void failData(const std::string& message) {
    throw CliFailure(ExitCode::DataError, message);
}

} // namespace tesela::cli
