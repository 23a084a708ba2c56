/*
 * Checks the launching of programs by running real ones. runProgram tells whether the program
 * started; runProgramAndWait gives its exit code, or nullopt if it did not start. The other tests
 * cover parameters passed unchanged and documents handed to xdg-open.
 */
#include "common/core/run_program.h"
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace tesela::common;
using namespace tesela::test_support;
namespace fs = std::filesystem;

TEST(RunProgram, ReportsWhetherTheProgramStarted) {
    EXPECT_EQ(runProgramAndWait({"/bin/true", {}, {}}), 0);
    EXPECT_EQ(runProgramAndWait({"/bin/false", {}, {}}), 1);
    EXPECT_EQ(runProgramAndWait({"true", {}, {}}), 0); // found on the PATH
    EXPECT_TRUE(runProgram({"/bin/true", {}, {}}));
    EXPECT_TRUE(runProgram({"/bin/false", {}, {}})); // started; its outcome is its own

    EXPECT_FALSE(runProgram({"/no/existe", {}, {}}));
    EXPECT_FALSE(runProgram({"no-existe-este-programa", {}, {}}));
    EXPECT_FALSE(runProgram({"", {}, {}}));
    // The program exists but its working folder does not, and that too counts as not started.
    EXPECT_FALSE(runProgram({"/bin/true", {}, "/no/existe"}));
    EXPECT_EQ(runProgramAndWait({"/bin/true", {}, "/no/existe"}), std::nullopt);
}

TEST(RunProgram, ParametersArriveAsTheyAreInTheWorkingFolder) {
    TempFolder temp;
    // If a shell read these names, it would split them or run what is inside, and touch would
    // create other files.
    std::vector<std::string> names = {"a b; rm -rf x", "$(touch pwned)", "`touch pwned2`",
                                      "c'\"d|e&f>g"};
    // The names are relative, so the files land in temp only if the working folder was applied.
    EXPECT_EQ(runProgramAndWait({"touch", names, temp.path()}), 0);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(namesIn(temp.path()), names);
}

TEST(RunProgram, DocumentsGoToTheDesktopOpener) {
    TempFolder temp;
    fs::path bin = temp.path() / "bin";
    fs::create_directory(bin);
    // Stands in for xdg-open: records the arguments it was given, one a line.
    writeFile(bin / "xdg-open",
              "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/abierto\"\n");
    fs::permissions(bin / "xdg-open", fs::perms(0755));
    fs::path document = temp.path() / "informe; rm -rf x.pdf";
    writeFile(document, "%PDF");

    std::string savedPath = std::getenv("PATH");
    ::setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);
    auto opened = runProgramAndWait({document, {"ignorado"}, temp.path()});
    ::setenv("PATH", savedPath.c_str(), 1);

    EXPECT_EQ(opened, 0);
    // One line means one argument: the whole path, blanks and semicolon included, without
    // "ignorado".
    EXPECT_EQ(readFile(bin / "abierto"), document.string() + "\n");
}
