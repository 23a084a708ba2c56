#pragma once
// Running programs announce themselves in the network control folder: each holds an
// exclusive lock on its own session file. A session whose lock is free belongs to a
// program that ended (or crashed) and is not counted.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {

struct ConnectedUser {
    std::string userName;
    std::string host;
    long processId = 0;
};

class SessionLock {
public:
    // Creates and locks a fresh session file in the folder. Throws EngineError(Io) on failure.
    SessionLock(const std::filesystem::path& networkFolder, std::string_view userName);
    ~SessionLock(); // releases the lock and removes the file
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

    void setUserName(std::string_view userName);
    const std::filesystem::path& file() const { return file_; }

private:
    void write();
    std::filesystem::path file_;
    int fd_ = -1;
    ConnectedUser me_;
};

// The live sessions of the folder (own included); stale files are removed on the way.
std::vector<ConnectedUser> listConnectedUsers(const std::filesystem::path& networkFolder);

} // namespace tesela::db
