/*
 * Checks conversion between UTF-8 and Windows-1252 in both directions. Towards Windows-1252, what
 * has no place there becomes "?"; towards UTF-8, each byte gives some character, so a round trip
 * that starts from bytes loses nothing.
 */
#include "platform/text/utf8.h"
#include "platform/text/windows1252.h"

#include <gtest/gtest.h>
#include <string>

namespace tesela::text {
namespace {

TEST(Windows1252, ConvertsBothWaysAndMarksWhatItLacks) {
    EXPECT_EQ(utf8ToWindows1252("Año Ñuñoa"), "A\xF1o \xD1u\xF1oa");
    EXPECT_EQ(utf8ToWindows1252("€ – “x”"), "\x80 \x96 \x93x\x94");
    // One "?" stands for a whole character, not for each of its bytes: "Ω" takes two in UTF-8 and
    // "中" three.
    EXPECT_EQ(utf8ToWindows1252("Ω 中"), "? ?");
    EXPECT_EQ(utf8ToWindows1252("a\xFF"
                                "b"),
              "a?b"); // not UTF-8 at all
    EXPECT_EQ(windows1252ToUtf8("A\xF1o \x80\x96"), "Año €–");
    // All 255 values from 1 to 255 make the round trip, including the unassigned ones, so no two
    // bytes may decode to the same character.
    std::string everyByte;
    for (int b = 1; b < 256; ++b)
        everyByte += static_cast<char>(b);
    EXPECT_EQ(utf8ToWindows1252(windows1252ToUtf8(everyByte)), everyByte);
    EXPECT_TRUE(isValidUtf8("Año"));
    EXPECT_FALSE(isValidUtf8("A\xF1o"));
    EXPECT_FALSE(isValidUtf8("\xC0\xAF")); // overlong
}

TEST(Windows1252, ReadsItsOwnUpperHalfAndKeepsUnassignedBytes) {
    EXPECT_EQ(windows1252ToUtf8("A\xF1o Contable \xC1rea"), "Año Contable Área");
    // Between 80 and 9F this code page has printable characters where Latin-1 has controls, so
    // copying the byte value as the code point would be wrong here.
    EXPECT_EQ(windows1252ToUtf8("\x80 \x8A \x92 \x9F"), "€ Š ’ Ÿ");
    // Unassigned bytes keep their number instead of disappearing.
    EXPECT_EQ(windows1252ToUtf8("\x81"), "\xC2\x81");
}

} // namespace
} // namespace tesela::text
