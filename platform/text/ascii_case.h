#pragma once
// Case of ASCII letters only: names of tables, fields and keywords, file extensions. Bytes
// beyond ASCII (the pieces of "Ñ" in UTF-8) are compared and copied as they are.

#include <string>
#include <string_view>

namespace tesela::text {

// "Cuenta" equals "CUENTA"; "Año" does not equal "AÑO".
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

std::string toAsciiLower(std::string_view text);
std::string toAsciiUpper(std::string_view text);

} // namespace tesela::text
