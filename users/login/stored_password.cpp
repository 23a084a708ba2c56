#include "users/login/stored_password.h"

#include "users/login/password_hash.h"

#include <sodium.h>

namespace tesela::users {

namespace {

// Equal texts, compared in a time that does not tell how many leading characters matched.
bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    if (a.empty())
        return true;
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

PasswordCheck checkStoredPassword(std::string_view stored, std::string_view typed) {
    if (isPasswordHash(stored)) {
        const bool matches = verifyPasswordHash(stored, typed);
        return {matches, matches && hashNeedsRenewal(stored)};
    }
    if (stored.size() > kOlderClaveWidth)
        return {};
    const bool matches = sameText(stored, typed);
    return {matches, matches};
}

} // namespace tesela::users
