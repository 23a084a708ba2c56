#pragma once
// What a command may do for the logged-in user, by the same rules that disable the windows'
// menu entries (user type) and the rights the windows check where they act.

#include "common/access/menu_command.h"
#include "common/access/user_rights.h"

#include <optional>

namespace tesela::common {
class CurrentUser;
}
namespace tesela::db {
class Session;
}

namespace tesela::cli {

struct MenuEntry {
    common::MenuCommand command = common::MenuCommand::None;
    common::MenuGroup menu = common::MenuGroup::None; // the menu that holds it
};

// Data failure "No tiene permiso para " + what, when the user type has the entry (or its
// menu) disabled, or the user lacks `right`.
void requireEntry(const common::CurrentUser& user, bool voucherLibraryOn, const MenuEntry& entry,
                  std::optional<common::Right> right = std::nullopt);

// Exclusive operations (backup, restore): data failure, naming the other users, when another
// program is connected to the shared data.
void requireAlone(const db::Session& session);

} // namespace tesela::cli
