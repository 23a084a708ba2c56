#pragma once
// Text files written by the old Windows program are in the Windows code page (windows-1252);
// files written now are UTF-8. Reading accepts both and always yields UTF-8.

#include <string>
#include <string_view>

namespace tesela::common {

// The text of a file's bytes, always valid UTF-8: after a UTF-8 byte-order mark the bytes are
// UTF-8, and any byte that starts no UTF-8 character is read as windows-1252; UTF-16 with a
// byte-order mark is converted; other bytes are taken as UTF-8 when they are valid UTF-8 and
// as windows-1252 otherwise.
std::string decodeTextFile(std::string_view bytes);

} // namespace tesela::common
