#pragma once
// Names in INI files (sections and keys) are looked up without regard to case, as Windows does,
// accented letters included: "Configuración" and "CONFIGURACIÓN" are the same key.

#include <string>
#include <string_view>

namespace tesela::common {

// Lower-case form of UTF-8 text for comparisons. Covers the Latin letters (ASCII, Latin-1 and
// Latin Extended-A, which hold every letter of windows-1252); other characters pass unchanged.
std::string foldCase(std::string_view utf8);

bool equalsIgnoringCase(std::string_view a, std::string_view b);

} // namespace tesela::common
