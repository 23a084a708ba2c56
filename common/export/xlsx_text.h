#pragma once
// The texts of an .xlsx sheet: cell and attribute text made safe for XML, and the sheet name as
// Excel accepts it.

#include <string>
#include <string_view>

namespace tesela::common {

// The most characters a cell holds; longer texts are cut.
inline constexpr std::size_t kMaxXlsxCellCharacters = 32767;
inline constexpr std::size_t kMaxXlsxSheetNameCharacters = 31;
inline constexpr std::string_view kDefaultXlsxSheetName = "Hoja1";

// Appends `text` with &, <, > and " escaped; control characters XML cannot hold (all below
// blank but tab, line feed and carriage return) and broken UTF-8 bytes are left out. At most
// `maxCharacters` characters are kept; returns how many were.
std::size_t appendXmlText(std::string& out, std::string_view text,
                          std::size_t maxCharacters = std::string_view::npos);

// The name without the characters Excel refuses ([ ] : * ? / \ and control characters), without
// leading or trailing apostrophes and blanks, cut to 31 characters; "Hoja1" when nothing is left.
std::string xlsxSheetName(std::string_view name);

} // namespace tesela::common
