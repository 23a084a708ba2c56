/*
 * Checks copying a file into a folder, clearing a folder and reading a file's size, on real files
 * in a scratch folder. Failures are provoked for real, with missing paths, read-only folders and a
 * file size limit. Cases that change the process's user or limits run in a child process, and the
 * parent then inspects what is left on disk.
 */
#include "common/core/file_ops.h"
#include "common/core/user_error.h"
#include "tests/support/temp_folder.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace tesela::common;
using namespace tesela::test_support;
namespace fs = std::filesystem;

namespace {

// Serves as both the user and the group id that a root child changes to.
constexpr uid_t kNobody = 65534;

// A company file bigger than two blocks, with a last block that is not full.
std::string tableContent() {
    // Rows are numbered, so a block lost, repeated or out of order changes the text. The loop ends
    // with the first row that reaches 20000 bytes.
    std::string content;
    for (int i = 0; content.size() < 20000; ++i)
        content += "fila " + std::to_string(i) + ";";
    return content;
}

// Turns the outcome into a string, so a test can compare it in one line. No exception gives "<sin
// error>"; an exception other than UserError passes through.
std::string userErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const UserError& e) {
        return e.what();
    }
    return "<sin error>";
}

// Runs `check` in a child process that cannot write to folders made read-only: root ignores
// permissions, so there the child gives up root first. Exits 0 when `check` holds.
void expectWithoutWriteRights(const std::function<bool()>& check) {
    // The group is changed before the user, because a process that has given up root may no longer
    // change its group. Exit code 2 marks a failed change of user and 1 a failed check, so the two
    // can be told apart.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                ::_exit(2);
            ::_exit(check() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The disk "fills" after 10000 bytes: writes beyond fail instead of signalling. Run it in a
// child process, which keeps the limit to itself.
bool writeFailsWhenTheDiskFills(const fs::path& file, const fs::path& folder) {
    // By default this signal ends the process. Ignored, it lets the write that passes the limit
    // return an error, which the copy can then report.
    std::signal(SIGXFSZ, SIG_IGN);
    // The source has at least 20000 bytes, so the copy fails partway, after some data has been
    // written.
    rlimit limit{10000, 10000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return userErrorOf([&] { copyFileToFolder(file, folder); }) == "Error en la escritura";
}

// Gives each test a fresh source folder holding CUENTAS.DB and an empty target folder.
class FileOps : public ::testing::Test {
protected:
    void SetUp() override {
        // Open to the unprivileged child of the permission tests.
        fs::permissions(temp.path(), fs::perms(0755));
        source = temp.path() / "origen";
        target = temp.path() / "destino";
        fs::create_directory(source);
        fs::create_directory(target);
        // Modes are set explicitly because those given at creation depend on the umask. A child
        // that is no longer root must be able to enter both folders and read the file.
        fs::permissions(source, fs::perms(0755));
        fs::permissions(target, fs::perms(0755));
        file = source / "CUENTAS.DB";
        writeFile(file, tableContent());
        fs::permissions(file, fs::perms(0644));
    }

    TempFolder temp;
    fs::path source, target, file;
};

} // namespace

TEST_F(FileOps, CopyReplacesTheTargetAndLeavesNothingElse) {
    writeFile(target / "CUENTAS.DB", "version antigua y mas larga que nada");
    copyFileToFolder(file, target);
    EXPECT_EQ(readFile(target / "CUENTAS.DB"), tableContent());
    // The exact list also shows that no working file stays beside the copy.
    EXPECT_EQ(namesIn(target), std::vector<std::string>{"CUENTAS.DB"});

    writeFile(source / "VACIO.DB", "");
    copyFileToFolder(source / "VACIO.DB", target);
    EXPECT_EQ(fileSize(target / "VACIO.DB"), 0);
}

TEST_F(FileOps, CopyReportsASourceThatCannotBeOpened) {
    EXPECT_EQ(userErrorOf([&] { copyFileToFolder(source / "NOHAY.DB", target); }),
              "Error en la apertura");
    // A folder given as the source is refused with the same message as a missing file.
    EXPECT_EQ(userErrorOf([&] { copyFileToFolder(source, target); }), "Error en la apertura");
    EXPECT_TRUE(namesIn(target).empty());
}

TEST_F(FileOps, CopyReportsATargetThatCannotBeCreated) {
    EXPECT_EQ(userErrorOf([&] { copyFileToFolder(file, temp.path() / "nohay"); }),
              "Error en la creación");
    // The copy does not create a missing target folder.
    EXPECT_FALSE(fs::exists(temp.path() / "nohay"));
    // A file where the folder should be.
    EXPECT_EQ(userErrorOf([&] { copyFileToFolder(file, file); }), "Error en la creación");
    EXPECT_EQ(readFile(file), tableContent());
}

TEST_F(FileOps, CopyIntoAReadOnlyFolderKeepsTheOldFile) {
    writeFile(target / "CUENTAS.DB", "anterior");
    // Mode 0555 lets a process list and enter the folder but not create, rename or delete entries
    // in it.
    fs::permissions(target, fs::perms(0555));
    expectWithoutWriteRights([&] {
        return userErrorOf([&] { copyFileToFolder(file, target); }) == "Error en la creación";
    });
    EXPECT_EQ(readFile(target / "CUENTAS.DB"), "anterior");
    EXPECT_EQ(namesIn(target), std::vector<std::string>{"CUENTAS.DB"});
}

TEST_F(FileOps, AFailedWriteLeavesNoTruncatedFile) {
    writeFile(target / "CUENTAS.DB", "anterior");
    // The size limit ends with the child; the parent, which has no limit, then checks that the old
    // content survived the failed copy.
    EXPECT_EXIT(::_exit(writeFailsWhenTheDiskFills(file, target) ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readFile(target / "CUENTAS.DB"), "anterior");
    EXPECT_EQ(namesIn(target), std::vector<std::string>{"CUENTAS.DB"});

    // And with no file there before, none appears.
    fs::remove(target / "CUENTAS.DB");
    EXPECT_EXIT(::_exit(writeFailsWhenTheDiskFills(file, target) ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
    // Without an earlier file the folder must end up empty, with neither a partial copy nor a
    // working file.
    EXPECT_TRUE(namesIn(target).empty());
}

TEST_F(FileOps, ClearFolderDeletesFilesButNotSubfolders) {
    writeFile(target / "ITCONTTR.DB", "x");
    writeFile(target / "tranalisis.db", "y");
    writeFile(target / ".oculto", "z");
    fs::create_directory(target / "sub");
    writeFile(target / "sub" / "queda.db", "w");
    fs::create_symlink(file, target / "enlace");

    // Goes by kind of entry: the three regular files are deleted, the hidden one included, while
    // the subfolder and the symbolic link stay and do not count as failures.
    FolderClearing result = clearFolder(target);
    EXPECT_TRUE(result.ok()) << result.message();
    EXPECT_EQ(namesIn(target), (std::vector<std::string>{"enlace", "sub"}));
    EXPECT_EQ(readFile(target / "sub" / "queda.db"), "w");
    EXPECT_EQ(readFile(file), tableContent()); // the link's target is untouched

    // A folder that does not exist counts as already clear, but a file in the folder's place is an
    // error.
    EXPECT_TRUE(clearFolder(temp.path() / "nohay").ok());
    FolderClearing notAFolder = clearFolder(file);
    EXPECT_FALSE(notAFolder.ok());
    EXPECT_EQ(notAFolder.message(), "No se pudo leer la carpeta " + file.string());
}

TEST_F(FileOps, ClearFolderSaysWhichFilesStayed) {
    writeFile(target / "A.DB", "a");
    writeFile(target / "B.DB", "b");
    fs::permissions(target, fs::perms(0555));
    expectWithoutWriteRights([&] {
        FolderClearing result = clearFolder(target);
        auto stayed = result.notDeleted;
        // Directory order is unspecified, so the paths are sorted before the comparison. For the
        // same reason the message is checked just for the folder at its start, not for which file
        // it names.
        std::sort(stayed.begin(), stayed.end());
        // The message names one file and counts the rest: with two files left, "otros" is 1.
        return !result.ok() && stayed == std::vector<fs::path>{target / "A.DB", target / "B.DB"} &&
               result.message().starts_with("No se pudo borrar " + target.string()) &&
               result.message().ends_with(" ni otros 1 archivos");
    });
    EXPECT_EQ(namesIn(target), (std::vector<std::string>{"A.DB", "B.DB"}));
}

TEST_F(FileOps, FileSizeOrMinusOne) {
    EXPECT_EQ(fileSize(file), static_cast<std::int64_t>(tableContent().size()));
    EXPECT_EQ(fileSize(source / "NOHAY.DB"), -1);
    // A folder gives -1 as a missing file does, while an empty file gives 0.
    EXPECT_EQ(fileSize(source), -1);
}
