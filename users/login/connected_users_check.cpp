/*
 * Lists the user name of every connection the session reports; fewer than two, even none, counts
 * as being alone.
 */
#include "users/login/connected_users_check.h"

#include "platform/db/session.h"

namespace tesela::users {

ConnectedUsersCheck checkConnectedUsers(const db::Session& session) {
    ConnectedUsersCheck check;
    const auto connected = session.connectedUsers();
    for (const auto& user : connected)
        check.userNames.push_back(user.userName);
    check.alone = connected.size() < 2;
    return check;
}

} // namespace tesela::users
