/*
 * Runs a function in a forked child and carries its returned string back through a pipe. The
 * parent reads until the pipe closes, the output grows too big or the deadline passes, then
 * collects the child so that no zombie is left. On Windows the work runs directly in the calling
 * process.
 */
#include "platform/sheet/isolated_run.h"

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tesela::sheet {

#ifdef _WIN32

IsolatedResult runIsolated(const std::function<std::string()>& work, std::size_t maxOutput,
                           std::chrono::seconds) {
    // The work runs to its end here; its size is checked only afterwards.
    std::string output = work();
    if (output.size() > maxOutput)
        return {std::nullopt, IsolatedFailure::TooMuchOutput};
    return {std::move(output), IsolatedFailure::Died};
}

#else

namespace {

void writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A pipe may take only part of the bytes, so the loop goes on from where the last write
        // stopped.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

// Ends the child whatever state it is in, and collects it.
void stop(pid_t child) {
    ::kill(child, SIGKILL);
    int status = 0;
    // A signal can interrupt the wait; without the retry the child would stay a zombie.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

IsolatedResult runIsolated(const std::function<std::string()>& work, std::size_t maxOutput,
                           std::chrono::seconds allowed) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {std::nullopt, IsolatedFailure::CannotStart};
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return {std::nullopt, IsolatedFailure::CannotStart};
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        writeAll(pipeEnds[1], work());
        ::close(pipeEnds[1]);
        ::_exit(0); // no destructors or exit handlers of the parent's objects
    }
    ::close(pipeEnds[1]);
    const int in = pipeEnds[0];
    const auto deadline = std::chrono::steady_clock::now() + allowed;
    std::string output;
    char chunk[64 * 1024];
    // Reading has to come before waitpid(): a pipe holds a limited amount, and a child with more
    // to send would block in write and never exit.
    for (;;) {
        // Worked out anew each pass, so the time allowed covers the whole run and not each read.
        // Less than one millisecond truncates to 0 and counts as expired.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::close(in);
            stop(child);
            return {std::nullopt, IsolatedFailure::TimedOut};
        }
        pollfd ready{in, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled == 0)
            continue; // the deadline check above ends it
        const ssize_t n = ::read(in, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero is end of file, which can come only because the parent closed its own write end
        // above.
        if (n <= 0)
            break;
        output.append(chunk, static_cast<std::size_t>(n));
        // Exactly maxOutput bytes are accepted; the child is stopped at the first chunk that goes
        // past.
        if (output.size() > maxOutput) {
            ::close(in);
            stop(child);
            return {std::nullopt, IsolatedFailure::TooMuchOutput};
        }
    }
    ::close(in);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return {std::nullopt, IsolatedFailure::Died};
    }
    // A child killed by a signal fails this test even if all its bytes arrived. Died beside a set
    // output is only the default and means nothing.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {std::move(output), IsolatedFailure::Died};
    return {std::nullopt, IsolatedFailure::Died};
}

#endif

} // namespace tesela::sheet
