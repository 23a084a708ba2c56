#include "common/config/text_encoding.h"
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

namespace tesela::common {
namespace {

using text::isValidUtf8;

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

TEST(TextEncoding, DecodesFilesByTheirBytes) {
    EXPECT_EQ(decodeTextFile("\xEF\xBB\xBF[Secci\xC3\xB3n]"), "[Sección]");
    EXPECT_EQ(decodeTextFile("[Secci\xC3\xB3n]"), "[Sección]");
    EXPECT_EQ(decodeTextFile("[Secci\xF3n]"), "[Sección]");
    EXPECT_EQ(decodeTextFile(std::string("\xFF\xFE[\0\xF3\0]\0", 8)), "[ó]");
}

// Found by fuzzing: a byte-order mark followed by bytes that are not UTF-8 was handed on as it
// was. Whatever follows the mark, the text is UTF-8, and code-page letters keep their meaning.
TEST(TextEncoding, AfterAUtf8MarkTheTextIsUtf8Whatever) {
    const std::pair<std::string, std::string> cases[] = {
        {"\xEF\xBB\xBF"
         "A\xF1o Contable \xC3\xA1rea",
         "Año Contable área"},
        {"\xEF\xBB\xBF"
         "Compa\xC3",
         "CompaÃ"}, // sequence cut at the end
        {"\xEF\xBB\xBF"
         "\xC0\xAF \x80",
         "À¯ €"}, // overlong, lone continuation
        {"\xEF\xBB\xBF"
         "\xED\xA0\x80",
         "í\xC2\xA0€"}, // a surrogate is not UTF-8
    };
    for (const auto& [bytes, text] : cases) {
        const std::string decoded = decodeTextFile(bytes);
        EXPECT_EQ(decoded, text) << bytes;
        EXPECT_TRUE(isValidUtf8(decoded)) << bytes;
    }
}

} // namespace
} // namespace tesela::common
