#include "platform/text/utf8.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace tesela::text {
namespace {

struct EncodeCase {
    char32_t codePoint;
    std::string_view bytes;
};

const EncodeCase kEncodings[] = {
    {U'A', "A"},
    {0x7F, "\x7F"},
    {0x80, "\xC2\x80"},
    {U'ñ', "\xC3\xB1"},
    {0x7FF, "\xDF\xBF"},
    {0x800, "\xE0\xA0\x80"},
    {U'€', "\xE2\x82\xAC"},
    {0xFFFF, "\xEF\xBF\xBF"},
    {0x10000, "\xF0\x90\x80\x80"},
    {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    // What UTF-8 cannot hold becomes U+FFFD.
    {0xD800, "\xEF\xBF\xBD"},
    {0xDFFF, "\xEF\xBF\xBD"},
    {0x110000, "\xEF\xBF\xBD"},
};

TEST(Utf8, EncodesAndDecodesEveryLength) {
    for (const auto& c : kEncodings) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(c.codePoint));
        std::string out = "x";
        appendUtf8(out, c.codePoint);
        EXPECT_EQ(out, "x" + std::string(c.bytes));
        std::size_t pos = 0;
        const auto decoded = decodeUtf8(c.bytes, pos);
        ASSERT_TRUE(decoded.has_value());
        const bool representable =
            c.codePoint <= 0x10FFFF && !(c.codePoint >= 0xD800 && c.codePoint <= 0xDFFF);
        EXPECT_EQ(*decoded, representable ? c.codePoint : 0xFFFD);
        EXPECT_EQ(pos, c.bytes.size());
        EXPECT_TRUE(isValidUtf8(c.bytes));
    }
}

const std::string_view kMalformed[] = {
    "\x80",             // a continuation byte alone
    "\xC0\x80",         // overlong two-byte form of NUL
    "\xC1\xBF",         // overlong two-byte form
    "\xE0\x9F\xBF",     // overlong three-byte form
    "\xF0\x8F\xBF\xBF", // overlong four-byte form
    "\xED\xA0\x80",     // a surrogate
    "\xF4\x90\x80\x80", // past U+10FFFF
    "\xF5\x80\x80\x80", // lead byte never used
    "\xC3",             // cut after the lead
    "\xE2\x82",         // cut in the middle
    "\xC3(",            // continuation missing
};

TEST(Utf8, MalformedSequencesMoveOneByteOn) {
    for (const auto bytes : kMalformed) {
        SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
        std::size_t pos = 0;
        EXPECT_FALSE(decodeUtf8(bytes, pos).has_value());
        EXPECT_EQ(pos, 1u);
        EXPECT_FALSE(isValidUtf8(bytes));
        EXPECT_FALSE(isValidUtf8("Año " + std::string(bytes)));
    }
}

TEST(Utf8, DecodingWalksAText) {
    const std::string_view text = "Ñu\xFF€";
    std::size_t pos = 0;
    EXPECT_EQ(decodeUtf8(text, pos), U'Ñ');
    EXPECT_EQ(decodeUtf8(text, pos), U'u');
    EXPECT_EQ(decodeUtf8(text, pos), std::nullopt);
    EXPECT_EQ(decodeUtf8(text, pos), U'€');
    EXPECT_EQ(pos, text.size());
    EXPECT_TRUE(isValidUtf8(""));
    EXPECT_TRUE(isValidUtf8("Ñuñoa 1.234,5 €"));
}

// Field sizes and positions in messages count characters: continuation bytes belong to the
// character before them, and a stray one is not counted either.
TEST(Utf8, CountsCharactersNotBytes) {
    EXPECT_EQ(characterCount(""), 0u);
    EXPECT_EQ(characterCount("Caja"), 4u);
    EXPECT_EQ(characterCount("Año Ñuñoa €"), 11u);
    EXPECT_EQ(characterCount("\xF0\x9F\x98\x80"), 1u);
    EXPECT_EQ(characterCount("a\x80"
                             "b"),
              2u);
    EXPECT_TRUE(isUtf8Continuation('\x80'));
    EXPECT_TRUE(isUtf8Continuation('\xBF'));
    EXPECT_FALSE(isUtf8Continuation('\xC3'));
    EXPECT_FALSE(isUtf8Continuation('A'));
}

} // namespace
} // namespace tesela::text
