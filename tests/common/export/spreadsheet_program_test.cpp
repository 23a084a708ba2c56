// A spreadsheet program opens the exported file and sees the same cells: LibreOffice, run
// headless, turns it into CSV. Skipped where LibreOffice is not installed.

#include "common/export/gen_export.h"
#include "export_test_support.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Exports a small grid to a worksheet, has LibreOffice convert it to CSV in a child process, and
// compares the whole CSV text with the expected one. The program is looked up in PATH first,
// because the child is started by path and not through a shell. Waiting is bounded in time, so a
// converter that hangs fails the test instead of blocking the run. The worksheet, the converter's
// profile and the CSV share one temporary folder.
extern char** environ;

namespace tesela::common {
namespace {

std::optional<std::filesystem::path> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path)
        return std::nullopt;
    std::string folders = path;
    std::size_t start = 0;
    // The <= still visits an empty last piece: for "/a:" the second round starts at 3, which
    // equals the size. After the final piece start becomes size + 1 and the loop ends.
    while (start <= folders.size()) {
        auto end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const auto candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
        if (!candidate.empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// Runs the program with its arguments, no shell in between; the exit code, or -1 when it had to
// be stopped after the time allowed.
int run(const std::vector<std::string>& arguments, std::chrono::seconds allowed) {
    std::vector<char*> argv;
    for (const auto& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn does not search PATH, so the first argument must be a path to the program. It
    // returns an error number directly, and zero means the child was started.
    if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + allowed;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        // SIGKILL cannot be ignored, so the blocking wait that follows returns soon and leaves no
        // zombie process.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // A child ended by a signal has no exit code and also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SpreadsheetProgram, LibreOfficeReadsTheSameCells) {
    auto soffice = findProgram("soffice");
    if (!soffice)
        soffice = findProgram("libreoffice");
    if (!soffice)
        GTEST_SKIP() << "LibreOffice is not installed";

    testing::TempFolder folder;
    TGenExport exporter;
    exporter.Destino = folder.file("Balance.xls");
    exporter.columnKinds = {"ftString", "ftTrim", "ftFloat", "ftInteger", "ftDate", "ftMemo"};
    exporter.exportStringGrid({
        {"Cuenta", "Descripción", "Monto", "Cantidad", "Fecha", "Vacío"},
        {"1.1.01", " Caja Ñuñoa ", "1.234.567", "12", "15/03/2024", "x"},
        {"2.1", "Año \"2024\", cierre", "-12", "70.000", "", ""},
    });

    // A private profile keeps the user's settings, or an instance already running on them, out of
    // the conversion.
    const std::string profile = "file://" + (folder.path() / "perfil").string();
    const int code = run({soffice->string(), "-env:UserInstallation=" + profile, "--headless",
                          "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir",
                          folder.path().string(), exporter.Destino.string()},
                         std::chrono::seconds(180));
    ASSERT_EQ(code, 0) << "LibreOffice did not convert the file";
    // The ftMemo column is exported blank, so its "x" is missing here. Quotes inside a field are
    // doubled, and "70.000" arrives as the number 70000.
    EXPECT_EQ(testing::readFile(folder.file("Balance.csv")),
              "Cuenta,Descripción,Monto,Cantidad,Fecha,Vacío\n"
              "1.1.01,Caja Ñuñoa,1234567,12,15/03/2024,\n"
              "2.1,\"Año \"\"2024\"\", cierre\",-12,70000,,\n");
}

} // namespace
} // namespace tesela::common
