#pragma once
// Failures of the report engine: a job refused or a file that cannot be written.

#include <stdexcept>
#include <string>

namespace tesela::report {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace tesela::report
