/*
 * Reads whole files and replaces files so that a failed write leaves the old content in place.
 * writeFileAtomically resolves a symbolic link, then writeAndReplace fills a temporary file beside
 * the target, flushes it and moves it over the target. Windows and POSIX have separate versions of
 * that step, and both remove the temporary file on failure. Errors are reported as FileAccessError
 * carrying the path and the system's message.
 */
#include "common/config/atomic_file.h"

#include "common/config/file_access_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tesela::common {

namespace fs = std::filesystem;

namespace {

using Operation = FileAccessError::Operation;

// Names can collide, so callers create the file exclusively and try again with a new name.
std::string temporaryName(const fs::path& target) {
    static std::mt19937_64 random{std::random_device{}()};
    return "." + target.filename().string() + ".tmp-" + std::to_string(random() % 100000000);
}

// Renaming over a link would replace the link itself, so the file it points to becomes the target.
// If the link cannot be resolved, the path is returned unchanged.
fs::path resolveLink(const fs::path& file) {
    std::error_code ec;
    if (fs::is_symlink(file, ec)) {
        auto target = fs::weakly_canonical(file, ec);
        if (!ec)
            return target;
    }
    return file;
}

#ifdef _WIN32

void writeAndReplace(const fs::path& target, std::string_view bytes) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    fs::path temporary;
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = folder / temporaryName(target);
        handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        // Only a name collision is worth another attempt; any other error would come back each
        // time.
        if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (handle == INVALID_HANDLE_VALUE)
        throw FileAccessError(Operation::Write, target,
                              std::system_category().message(static_cast<int>(GetLastError())));
    // For failures while the handle is still open. The error code comes in as an argument because
    // CloseHandle and DeleteFileW may overwrite the last error.
    auto fail = [&](DWORD error) {
        CloseHandle(handle);
        DeleteFileW(temporary.c_str());
        throw FileAccessError(Operation::Write, target,
                              std::system_category().message(static_cast<int>(error)));
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        // WriteFile takes a 32-bit length, so large content goes out in pieces of at most 1 GiB:
        // 2.5 GiB needs at least three calls.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 30));
        if (!WriteFile(handle, bytes.data() + done, chunk, &written, nullptr))
            fail(GetLastError());
        done += written;
    }
    if (!FlushFileBuffers(handle))
        fail(GetLastError());
    // The handle was opened without sharing, so it must be closed before the move. From here on
    // `fail` must not be used, as it would close the handle again.
    CloseHandle(handle);
    if (!MoveFileExW(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        DeleteFileW(temporary.c_str());
        throw FileAccessError(Operation::Write, target,
                              std::system_category().message(static_cast<int>(error)));
    }
}

#else

// Closes the descriptor and removes the temporary file unless the rename went through.
class TemporaryFile {
public:
    TemporaryFile(const fs::path& target) : target_(target) {
        // The temporary file sits in the target's own folder because rename does not work across
        // file systems.
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = folder / temporaryName(target);
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0 || errno != EEXIST)
                break;
        }
        if (fd_ < 0)
            throw error();
    }
    ~TemporaryFile() {
        if (fd_ >= 0)
            ::close(fd_);
        // Also covers exceptions from the later steps: without a completed rename, the temporary
        // file goes and the target stays as it was.
        if (!renamed_)
            ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void keepModeOf(const fs::path& original) {
        struct stat info {};
        // fchmod is not subject to the umask, so the original's permission bits carry over
        // exactly. When there is no original, the mode given at creation stands.
        if (::stat(original.c_str(), &info) == 0)
            ::fchmod(fd_, info.st_mode & 07777);
    }
    void write(std::string_view bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw error();
            // write may accept fewer bytes than asked, so the loop continues from the count
            // actually written.
            done += static_cast<std::size_t>(n);
        }
    }
    void flushAndClose() {
        if (::fsync(fd_) != 0)
            throw error();
        const int fd = fd_;
        // Cleared before close so that the destructor does not close the same descriptor twice,
        // even if close reports an error.
        fd_ = -1;
        if (::close(fd) != 0)
            throw error();
    }
    void renameOverTarget() {
        if (::rename(path_.c_str(), target_.c_str()) != 0)
            throw error();
        renamed_ = true;
    }

private:
    FileAccessError error() const {
        return FileAccessError(Operation::Write, target_, std::strerror(errno));
    }

    fs::path target_;
    fs::path path_;
    int fd_ = -1;
    bool renamed_ = false;
};

// Makes the rename itself durable. Some file systems cannot sync a folder; the file is already
// complete on disk then, so that is not a failure.
void syncFolder(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The order matters: the data is flushed before the rename, so the target's name does not come to
// refer to content still unwritten, and the folder is synced last because it records the rename.
void writeAndReplace(const fs::path& target, std::string_view bytes) {
    TemporaryFile temporary(target);
    temporary.keepModeOf(target);
    temporary.write(bytes);
    temporary.flushAndClose();
    temporary.renameOverTarget();
    syncFolder(target);
}

#endif

} // namespace

// An absent file gives nullopt and an empty one an empty string. A path that cannot be examined, a
// folder or a failed read throws instead, so callers don't mistake an unreadable file for an
// absent one.
std::optional<std::string> readWholeFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        if (ec && ec != std::errc::no_such_file_or_directory)
            throw FileAccessError(Operation::Read, file, ec.message());
        return std::nullopt;
    }
    if (fs::is_directory(file, ec))
        throw FileAccessError(Operation::Read, file, "es una carpeta");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw FileAccessError(Operation::Read, file, std::strerror(errno));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw FileAccessError(Operation::Read, file, std::strerror(errno));
    return bytes;
}

void writeFileAtomically(const fs::path& file, std::string_view bytes) {
    writeAndReplace(resolveLink(file), bytes);
}

} // namespace tesela::common
