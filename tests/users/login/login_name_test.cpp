/*
 * Tests the rules for user names that also serve as folder names, and the function that turns such
 * a name into a path. isValidLoginName answers yes or no, requireValidLoginName throws and
 * loginNameProblem gives the message; the same bad names go through the first two. The folder test
 * works on a real disk tree, since it needs an actual link.
 */
#include "common/core/user_error.h"
#include "users/login/login_name.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace tesela::users {
namespace {

namespace fs = std::filesystem;

TEST(LoginName, PlainFolderNamesUpToTenCharactersPass) {
    // The limit counts characters, not bytes: ten Ñ take 20 bytes in UTF-8 and pass, while eleven
    // are refused below. Dots may lead or repeat inside a name but not end it.
    for (const char* name : {"ANA", "ana_1", "j.perez", "jose-luis", "SUPERVISOR", "MUÑOZ",
                             "ÑÑÑÑÑÑÑÑÑÑ", "a..b", "...x", "0"})
        EXPECT_TRUE(isValidLoginName(name)) << name;
}

TEST(LoginName, NamesThatCouldLeaveOrBreakTheFolderAreRefusedWithAClearMessage) {
    // CON, nul.txt, Lpt1 and com9.a are device names that Windows reserves in either letter case,
    // even with an extension. The name with a zero byte needs its explicit length of 3, or it
    // would be cut to "a".
    const std::string cases[] = {
        "",
        ".",
        "..",
        "a/b",
        "../x",
        "x\\y",
        "/etc",
        "C:x",
        "ana b",
        " ana",
        "ana\t",
        "12345678901",
        "ana.",
        "CON",
        "nul.txt",
        "Lpt1",
        "com9.a",
        std::string("a\0b", 3),
        "ÑÑÑÑÑÑÑÑÑÑÑ",
        "ana*",
        "a?b",
        "a\"b",
        "a<b",
        "a|b",
    };
    for (const auto& name : cases) {
        EXPECT_FALSE(isValidLoginName(name)) << name;
        try {
            requireValidLoginName(name);
            ADD_FAILURE() << name;
        } catch (const common::UserError& error) {
            const std::string message = error.what();
            EXPECT_TRUE(message.starts_with("El nombre de usuario") ||
                        message.starts_with("Debe indicar"))
                << message;
        }
    }
    EXPECT_EQ(*loginNameProblem("12345678901"),
              "El nombre de usuario \"12345678901\" puede tener a lo más 10 caracteres");
    EXPECT_EQ(*loginNameProblem(""), "Debe indicar el nombre del usuario");
}

class UserFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps runs apart. The folder outside is made for real, so "../outside"
        // is refused although it exists.
        std::random_device seed;
        base_ = fs::temp_directory_path() / ("tesela-name-" + std::to_string(seed()));
        fs::create_directories(base_ / "transacciones");
        fs::create_directories(base_ / "outside");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    fs::path base_;
};

TEST_F(UserFolder, StaysADirectChildOfTheTransactionFolder) {
    const auto root = base_ / "transacciones";
    EXPECT_EQ(userFolderOf(root, "ANA"), root / "ANA");
    EXPECT_THROW(userFolderOf(root, ".."), common::UserError);
    EXPECT_THROW(userFolderOf(root, "../outside"), common::UserError);
    // A link planted in the transaction folder must not carry a user's tables elsewhere.
    fs::create_directory_symlink(base_ / "outside", root / "PEDRO");
    // PEDRO is a valid name, so the refusal has to come from where the link leads; checking the
    // message tells the two reasons apart.
    try {
        userFolderOf(root, "PEDRO");
        ADD_FAILURE() << "a link out of the transaction folder was accepted";
    } catch (const common::UserError& error) {
        EXPECT_NE(std::string(error.what()).find("queda fuera de la carpeta de transacciones"),
                  std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace tesela::users
