/*
 * Checks how login passwords are hashed and how the value held in the user table is compared with
 * what was typed. The first two tests pass texts from hashPassword straight to verifyPasswordHash.
 * The last goes through checkStoredPassword, which also tells whether a new hash has to replace
 * the stored value. The salt makes each hash different, so results are verified and not compared
 * with a fixed text.
 */
#include "users/login/password_hash.h"
#include "users/login/stored_password.h"

#include <gtest/gtest.h>

namespace tesela::users {
namespace {

TEST(PasswordHash, IsSaltedArgon2idThatOnlyTheRightPasswordVerifies) {
    const auto first = hashPassword("CANDELORIA");
    const auto second = hashPassword("CANDELORIA");
    EXPECT_TRUE(first.starts_with("$argon2id$")) << first;
    EXPECT_NE(first, second) << "each hash has its own salt";
    EXPECT_EQ(first.find("CANDELORIA"), std::string::npos);
    EXPECT_LE(first.size(), 128u) << "must fit the catalogue's Clave";
    EXPECT_TRUE(isPasswordHash(first));
    EXPECT_FALSE(hashNeedsRenewal(first));

    EXPECT_TRUE(verifyPasswordHash(first, "CANDELORIA"));
    EXPECT_TRUE(verifyPasswordHash(second, "CANDELORIA"));
    EXPECT_FALSE(verifyPasswordHash(first, "candeloria"));
    EXPECT_FALSE(verifyPasswordHash(first, ""));
    EXPECT_FALSE(verifyPasswordHash("CANDELORIA", "CANDELORIA")) << "a clear value is no hash";
}

TEST(PasswordHash, AnEmptyPasswordAndLongOrAccentedOnesHashAndVerify) {
    for (std::string clear : {std::string(), std::string("ñandú-Ü"), std::string(300, 'x')}) {
        const auto hash = hashPassword(clear);
        EXPECT_TRUE(verifyPasswordHash(hash, clear)) << clear;
        // The extra character catches truncation: if only the first 300 characters were hashed,
        // 301 of them would still verify.
        EXPECT_FALSE(verifyPasswordHash(hash, clear + "x")) << clear;
    }
}

// What `Clave` may hold: a hash, the clear password of an older table (at most 20
// characters), or something damaged.
TEST(StoredPassword, HashesVerifyOlderClearValuesMatchOnceAndAnythingElseNeverMatches) {
    const auto hash = hashPassword("secreto");
    // Same length and same prefix, so the value still looks like a hash, but its tail no longer
    // belongs to the password.
    const std::string damaged = hash.substr(0, hash.size() - 4) + "AAAA";
    struct Case {
        std::string stored;
        std::string typed;
        bool matches;
        // True only beside a match on a clear value; a failed attempt must not rewrite the row.
        bool storeNewHash;
    };
    const Case cases[] = {
        {hash, "secreto", true, false},
        {hash, "Secreto", false, false},
        {"secreto", "secreto", true, true},                       // older table: compared in clear
        {"secreto", "secret", false, false},                      //
        {"secreto", "secreto ", false, false},                    // no trimming of what was typed
        {"", "", true, true},                                     // an older user without password
        {"", "x", false, false},                                  //
        {std::string(20, 'a'), std::string(20, 'a'), true, true}, // the older width
        {std::string(21, 'a'), std::string(21, 'a'), false, false}, // never an older password
        {damaged, "secreto", false, false},
        {"$argon2id$", "", false, false},
    };
    for (const auto& c : cases) {
        const auto check = checkStoredPassword(c.stored, c.typed);
        EXPECT_EQ(check.matches, c.matches) << c.stored << " / " << c.typed;
        EXPECT_EQ(check.storeNewHash, c.storeNewHash) << c.stored << " / " << c.typed;
    }
}

} // namespace
} // namespace tesela::users
