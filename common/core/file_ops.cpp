/*
 * Copies a file by way of a temporary sibling, and empties or measures files on disk.
 * copyFileToFolder opens the source, fills the temporary, flushes and closes it, renames it over
 * the target and finally syncs the folder; that order is what keeps a partial copy from showing
 * under the real name. Failures leave by exception, and the destructors of FileDescriptor and
 * PendingCopy do the cleaning up. clearFolder instead carries on past files it cannot delete and
 * collects them in its result.
 */
#include "common/core/file_ops.h"

#include "common/core/user_error.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tesela::common {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBlockSize = 8192;

// Sole owner of a descriptor, with -1 meaning none. Declaring the move constructor removes
// copying, so no descriptor is closed twice; close() likewise resets fd_ first, leaving the
// destructor nothing to do even when closing fails.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, reporting the error a deferred write may only show here.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

// The temporary copy; removed unless it was renamed into place.
class PendingCopy {
public:
    PendingCopy(fs::path path, FileDescriptor fd) : path_(std::move(path)), fd_(std::move(fd)) {}
    // With copying deleted there is no implicit move either, so createTemporary must return a
    // freshly built object, which C++17 constructs directly in the caller.
    PendingCopy(const PendingCopy&) = delete;
    PendingCopy& operator=(const PendingCopy&) = delete;
    ~PendingCopy() {
        if (!committed_)
            ::unlink(path_.c_str());
    }
    FileDescriptor& fd() { return fd_; }
    const fs::path& path() const { return path_; }
    void committed() { committed_ = true; }

private:
    fs::path path_;
    FileDescriptor fd_;
    bool committed_ = false;
};

FileDescriptor openSource(const fs::path& file) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    // Checking the open descriptor rather than the path ensures the test applies to the very file
    // that will be read. Directories and devices are refused with the same message.
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        raiseUserError("Error en la apertura");
    return fd;
}

// A new file next to the target, named so it cannot clash with a company file or another copy.
PendingCopy createTemporary(const fs::path& folder, const fs::path& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path path = folder / ("." + name.string() + ".copia-" + std::to_string(::getpid()) +
                                  "-" + std::to_string(counter++));
        // O_EXCL makes creation fail if the name exists, so nothing is overwritten. A name such as
        // ".datos.db.copia-4321-0" may be left from an earlier process with the same id; the next
        // attempt then uses a higher counter. Any other error ends the loop at once.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return PendingCopy(path, FileDescriptor(fd));
        if (errno != EEXIST)
            break;
    }
    raiseUserError("Error en la creación");
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // write may take only part of the block, so the loop advances by what was accepted; an
        // interrupted call is simply repeated.
        ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

void copyBlocks(int from, int to) {
    std::array<char, kBlockSize> block;
    for (;;) {
        ssize_t got = ::read(from, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            raiseUserError("Error en la lectura");
        // Zero bytes read means end of file, so an empty source gives an empty copy.
        if (got == 0)
            return;
        if (!writeAll(to, block.data(), static_cast<std::size_t>(got)))
            raiseUserError("Error en la escritura");
    }
}

// Makes the rename itself durable. The copy is complete either way, so a failure here is not
// reported.
void syncFolder(const fs::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

} // namespace

void copyFileToFolder(const fs::path& file, const fs::path& folder) {
    FileDescriptor source = openSource(file);
    fs::path name = file.filename();
    PendingCopy copy = createTemporary(folder, name);
    copyBlocks(source.get(), copy.fd().get());
    // Data must reach the disk before the rename, or a crash could leave the real name on
    // incomplete contents. Closing is checked as well, since it can report a late write error.
    if (::fsync(copy.fd().get()) != 0 || !copy.fd().close())
        raiseUserError("Error en la escritura");
    fs::path target = folder / name;
    // Both names are in the same folder, so the rename replaces the target in one step.
    if (::rename(copy.path().c_str(), target.c_str()) != 0)
        raiseUserError("Error al reemplazar " + target.string());
    copy.committed();
    syncFolder(folder);
}

std::string FolderClearing::message() const {
    // A folder error takes precedence over the list of files. With three files left, the text
    // names the first and adds "ni otros 2 archivos".
    if (!error.empty())
        return error;
    if (notDeleted.empty())
        return {};
    std::string text = "No se pudo borrar " + notDeleted.front().string();
    if (notDeleted.size() > 1)
        text += " ni otros " + std::to_string(notDeleted.size() - 1) + " archivos";
    return text;
}

FolderClearing clearFolder(const fs::path& folder) {
    FolderClearing result;
    std::error_code ec;
    // Only a definite "not there" returns early; if the check itself fails, the iterator below
    // meets the problem and it is reported.
    if (!fs::exists(folder, ec) && !ec)
        return result;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code statusError;
        // symlink_status does not follow links, so a symbolic link stays even when it points to a
        // regular file.
        if (it->symlink_status(statusError).type() != fs::file_type::regular)
            continue;
        std::error_code removeError;
        if (!fs::remove(it->path(), removeError) || removeError)
            result.notDeleted.push_back(it->path());
    }
    // Set when opening the folder or advancing through it failed; files deleted before that stay
    // deleted.
    if (ec)
        result.error = "No se pudo leer la carpeta " + folder.string();
    return result;
}

std::int64_t fileSize(const fs::path& file) {
    std::error_code ec;
    // Unlike clearFolder, this follows symbolic links, so a link to a regular file gives the size
    // of its target.
    if (!fs::is_regular_file(file, ec))
        return -1;
    auto size = fs::file_size(file, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

} // namespace tesela::common
