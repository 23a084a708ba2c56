/*
 * Checks trimming against named sets of blanks, at both ends or only at the right. The same text
 * is tried with different sets because a character outside the chosen set must stop the trimming,
 * even if it is white space. The results are views into the text that was passed, and a separate
 * function also takes control characters away.
 */
#include "platform/text/trim.h"

#include <gtest/gtest.h>
#include <string_view>

namespace tesela::text {
namespace {

struct TrimCase {
    std::string_view text;
    std::string_view blanks;
    std::string_view both;  // trimmed
    std::string_view right; // trimmedRight
};

// Each set keeps what the others take away: a tab survives kSpaces, a line end survives
// kSpacesAndTabs, a form feed survives kSpacesTabsAndLineEnds.
const TrimCase kCases[] = {
    {"", kSpacesAndTabs, "", ""},
    {" \t ", kSpacesAndTabs, "", ""},
    {"Banco", kSpacesAndTabs, "Banco", "Banco"},
    {" \tBanco Estado\t ", kSpacesAndTabs, "Banco Estado", " \tBanco Estado"},
    {"\tBanco\n", kSpacesAndTabs, "Banco\n", "\tBanco\n"},
    {" \t12.345.678-5 ", kSpaces, "\t12.345.678-5", " \t12.345.678-5"},
    {"   ", kSpaces, "", ""},
    {"\r\n 1 \t\r\n", kSpacesTabsAndLineEnds, "1", "\r\n 1"},
    {"\f1\v", kSpacesTabsAndLineEnds, "\f1\v", "\f1\v"},
    {"\f\v 1 \n\r\t", kAsciiWhitespace, "1", "\f\v 1"},
    {"a b", kAsciiWhitespace, "a b", "a b"},
};

TEST(Trim, KeepsTheCharactersOutsideItsBlankSet) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" of \"" << c.blanks << '"');
        EXPECT_EQ(trimmed(c.text, c.blanks), c.both);
        EXPECT_EQ(trimmedRight(c.text, c.blanks), c.right);
    }
}

// Called without a set, both functions use spaces and tabs, so a line end stays and protects the
// blanks before it.
TEST(Trim, SpacesAndTabsAreTheBlanksOfATypedEntry) {
    EXPECT_EQ(trimmed("\t 19,5 \t"), "19,5");
    EXPECT_EQ(trimmed(" 19,5\n"), "19,5\n");
    EXPECT_EQ(trimmedRight("  19,5\t "), "  19,5");
}

// The result starts two bytes into the same buffer, so nothing is copied and the view is valid
// only while the text lives.
TEST(Trim, ViewsIntoTheText) {
    const std::string_view text = "  Caja  ";
    const auto result = trimmed(text);
    EXPECT_EQ(result.data(), text.data() + 2);
    EXPECT_EQ(trimmedRight(text).data(), text.data());
}

// The sv suffix keeps the length of the literal; without it "\0 Total \0" would end at its first
// NUL. Byte 7F lies above the space and is not taken, so it also shields the 1F and the space
// before it.
TEST(Trim, ControlsGoWithTheSpaces) {
    using namespace std::string_view_literals;
    EXPECT_EQ(trimmedOfControls("\x01\t\r\n ftTrim \x1f\x7f"sv), "ftTrim \x1f\x7f"sv);
    EXPECT_EQ(trimmedOfControls("\0 Total \0"sv), "Total"sv);
    EXPECT_EQ(trimmedOfControls(" \x1f "), "");
    // Bytes of a UTF-8 letter are above ' ' and stay.
    EXPECT_EQ(trimmedOfControls(" Año\xC3\x91 "), "Año\xC3\x91");
}

} // namespace
} // namespace tesela::text
