#pragma once
// One-way password hashes for `Clave`: Argon2id with a random salt, in libsodium's text form
// ("$argon2id$v=19$m=...,t=...,p=...$salt$hash"), which carries its own parameters so a
// stored hash keeps verifying after the limits change.

#include <string>
#include <string_view>

namespace tesela::users {

// A fresh salted hash of the password (interactive limits). Throws std::runtime_error when
// the hashing library cannot run (it is started on first use) or runs out of memory.
std::string hashPassword(std::string_view clear);

// True when the typed password gives the stored hash. A value that is not a hash never
// verifies.
bool verifyPasswordHash(std::string_view storedHash, std::string_view typed);

// Whether a stored `Clave` is a password hash (as opposed to a clear password of an older
// table).
bool isPasswordHash(std::string_view stored);

// Whether a hash was made with limits other than today's and should be made again at the
// next successful login.
bool hashNeedsRenewal(std::string_view storedHash);

} // namespace tesela::users
