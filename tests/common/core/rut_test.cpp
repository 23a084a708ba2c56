#include "common/core/rut.h"

#include <gtest/gtest.h>

using namespace tesela::common;

TEST(RutCheckDigit, IsModulo11WithWeightsTwoToSeven) {
    struct Case {
        const char* digits;
        char expected;
    };
    for (auto c : {Case{"12345678", '5'}, Case{"1234", '3'}, Case{"11111111", '1'},
                   Case{"5555555", '9'}, Case{"  001234", '3'}, Case{"0", '0'}, Case{"14", '0'},
                   Case{"6", 'K'}, Case{"10000004", '0'}}) {
        EXPECT_EQ(rutCheckDigit(c.digits), c.expected) << c.digits;
    }
}

TEST(Rut, ValidRutsComeBackInTheStoredForm) {
    struct Case {
        const char* entered;
        const char* stored;
    };
    for (auto c : {
             Case{"12.345.678-5", "12.345.678-5"},
             Case{"12345678-5", "12.345.678-5"},
             Case{"12.345678-5", "12.345.678-5"},
             Case{"1234-3", "  .  1.234-3"},
             Case{"1.234-3", "  .  1.234-3"},
             Case{"  .  1.234-3", "  .  1.234-3"}, // a stored RUT checks again unchanged
             Case{" 12345678-5 ", "12.345.678-5"},
             Case{"00001234-3", "  .  1.234-3"},
             Case{"1000005-K", " 1.000.005-K"},
             Case{"1000005-k", " 1.000.005-K"},
             Case{"14-0", "  .   . 14-0"},
             Case{"14-W", "  .   . 14-0"}, // W stands for a computed 0
             Case{"10.000.004-W", "10.000.004-0"},
             Case{"23 K", "  .   . 23-K"}, // any non-digit separates the check digit
             Case{"5-1", "  .   .  5-1"},
         }) {
        std::string rut = c.entered;
        EXPECT_TRUE(checkAndFormatRut(rut)) << c.entered;
        EXPECT_EQ(rut, c.stored) << c.entered;
        EXPECT_EQ(rut.size(), 12u);
    }
}

TEST(Rut, RefusedRutsAreLeftAsTyped) {
    for (const char* entered : {
             "",              // empty
             "5",             // one character
             "-",             // no digits
             "12.345.678-4",  // wrong check digit
             "12.345.678-W",  // W only stands for 0
             "14-w",          // and only in capitals
             "123456789-2",   // nine digits
             "123.456.789-2", // nine digits with points
             "12.3A5.678-5",  // a letter among the digits
             "12,345,678-5",  // commas are not thousands points
             "1.2345-3",      // point in the wrong place
             "12..345-3",     // doubled point
             "1 234-3",       // blank among the digits
             "123456785",     // no separator: the 8 would be dropped silently
             "12.345.678-55", // thirteen characters
             "12.345.678-",   // no check digit
         }) {
        std::string rut = entered;
        EXPECT_FALSE(checkAndFormatRut(rut)) << entered;
        EXPECT_EQ(rut, entered);
    }
}

TEST(Rut, KeepsTheMessageOfEveryCaller) {
    EXPECT_EQ(kRutInvalido, " RUT INVALIDO ");
}
