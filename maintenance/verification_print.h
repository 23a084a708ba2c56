#pragma once
// "Imprime" of the verification tabs: the memo as a one-column listing.

#include <string>
#include <vector>

namespace tesela::common {
class LinePrinter;
}

namespace tesela::maintenance {

inline constexpr const char* kMemoColumnTitle = "Registros con problema";

void printVerificationMemo(common::LinePrinter& printer, const std::string& title,
                           const std::vector<std::string>& lines);

} // namespace tesela::maintenance
