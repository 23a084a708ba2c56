#pragma once
// One program at a time works in a user's folder of working voucher tables: each login holds
// an exclusive lock on the folder's "sesion.lck" for as long as it lasts. A second program
// logged in under the same user name, finding the lock held, works in a private folder
// "sesion-<process id>" inside the user's folder, so neither wipes the other's voucher.
// The lock belongs to the open file: it goes with the program, also when the program dies.

#include <filesystem>
#include <memory>

namespace tesela::users {

inline constexpr const char* kWorkingLockFile = "sesion.lck";
inline constexpr const char* kPrivateFolderPrefix = "sesion-";

class WorkingFolderLock {
    struct Key {
        explicit Key() = default;
    };

public:
    // Locks the folder (which must exist); nullptr when another program holds it.
    // UserError when the lock file cannot be made.
    static std::unique_ptr<WorkingFolderLock> tryLock(const std::filesystem::path& folder);
    ~WorkingFolderLock();
    WorkingFolderLock(const WorkingFolderLock&) = delete;
    WorkingFolderLock& operator=(const WorkingFolderLock&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

    // Made by tryLock only.
    WorkingFolderLock(Key, std::filesystem::path folder, int fd);

private:
    std::filesystem::path folder_;
    int fd_;
};

// The folder this program works in for a user: the user's folder itself when no other program
// holds it, otherwise a private folder inside it, made and locked here. Private folders left
// by programs that have ended are removed on the way. UserError when nothing can be locked.
std::unique_ptr<WorkingFolderLock> claimWorkingFolder(const std::filesystem::path& userFolder);

} // namespace tesela::users
