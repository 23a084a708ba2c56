#pragma once
// Which main-menu entries and menus the user type leaves disabled. The main window enables every
// entry and menu and then disables the ones named here; a disabled menu ("&Herramientas" for a
// digitador) takes its entries and submenus with it.

#include "common/access/menu_command.h"

#include <set>
#include <string_view>

namespace tesela::users {

// Entries by command, top menus and submenus by group.
struct MenuItems {
    std::set<common::MenuCommand> entries;
    std::set<common::MenuGroup> menus;

    bool contains(common::MenuCommand command) const { return entries.contains(command); }
    bool contains(common::MenuGroup group) const { return menus.contains(group); }
    bool operator==(const MenuItems&) const = default;
};

// Every entry and menu the rules below may disable, so that all of them are enabled again first
// and a new login never inherits what the previous user type had disabled.
const MenuItems& gatedMenuItems();

// What is disabled for a user type. "Biblioteca de Comprobantes" is disabled whenever the
// company does not keep its vouchers in the library. A user type the program does not know
// (or none, after a cancelled login) gets the restrictions of both limited types.
MenuItems disabledMenuItems(std::string_view userType, bool voucherLibraryOn);

} // namespace tesela::users
