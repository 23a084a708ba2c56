#pragma once
// A spreadsheet that cannot be read: missing, damaged, too big, or without the asked sheet.
// The message is the Spanish text to show the user.

#include <stdexcept>
#include <string>

namespace tesela::sheet {

class SheetError : public std::runtime_error {
public:
    explicit SheetError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace tesela::sheet
