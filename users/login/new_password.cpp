/*
 * Checks a new password for emptiness first, so two blank entries do not pass as equal.
 */
#include "users/login/new_password.h"

#include "common/core/user_error.h"

#include <string>

namespace tesela::users {

void checkNewPassword(std::string_view typed, std::string_view repeated,
                      std::string_view initialPassword) {
    if (typed.empty())
        common::raiseUserError(std::string(kNewPasswordEmpty));
    if (typed != repeated)
        common::raiseUserError(std::string(kNewPasswordsDiffer));
    // typed is not empty here, so an empty initialPassword refuses nothing.
    if (typed == initialPassword)
        common::raiseUserError(std::string(kNewPasswordIsInitial));
}

} // namespace tesela::users
