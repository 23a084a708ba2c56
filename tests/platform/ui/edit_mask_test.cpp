// Old edit masks become Qt input masks, and values go to the masked edit and back.
#include "platform/ui/edit_mask.h"

#include <gtest/gtest.h>

namespace tesela::ui {
namespace {

struct MaskCase {
    const char* oldMask;
    const char* qtMask;
    bool keepsLiterals;
};

TEST(EditMask, OldMasksBecomeQtInputMasks) {
    const MaskCase cases[] = {
        {"0.00.000;1;_", "9.99.999;_", true},  // an account mask as the windows set it
        {"0.00.000;0;_", "9.99.999;_", false}, // literals not stored
        {"0.00.000", "9.99.999;_", true},      // literals stored and '_' blank by default
        {"99/99/9999;1; ", "00/00/0000; ", true},
        {"#99", "#00;_", true},
        {">LL-000;0;*", ">AA-999;*", false},
        {"llLL", "aaAA;_", true},
        {"AAaa", "NNnn;_", true},
        {"CCcc", "XXxx;_", true},
        {"<>cc", "!xx;_", true},
        {"!0000", "9999;_", true},      // '!' has no Qt equivalent
        {"000_000", "999 999;_", true}, // '_' is a blank literal
        {"\\A-0", "\\A-9;_", true},     // an escaped mask character stays a literal
        {"N-00", "\\N-99;_", true},     // Qt mask characters as literals are escaped
        {"RUT 00.000.000-C", "RUT 99.999.999-X;_", true},
        {"", "", true},
    };
    for (const auto& c : cases) {
        const EditMask mask = EditMask::parse(QString::fromUtf8(c.oldMask));
        EXPECT_EQ(mask.qtInputMask(), QString::fromUtf8(c.qtMask)) << c.oldMask;
        EXPECT_EQ(toQtInputMask(QString::fromUtf8(c.oldMask)), QString::fromUtf8(c.qtMask));
        EXPECT_EQ(mask.keepsLiterals(), c.keepsLiterals) << c.oldMask;
    }
}

struct ValueCase {
    const char* oldMask;
    const char* stored;
    const char* shown;
};

TEST(EditMask, StoredValuesShowInTheirPlacesAndComeBack) {
    const ValueCase cases[] = {
        {"0.00.000;1;_", "1.10.001", "1.10.001"},
        {"0.00.000;0;_", "110001", "1.10.001"},
        {"0.00.000;1;_", "", "_.__.___"},
        {"99/99/9999;1;_", "05/03/2024", "05/03/2024"},
        {"000_000;1;_", "123 456", "123 456"},
        {"LL-000;0;*", "AB12", "AB-12*"}, // a short value leaves the last places blank
    };
    for (const auto& c : cases) {
        const EditMask mask = EditMask::parse(QString::fromUtf8(c.oldMask));
        EXPECT_EQ(mask.toShownText(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown))
            << c.oldMask;
        EXPECT_EQ(mask.toValue(QString::fromUtf8(c.shown)), QString::fromUtf8(c.stored))
            << c.oldMask;
    }
}

TEST(EditMask, TellsBlankFromIncomplete) {
    const EditMask mask = EditMask::parse(QStringLiteral("0.00.000;1;_"));
    EXPECT_TRUE(mask.blankText(QStringLiteral("_.__.___")));
    EXPECT_FALSE(mask.complete(QStringLiteral("1.1_.___")));
    EXPECT_FALSE(mask.blankText(QStringLiteral("1.1_.___")));
    EXPECT_TRUE(mask.complete(QStringLiteral("1.10.001")));
    // Optional places may stay empty.
    EXPECT_TRUE(EditMask::parse(QStringLiteral("099")).complete(QStringLiteral("1__")));
    EXPECT_EQ(EditMask::parse(QStringLiteral("099;0;_")).toValue(QStringLiteral("1_2")),
              QStringLiteral("1 2"));
}

} // namespace
} // namespace tesela::ui
