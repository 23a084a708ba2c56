#pragma once
// The user types (`TipoUsuario`), in the order of the user window's drop-down list.

#include <array>
#include <string_view>

namespace tesela::common {

inline constexpr std::string_view kSupervisor = "SUPERVISOR";
inline constexpr std::string_view kContador = "CONTADOR";
inline constexpr std::string_view kDigitador = "DIGITADOR";

inline constexpr std::array<std::string_view, 3> kUserTypes = {kSupervisor, kContador, kDigitador};

enum class UserType { Supervisor, Contador, Digitador, Unknown };

// Blanks around the stored text and the case of its letters do not matter; any other text
// (or none) is an unknown type, which gets the least the program gives.
UserType userTypeOf(std::string_view tipoUsuario);

} // namespace tesela::common
