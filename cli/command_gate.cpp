/*
 * Guards that a command calls before it acts: one tests the user's type and rights, the other that
 * no other user is connected. Both return silently when satisfied and throw a data failure
 * otherwise.
 */
#include "cli/command_gate.h"

#include "cli/cli_failure.h"
#include "common/access/current_user.h"
#include "users/login/connected_users_check.h"
#include "users/login/menu_gating.h"

namespace tesela::cli {

void requireEntry(const common::CurrentUser& user, bool voucherLibraryOn, const MenuEntry& entry,
                  std::optional<common::Right> right) {
    const users::MenuItems disabled = users::disabledMenuItems(user.type(), voucherLibraryOn);
    // Disabling a menu also closes the entries it holds, so either match refuses.
    if (disabled.contains(entry.command) || disabled.contains(entry.menu))
        failData("El usuario " + user.name() + " (" + user.type() +
                 ") no tiene acceso a esta opción");
    // Without a `right`, the user type alone decides.
    if (right && !user.can(*right))
        failData(common::missingRightMessage(*right));
}

void requireAlone(const db::Session& session) {
    const users::ConnectedUsersCheck check = users::checkConnectedUsers(session);
    if (check.alone)
        return;
    std::string names;
    // The separator precedes each name but the first: "ANA, LUIS".
    for (const std::string& name : check.userNames)
        names += (names.empty() ? "" : ", ") + name;
    failData("Para efectuar esta operación, sólo debe estar conectada esta sesión. Conectados: " +
             names);
}

} // namespace tesela::cli
