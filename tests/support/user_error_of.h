#pragma once
// The message of the user error a call raises, for tests that check the exact Spanish text.

#include "common/core/user_error.h"

#include <string>

namespace tesela::test_support {

// The message of the UserError the call raises, or "(sin error)".
template <class F> std::string userErrorOf(F&& call) {
    try {
        call();
    } catch (const common::UserError& error) {
        return error.what();
    }
    return "(sin error)";
}

} // namespace tesela::test_support
