#pragma once
// Starts a test program and waits for it: whether it died of SIGKILL (it reached the point it
// was told to stop at) or its exit code.

#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace tesela::maintenance::testing {

struct ChildEnd {
    bool killed = false;
    int exitCode = -1;
};

inline ChildEnd runChildProgram(const std::string& program,
                                const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return {};
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
            WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

} // namespace tesela::maintenance::testing
