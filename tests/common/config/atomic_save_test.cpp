/*
 * Saves over files in a temporary folder while the disk, the permissions or the path is made to
 * fail, and checks that the old content survives. The two tests of IniFile::save write and load
 * the old file first and set up the failure afterwards, so that nothing but the save can meet it.
 * Counting the folder's entries then shows whether a temporary file stayed behind.
 */
#include "common/config/atomic_file.h"
#include "common/config/file_access_error.h"
#include "common/config/ini_file.h"
#include "tests/support/temp_folder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace tesela::common {
namespace {

using test_support::TempFolder;
namespace fs = std::filesystem;

using test_support::readFile;
using test_support::writeFile;

std::size_t filesIn(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
}

// Lets writes of the calling process fail past a size, as on a full disk; even root cannot
// write past it. Restored on scope exit.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // lets the write return an error instead, so this comes before the limit is lowered.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit drops. The hard limit stays, so the destructor can raise the soft
        // one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

IniFile bigIni() {
    IniFile ini;
    // The key lines alone take 47 bytes each, 94,000 in all, far past the 4096 allowed below.
    for (int i = 0; i < 2000; ++i)
        ini.writeString("Sección " + std::to_string(i), "Clave", std::string(40, 'x'));
    return ini;
}

TEST(AtomicSave, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    TempFolder folder;
    const auto file = folder / "parametros.Ini";
    const std::string old = "[DIRECCIONES CONTABILIDAD]\nEMPRESAS=/datos\n";
    writeFile(file, old);

    auto ini = IniFile::load(file);
    ini = bigIni();
    {
        FileSizeLimit limit(4096);
        EXPECT_THROW(ini.save(file), FileAccessError);
    }
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(filesIn(folder.path()), 1u);
}

TEST(AtomicSave, AReadOnlyFolderAfterLoadLeavesTheOldFileWhole) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders; the size-limit test covers this";
    TempFolder folder;
    const auto file = folder / "parametros.Ini";
    const std::string old = "[Propietario]\nNombre=Ana\n";
    writeFile(file, old);
    auto ini = IniFile::load(file);
    ini.writeString("Propietario", "Nombre", "Beatriz");
    // The file itself stays writable, but no entry can be created or renamed in its folder.
    fs::permissions(folder.path(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_THROW(ini.save(file), FileAccessError);
    EXPECT_EQ(readFile(file), old);
}

TEST(AtomicSave, ReplacesTheContentKeepingPermissionsAndLinks) {
    TempFolder folder;
    const auto file = folder / "real.Ini";
    writeFile(file, "viejo");
    // Mode 0640 differs from the 0644 a new file gets under the usual umask of 022, so a
    // replacement that did not take over the mode would show.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(file, folder / "enlace.Ini");

    writeFileAtomically(folder / "enlace.Ini", "nuevo");
    EXPECT_EQ(readFile(file), "nuevo");
    // A rename onto the link's own path would have put a regular file in its place.
    EXPECT_TRUE(fs::is_symlink(folder / "enlace.Ini"));
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The real file and the link; a third entry would be a leftover temporary file.
    EXPECT_EQ(filesIn(folder.path()), 2u);
}

TEST(AtomicSave, AMissingFolderIsReportedWithTheFileName) {
    TempFolder folder;
    const auto file = folder / "no-existe" / "parametros.Ini";
    try {
        writeFileAtomically(file, "x");
        FAIL() << "no error";
    } catch (const FileAccessError& error) {
        EXPECT_EQ(error.userMessage(), "No se puede grabar el archivo " + file.string());
        EXPECT_EQ(error.operation(), FileAccessError::Operation::Write);
    }
}

} // namespace
} // namespace tesela::common
