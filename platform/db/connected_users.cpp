/*
 * Keeps one locked file per running program in a shared folder and lists the programs from those
 * files. The lock, not the file's presence, tells that a program is alive: it lasts as long as fd_
 * stays open, and the system drops it when the process dies. The lister tries each lock itself,
 * removing the files whose lock it obtains and reading the others.
 */
#include "platform/db/connected_users.h"

#include "platform/db/error.h"

#include <fcntl.h>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace tesela::db {

namespace {
constexpr const char* kPrefix = "tesela-session-";
constexpr const char* kSuffix = ".lck";

std::string hostName() {
    // The last byte is never handed to gethostname, so the text stays terminated even when the
    // name is cut.
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) != 0)
        return "?";
    return buf;
}

// Programs on different machines can share a process id, so the id alone would not make a unique
// file name in a network folder.
std::string randomTag() {
    std::random_device rd;
    std::ostringstream out;
    out << std::hex << rd() << rd();
    return out.str();
}

bool isSessionFile(const std::filesystem::path& p) {
    auto name = p.filename().string();
    // Both ends must match, which keeps the "staging-" files out of the listing.
    return name.rfind(kPrefix, 0) == 0 && p.extension() == kSuffix;
}

// Reads the lines in the order write() puts them. A file that cannot be opened or is too short
// gives empty texts and process id 0.
ConnectedUser readSession(const std::filesystem::path& p) {
    ConnectedUser user;
    std::ifstream in(p);
    std::getline(in, user.userName);
    std::getline(in, user.host);
    in >> user.processId;
    return user;
}
} // namespace

SessionLock::SessionLock(const std::filesystem::path& folder, std::string_view userName) {
    me_.userName = userName;
    me_.host = hostName();
    me_.processId = static_cast<long>(getpid());
    std::string tag = std::to_string(me_.processId) + "-" + randomTag();
    // Locked under a private name first, so that a lister never sees it unlocked.
    auto staging = folder / ("staging-" + tag + ".tmp");
    file_ = folder / (std::string(kPrefix) + tag + kSuffix);
    // O_EXCL refuses a name already in use; O_CLOEXEC keeps a program started from this one from
    // inheriting the descriptor and holding the lock after this one ends.
    fd_ = ::open(staging.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd_ < 0)
        throw EngineError(EngineError::Kind::Io,
                          "No se puede crear el archivo de sesión " + staging.string());
    // flock belongs to this open file: another descriptor, even in this process, sees it.
    std::error_code ec;
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        std::filesystem::remove(staging, ec);
        throw EngineError(EngineError::Kind::Locked,
                          "No se puede bloquear el archivo de sesión " + staging.string());
    }
    try {
        write();
    } catch (...) {
        ::close(fd_);
        std::filesystem::remove(staging, ec);
        throw;
    }
    // Renaming changes the name, not the file, so fd_ and its lock carry over to the final name.
    std::filesystem::rename(staging, file_, ec);
    if (ec) {
        ::close(fd_);
        std::filesystem::remove(staging, ec);
        throw EngineError(EngineError::Kind::Io,
                          "No se puede crear el archivo de sesión " + file_.string());
    }
}

SessionLock::~SessionLock() {
    std::error_code ec;
    // The name goes first, while the lock is still held; closing the descriptor then frees the
    // lock.
    std::filesystem::remove(file_, ec);
    if (fd_ >= 0)
        ::close(fd_);
}

void SessionLock::setUserName(std::string_view userName) {
    me_.userName = userName;
    write();
}

void SessionLock::write() {
    std::string text = me_.userName + "\n" + me_.host + "\n" + std::to_string(me_.processId) + "\n";
    // Rewritten in place, since a replacement file would not carry the lock. Truncating first
    // leaves no tail of a longer earlier name, and pwrite starts at offset 0 wherever the
    // descriptor stands.
    if (ftruncate(fd_, 0) != 0 ||
        pwrite(fd_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
        throw EngineError(EngineError::Kind::Io,
                          "No se puede escribir el archivo de sesión " + file_.string());
}

std::vector<ConnectedUser> listConnectedUsers(const std::filesystem::path& folder) {
    std::vector<ConnectedUser> users;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || !isSessionFile(entry.path()))
            continue;
        int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Nobody holds it: the program that wrote it has ended.
            std::error_code rm;
            std::filesystem::remove(entry.path(), rm);
            flock(fd, LOCK_UN);
        } else {
            // flock is advisory: it does not stop this second opening from reading the file.
            users.push_back(readSession(entry.path()));
        }
        ::close(fd);
    }
    return users;
}

} // namespace tesela::db
