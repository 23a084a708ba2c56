#include "common/config/text_encoding.h"

#include <gtest/gtest.h>

namespace tesela::common {
namespace {

struct Utf8Case {
    std::string bytes;
    bool valid;
};

TEST(TextEncoding, RecognisesUtf8AndRefusesWhatIsNot) {
    const Utf8Case cases[] = {
        {"", true},
        {"Año Proceso", true},
        {"\xE2\x82\xAC 100", true},  // euro sign
        {"\xF0\x9F\x98\x80", true},  // four-byte sequence
        {"A\xF1o", false},           // windows-1252 ñ
        {"Compa\xC3", false},        // sequence cut at the end
        {"\xC0\xAF", false},         // overlong "/"
        {"\xE0\x80\xAF", false},     // overlong three-byte
        {"\xED\xA0\x80", false},     // surrogate
        {"\xF4\x90\x80\x80", false}, // past U+10FFFF
        {"\x80", false},             // lone continuation byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(TextEncoding, ConvertsWindows1252IncludingItsOwnUpperHalf) {
    EXPECT_EQ(windows1252ToUtf8("A\xF1o Contable \xC1rea"), "Año Contable Área");
    EXPECT_EQ(windows1252ToUtf8("\x80 \x8A \x92 \x9F"), "€ Š ’ Ÿ");
    // Unassigned bytes keep their number instead of disappearing.
    EXPECT_EQ(windows1252ToUtf8("\x81"), "\xC2\x81");
}

TEST(TextEncoding, DecodesFilesByTheirBytes) {
    EXPECT_EQ(decodeTextFile("\xEF\xBB\xBF[Secci\xC3\xB3n]"), "[Sección]");
    EXPECT_EQ(decodeTextFile("[Secci\xC3\xB3n]"), "[Sección]");
    EXPECT_EQ(decodeTextFile("[Secci\xF3n]"), "[Sección]");
    EXPECT_EQ(decodeTextFile(std::string("\xFF\xFE[\0\xF3\0]\0", 8)), "[ó]");
}

} // namespace
} // namespace tesela::common
