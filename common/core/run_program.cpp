#include "common/core/run_program.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tesela::common {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDocumentOpener = "xdg-open";

enum class Detach { No, Yes };

bool isExecutableFile(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::optional<fs::path> findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr)
        return std::nullopt;
    std::string_view dirs(path);
    while (!dirs.empty()) {
        auto colon = dirs.find(':');
        std::string_view dir = dirs.substr(0, colon);
        fs::path candidate = fs::path(dir.empty() ? "." : std::string(dir)) / name;
        if (isExecutableFile(candidate))
            return fs::absolute(candidate);
        if (colon == std::string_view::npos)
            break;
        dirs.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

// The argument list to start: the program itself, or the opener with the document. Paths are
// made absolute because the child changes folder first, and so that a document named "-x"
// cannot pass for an option of the opener.
std::optional<std::vector<std::string>> commandFor(const ProgramRun& run) {
    const fs::path& file = run.file;
    if (file.empty())
        return std::nullopt;
    std::error_code ec;
    fs::path path = file;
    if (!file.has_parent_path() && !fs::exists(file, ec)) {
        auto found = findOnPath(file.string());
        if (!found)
            return std::nullopt;
        path = *found;
    }
    path = fs::absolute(path, ec);
    if (ec || !fs::exists(path, ec))
        return std::nullopt;

    std::vector<std::string> args;
    if (isExecutableFile(path)) {
        args.push_back(path.string());
        args.insert(args.end(), run.parameters.begin(), run.parameters.end());
    } else {
        args.push_back(kDocumentOpener);
        args.push_back(path.string());
    }
    return args;
}

class SpawnSetup {
public:
    SpawnSetup() {
        ::posix_spawn_file_actions_init(&actions_);
        ::posix_spawnattr_init(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
    ~SpawnSetup() {
        ::posix_spawnattr_destroy(&attributes_);
        ::posix_spawn_file_actions_destroy(&actions_);
    }

    bool prepare(const fs::path& folder, Detach detach) {
        if (!folder.empty() && ::posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str()))
            return false;
        // The child starts with default signal handling and nothing blocked, whatever the
        // program has set up for itself.
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        if (detach == Detach::Yes)
            flags |= POSIX_SPAWN_SETSID; // not stopped by a signal to tesela's terminal
        return ::posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
               ::posix_spawnattr_setsigdefault(&attributes_, &all) == 0 &&
               ::posix_spawnattr_setflags(&attributes_, flags) == 0;
    }

    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

// Programs started without waiting are collected here once finished, so they do not linger
// as zombies; waitpid on their own ids leaves other children (Qt's processes) alone.
std::vector<pid_t>& startedPrograms() {
    static std::vector<pid_t> pids;
    return pids;
}

void collectFinishedPrograms() {
    auto& pids = startedPrograms();
    std::erase_if(pids, [](pid_t pid) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

std::optional<pid_t> start(const ProgramRun& run, Detach detach) {
    auto args = commandFor(run);
    if (!args)
        return std::nullopt;
    SpawnSetup setup;
    if (!setup.prepare(run.folder, detach))
        return std::nullopt;
    std::vector<char*> argv;
    for (auto& a : *args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp only matters for the document opener; programs come with a full path.
    if (::posix_spawnp(&pid, argv[0], setup.actions(), setup.attributes(), argv.data(), environ) !=
        0)
        return std::nullopt;
    return pid;
}

} // namespace

bool runProgram(const ProgramRun& run) {
    collectFinishedPrograms();
    auto pid = start(run, Detach::Yes);
    if (!pid)
        return false;
    startedPrograms().push_back(*pid);
    return true;
}

std::optional<int> runProgramAndWait(const ProgramRun& run) {
    auto pid = start(run, Detach::No);
    if (!pid)
        return std::nullopt;
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(*pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    if (r != *pid || !WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status);
}

} // namespace tesela::common
