#pragma once
// Exclusive operations (backup, restore, repair of every table, the backup at exit) first make
// sure this program is alone on the shared data.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {
class Session;
}

namespace tesela::users {

// The text above the list of the connected-users window, one line each.
inline constexpr std::array<std::string_view, 8> kConnectedUsersText = {
    "Los siguientes usuarios ",
    "están conectados al ",
    "sistema.",
    "",
    "Para efectuar esta ",
    "operación, sólo debe estar ",
    "conectado a la base de ",
    "datos esta sesión.",
};

struct ConnectedUsersCheck {
    std::vector<std::string> userNames; // this program included
    bool alone = true;                  // fewer than two programs connected
};

// Asks the engine which programs are connected to the shared data now.
ConnectedUsersCheck checkConnectedUsers(const db::Session& session);

} // namespace tesela::users
