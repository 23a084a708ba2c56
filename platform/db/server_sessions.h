#pragma once
// Running programs announce themselves on the data server: a row in the network folder's
// sessions table, and an advisory lock held by the program's own connection. The server ends
// the lock with the connection, so a killed program is never counted as connected.

#include "platform/db/connected_users.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace tesela::db {

class PgLink;

class ServerSessionLock {
public:
    ServerSessionLock(const std::filesystem::path& networkFolder, std::string_view userName);
    ~ServerSessionLock(); // takes the row away; the lock ends with the connection
    ServerSessionLock(const ServerSessionLock&) = delete;
    ServerSessionLock& operator=(const ServerSessionLock&) = delete;

    void setUserName(std::string_view userName);

private:
    std::unique_ptr<PgLink> link_;
    long backend_ = 0;
};

// The live sessions of the network folder (own included); rows of ended programs are removed.
std::vector<ConnectedUser> listServerConnectedUsers(const std::filesystem::path& networkFolder);

} // namespace tesela::db
