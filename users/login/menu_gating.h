#pragma once
// Which main-menu entries the user type leaves disabled. The main window enables every gated
// entry and then disables the ones named here (a top menu caption, "&Herramientas", stands for
// the whole menu).

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::users {

inline constexpr std::string_view kToolsMenu = "&Herramientas";
inline constexpr std::string_view kVoucherLibraryEntry = "Biblioteca de Comprobantes";
inline constexpr std::string_view kUsersEntry = "Usuarios";

// Every entry the rules below may disable, so that all of them are enabled again first and a
// new login never inherits what the previous user type had disabled.
const std::vector<std::string>& gatedMenuEntries();

// The entries disabled for a user type. "Biblioteca de Comprobantes" is disabled whenever the
// company does not keep its vouchers in the library. A user type the program does not know
// (or none, after a cancelled login) gets the restrictions of both limited types.
std::set<std::string> disabledMenuEntries(std::string_view userType, bool voucherLibraryOn);

} // namespace tesela::users
