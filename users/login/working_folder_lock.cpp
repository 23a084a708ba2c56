/*
 * Claims a folder for one program to work in and holds it through an flock on a lock file inside.
 * claimWorkingFolder clears private folders whose lock is free, then tries the user's folder, then
 * numbered private folders below it. The locked descriptor moves into the returned
 * WorkingFolderLock, whose destructor closes it, so the caller must keep that object for as long
 * as it uses the folder.
 */
#include "users/login/working_folder_lock.h"

#include "common/core/user_error.h"

#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tesela::users {

namespace fs = std::filesystem;

namespace {

constexpr int kMostPrivateFolders = 100;

// An open descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Leaves -1 behind, so the destructor skips the close and the lock survives the handover.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// The lock file still is the file at its path: a program that cleared a stale folder may have
// removed it between our open and our lock.
bool stillInPlace(int fd, const fs::path& file) {
    struct stat opened {};
    struct stat onDisk {};
    if (fstat(fd, &opened) != 0 || stat(file.c_str(), &onDisk) != 0)
        return false;
    // Device and inode together identify a file. The inode of a removed file is not reused while
    // our descriptor is open, so a new file at the same path compares as different.
    return opened.st_dev == onDisk.st_dev && opened.st_ino == onDisk.st_ino;
}

bool isPrivateFolderName(const std::string& name) {
    return name.rfind(kPrivateFolderPrefix, 0) == 0;
}

// Removes the private folders whose program has ended (their lock is free).
void removeEndedPrivateFolders(const fs::path& userFolder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(userFolder, ec)) {
        std::error_code entryError;
        if (!entry.is_directory(entryError) || !isPrivateFolderName(entry.path().filename()))
            continue;
        const fs::path lockFile = entry.path() / kWorkingLockFile;
        // Opened without O_CREAT, so the sweep never adds a lock file to a folder that has none.
        Descriptor fd(::open(lockFile.c_str(), O_RDWR | O_CLOEXEC));
        if (fd.get() < 0)
            continue; // being made right now, or not ours: left alone
        if (flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || !stillInPlace(fd.get(), lockFile))
            continue;
        // The lock is still held during the removal; a program that opened the file earlier gets
        // the lock afterwards and is turned away by stillInPlace. A failed removal is ignored.
        fs::remove_all(entry.path(), entryError);
    }
}

// For process 4321, attempt 1 gives "sesion-4321" and attempt 2 "sesion-4321-2".
std::string privateFolderName(int attempt) {
    std::string name = kPrivateFolderPrefix + std::to_string(static_cast<long>(getpid()));
    if (attempt > 1)
        name += "-" + std::to_string(attempt);
    return name;
}

} // namespace

WorkingFolderLock::WorkingFolderLock(Key, fs::path folder, int fd)
    : folder_(std::move(folder)), fd_(fd) {}

WorkingFolderLock::~WorkingFolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::unique_ptr<WorkingFolderLock> WorkingFolderLock::tryLock(const fs::path& folder) {
    const fs::path file = folder / kWorkingLockFile;
    Descriptor fd(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    if (fd.get() < 0)
        common::raiseUserError("No se puede bloquear la carpeta de trabajo " + folder.string());
    if (flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || !stillInPlace(fd.get(), file))
        return nullptr;
    return std::make_unique<WorkingFolderLock>(Key{}, folder, fd.release());
}

std::unique_ptr<WorkingFolderLock> claimWorkingFolder(const fs::path& userFolder) {
    removeEndedPrivateFolders(userFolder);
    if (auto own = WorkingFolderLock::tryLock(userFolder))
        return own;
    for (int attempt = 1; attempt <= kMostPrivateFolders; ++attempt) {
        const fs::path folder = userFolder / privateFolderName(attempt);
        std::error_code ec;
        fs::create_directory(folder, ec);
        // The folder may exist already, which create_directory does not count as an error, so the
        // test is whether a directory is there now.
        if (!fs::is_directory(folder, ec))
            common::raiseUserError("No puede crear directorio " + folder.string());
        if (auto own = WorkingFolderLock::tryLock(folder))
            return own;
    }
    common::raiseUserError("No se encontró una carpeta de trabajo libre en " + userFolder.string());
}

} // namespace tesela::users
