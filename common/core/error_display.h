#pragma once
// The text the error display shows for an exception message. Engine messages that start with
// "ERROR" lose that word and are cut to the size of the message box.

#include <string>
#include <string_view>

namespace tesela::common {

// Characters 6 to 256 of a message starting with "ERROR"; any other message unchanged.
// Characters are counted in UTF-8, so a cut never splits an accented letter.
std::string errorDisplayText(std::string_view message);

} // namespace tesela::common
