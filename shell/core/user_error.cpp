/*
 * Turns a message into a thrown UserError; the call never returns normally.
 */
#include "shell/core/user_error.h"

namespace tesela::shell {

void raiseUserError(const std::string& message) {
    throw UserError(message);
}

} // namespace tesela::shell
