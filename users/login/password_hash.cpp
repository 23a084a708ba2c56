/*
 * Creates, recognises and verifies Argon2 password texts with libsodium; the functions that call
 * into the library go through startLibrary() first.
 */
#include "users/login/password_hash.h"

#include <sodium.h>
#include <stdexcept>

namespace tesela::users {

namespace {

constexpr std::string_view kArgon2idPrefix = "$argon2id$";
constexpr std::string_view kArgon2iPrefix = "$argon2i$";

// sodium_init() gives 1 when the library is already running, hence the test for >= 0. The static
// keeps the first result, so after a failure each later call throws too.
void startLibrary() {
    static const bool started = sodium_init() >= 0;
    if (!started)
        throw std::runtime_error("No se pudo iniciar la biblioteca de cifrado de claves");
}

} // namespace

std::string hashPassword(std::string_view clear) {
    startLibrary();
    char out[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str_alg(out, clear.data(), clear.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("No hay memoria suficiente para cifrar la clave");
    return out;
}

bool verifyPasswordHash(std::string_view storedHash, std::string_view typed) {
    // crypto_pwhash_STRBYTES includes the terminating zero, so a text of that length or more
    // cannot be a libsodium hash.
    if (!isPasswordHash(storedHash) || storedHash.size() >= crypto_pwhash_STRBYTES)
        return false;
    startLibrary();
    const std::string terminated(storedHash); // the library reads up to the terminating zero
    return crypto_pwhash_str_verify(terminated.c_str(), typed.data(), typed.size()) == 0;
}

bool isPasswordHash(std::string_view stored) {
    return stored.starts_with(kArgon2idPrefix) || stored.starts_with(kArgon2iPrefix);
}

bool hashNeedsRenewal(std::string_view storedHash) {
    // Argon2i hashes still verify but are renewed whatever their limits, which moves them to
    // Argon2id.
    if (!storedHash.starts_with(kArgon2idPrefix) || storedHash.size() >= crypto_pwhash_STRBYTES)
        return true;
    startLibrary();
    const std::string terminated(storedHash);
    // Also true for -1, the library's answer to a text it cannot parse.
    return crypto_pwhash_str_needs_rehash(terminated.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
}

} // namespace tesela::users
