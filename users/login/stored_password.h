#pragma once
// The password check of a login against what `Clave` holds. Tables written before passwords
// were hashed hold the password itself (at most 20 characters): such a value is compared in
// clear once, and the successful login writes the hash in its place.

#include <string_view>

namespace tesela::users {

// Width of `Clave` in the older tables, which held the password itself.
inline constexpr std::size_t kOlderClaveWidth = 20;

struct PasswordCheck {
    bool matches = false;
    // The stored value is not a current hash: after a successful login it is to be replaced
    // by a fresh hash of the typed password.
    bool storeNewHash = false;
};

// A hash is verified; a value that is not a hash and fits the older width is compared in
// clear (an empty value matches an empty password, as it always did); anything else (a
// damaged hash, an over-long text) never matches.
PasswordCheck checkStoredPassword(std::string_view stored, std::string_view typed);

} // namespace tesela::users
