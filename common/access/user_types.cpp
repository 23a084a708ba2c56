/*
 * Maps a stored user type text to its enum value by trimming it and comparing it with the three
 * known names; blanks inside the text still count, so "CONTA DOR" is Unknown.
 */
#include "common/access/user_types.h"

#include "platform/text/ascii_case.h"
#include "platform/text/trim.h"

namespace tesela::common {

UserType userTypeOf(std::string_view tipoUsuario) {
    const auto typed = text::trimmed(tipoUsuario, text::kSpaces);
    if (text::equalsIgnoringAsciiCase(typed, kSupervisor))
        return UserType::Supervisor;
    if (text::equalsIgnoringAsciiCase(typed, kContador))
        return UserType::Contador;
    if (text::equalsIgnoringAsciiCase(typed, kDigitador))
        return UserType::Digitador;
    return UserType::Unknown;
}

} // namespace tesela::common
