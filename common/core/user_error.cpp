/*
 * Throws the message as a UserError; control never returns normally.
 */
#include "common/core/user_error.h"

namespace tesela::common {

void raiseUserError(const std::string& message) {
    throw UserError(message);
}

} // namespace tesela::common
