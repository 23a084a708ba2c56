#pragma once
// Which sheet of a workbook the user means by the name typed in the reading window.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::sheet {

// The exact name first, then the name without surrounding blanks and regardless of the case of
// its letters; an empty name means the first sheet. Throws SheetError when there is none.
std::size_t chooseSheet(const std::vector<std::string>& names, std::string_view wanted);

} // namespace tesela::sheet
