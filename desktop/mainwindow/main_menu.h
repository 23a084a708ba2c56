#pragma once
// The main menu of the program: every top menu, submenu and entry in screen order, with what
// each entry does. The window builds its menu bar from this table; the windows behind the
// entries are reached through MainWindowServices by the entry's command, and the rules of the
// user type name entries by command and menus by group.

#include "common/access/menu_command.h"

#include <string_view>
#include <vector>

namespace tesela::desktop {

using common::MenuCommand;
using common::MenuGroup;

enum class EntryKind {
    Submenu,  // holds the entries of the next depth that follow it
    Window,   // created on first use, kept, shown non-modally
    Modal,    // created for each use and shown modally
    Print,    // runs the window's print action without showing it
    NoAction, // present and enabled; choosing it does nothing
};

struct MenuEntry {
    std::string_view caption;
    int depth = 0; // 0: directly in the top menu; 1: inside the submenu above
    EntryKind kind = EntryKind::Window;
    MenuCommand command = MenuCommand::None;
    std::string_view opens;            // the window's class; empty when none
    MenuGroup group = MenuGroup::None; // a submenu's own group
};

struct TopMenu {
    std::string_view caption;
    MenuGroup group = MenuGroup::None;
    std::vector<MenuEntry> entries;
};

const std::vector<TopMenu>& mainMenu();

// The entry of a command (nullptr for None).
const MenuEntry* entryOf(MenuCommand command);

} // namespace tesela::desktop
