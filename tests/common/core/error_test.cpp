/*
 * Checks the exception that carries a message for the user and the trimming of messages for
 * display. A message that starts with "ERROR" loses those five letters and is then cut at 251
 * characters.
 */
#include "common/core/error_display.h"
#include "common/core/user_error.h"

#include <gtest/gtest.h>

using namespace tesela::common;

TEST(UserError, CarriesTheMessageToTheCatcher) {
    try {
        raiseUserError(" RUT INVALIDO ");
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        // Caught through the base class, the object must still be a UserError, so handlers can
        // tell it from other exceptions.
        EXPECT_NE(dynamic_cast<const UserError*>(&e), nullptr);
        EXPECT_STREQ(e.what(), " RUT INVALIDO ");
    }
}

TEST(ErrorDisplay, EngineMessagesLoseTheirPrefixAndAreCut) {
    EXPECT_EQ(errorDisplayText("Debe ingresar la cuenta"), "Debe ingresar la cuenta");
    // Just the five letters go; the colon after them stays. The match is case-sensitive, as "Error
    // en la apertura" below shows.
    EXPECT_EQ(errorDisplayText("ERROR: tabla ocupada"), ": tabla ocupada");
    EXPECT_EQ(errorDisplayText("ERROR"), "");
    EXPECT_EQ(errorDisplayText("Error en la apertura"), "Error en la apertura");

    std::string longMessage = "ERROR" + std::string(300, 'x');
    EXPECT_EQ(errorDisplayText(longMessage), std::string(251, 'x'));
    // A message not starting with the prefix is never cut.
    EXPECT_EQ(errorDisplayText(std::string(300, 'y')), std::string(300, 'y'));
}

TEST(ErrorDisplay, CountsAccentedLettersAsOneCharacter) {
    std::string accented;
    // Each of these letters takes two bytes in UTF-8, so the 251 kept are 502 bytes; a cut counted
    // in bytes would keep about half of them.
    for (int i = 0; i < 260; ++i)
        accented += "ó";
    std::string shown = errorDisplayText("ERROR" + accented);
    std::string expected;
    for (int i = 0; i < 251; ++i)
        expected += "ó";
    EXPECT_EQ(shown, expected);
}
