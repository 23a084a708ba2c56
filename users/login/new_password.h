#pragma once
// The rules of a new password: given, typed twice alike, and not the installation's initial
// supervisor password, which is written in the settings of every installation and so is no
// secret.

#include <string_view>

namespace tesela::users {

inline constexpr std::string_view kNewPasswordEmpty =
    "La palabra clave nueva no puede quedar vacía";
inline constexpr std::string_view kNewPasswordsDiffer = "Las dos palabras clave no coinciden";
inline constexpr std::string_view kNewPasswordIsInitial =
    "La palabra clave nueva debe ser distinta de la palabra clave inicial";

// UserError with the first rule the pair breaks.
void checkNewPassword(std::string_view typed, std::string_view repeated,
                      std::string_view initialPassword);

} // namespace tesela::users
