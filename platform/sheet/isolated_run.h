#pragma once
// Runs work that trusts a library we cannot vouch for (FreeXL on a damaged file may write past
// its buffers or crash) in a child process, so the worst it can do is end that child. The work
// hands back bytes; the parent gets them once the child has ended well.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace tesela::sheet {

enum class IsolatedFailure { Died, TooMuchOutput, TimedOut, CannotStart };

struct IsolatedResult {
    std::optional<std::string> output; // set when the child ended well
    IsolatedFailure failure = IsolatedFailure::Died;
};

// `work` must not throw. Where processes cannot be forked (Windows) it runs in this process.
IsolatedResult runIsolated(const std::function<std::string()>& work, std::size_t maxOutput,
                           std::chrono::seconds allowed);

} // namespace tesela::sheet
