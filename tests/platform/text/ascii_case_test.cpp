#include "platform/text/ascii_case.h"

#include <gtest/gtest.h>
#include <string_view>

namespace tesela::text {
namespace {

struct CaseCase {
    std::string_view a;
    std::string_view b;
    bool equal;
};

const CaseCase kCases[] = {
    {"", "", true},
    {"Cuenta", "CUENTA", true},
    {"ftDatetime", "FTDATETIME", true},
    {"Cuenta", "Cuentas", false},
    {"Cuenta", "Cuente", false},
    // Only ASCII letters fold: the two bytes of "ñ" and "Ñ" differ.
    {"año", "AÑO", false},
    {"año", "AñO", true},
    // '@' and '`' sit beside the letters and are not letters.
    {"@", "`", false},
    {"[", "{", false},
};

TEST(AsciiCase, EqualityFoldsAsciiLettersOnly) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << '"' << c.a << "\" vs \"" << c.b << '"');
        EXPECT_EQ(equalsIgnoringAsciiCase(c.a, c.b), c.equal);
        EXPECT_EQ(equalsIgnoringAsciiCase(c.b, c.a), c.equal);
    }
}

TEST(AsciiCase, LowerAndUpperLeaveOtherBytesAlone) {
    EXPECT_EQ(toAsciiLower("CtaS2024.XLSX"), "ctas2024.xlsx");
    EXPECT_EQ(toAsciiUpper("ctas2024.xlsx"), "CTAS2024.XLSX");
    EXPECT_EQ(toAsciiLower("AÑO @[`{"), "aÑo @[`{");
    EXPECT_EQ(toAsciiUpper("año @[`{"), "AñO @[`{");
    EXPECT_EQ(toAsciiUpper(""), "");
}

} // namespace
} // namespace tesela::text
