/*
 * Checks month names and bounds, the day/month/year text in both directions, and the long Spanish
 * date. Reading yields an optional Date, empty when the text is refused, and writing takes a Date
 * or an optional one. The tests share no state, so their order does not matter.
 */
#include "common/core/date_text.h"
#include "common/core/month.h"

#include <gtest/gtest.h>

using namespace tesela::common;
using tesela::db::Date;

TEST(Month, NamesAndProcessMonthText) {
    EXPECT_EQ(monthName(1), "Enero");
    EXPECT_EQ(monthName(9), "Septiembre");
    EXPECT_EQ(monthName(12), "Diciembre");
    // A month outside 1 to 12 gives empty text, not an exception.
    EXPECT_EQ(monthName(0), "");
    EXPECT_EQ(monthName(13), "");
    EXPECT_EQ(processMonthText(3, 2024), "Marzo  2024");
}

TEST(Month, BoundsOfEveryKindOfMonth) {
    struct Case {
        int year, month;
        Date last;
    };
    // The Februaries cover the whole leap rule: 2024 divides by 4, 1900 by 100 but not by 400, and
    // 2000 by 400.
    for (auto c :
         {Case{2024, 2, {2024, 2, 29}}, Case{2023, 2, {2023, 2, 28}}, Case{2000, 2, {2000, 2, 29}},
          Case{1900, 2, {1900, 2, 28}}, Case{2024, 4, {2024, 4, 30}}, Case{2024, 1, {2024, 1, 31}},
          Case{2024, 12, {2024, 12, 31}}}) {
        auto bounds = monthBounds(c.year, c.month);
        ASSERT_TRUE(bounds) << c.year << "/" << c.month;
        EXPECT_EQ(bounds->first, (Date{c.year, c.month, 1}));
        EXPECT_EQ(bounds->last, c.last);
    }
    EXPECT_FALSE(monthBounds(2024, 0));
    EXPECT_FALSE(monthBounds(2024, 13));
}

TEST(DateText, ReadsAndWritesDayMonthYear) {
    EXPECT_EQ(dateFromText("05/03/2024"), (Date{2024, 3, 5}));
    EXPECT_EQ(dateFromText("29/02/2024"), (Date{2024, 2, 29}));
    EXPECT_EQ(dateFromText("31-12-2023"), (Date{2023, 12, 31}));
    EXPECT_EQ(dateToText(Date{2024, 3, 5}), "05/03/2024");
    // The year keeps its leading zero, so the text written can be read again with four digits.
    EXPECT_EQ(dateToText(*dateFromText("01/01/0999")), "01/01/0999");
    EXPECT_EQ(dateToText(std::optional<Date>{}), "") << "a null date field";
}

TEST(DateText, RefusesWhatIsNotADate) {
    for (const char* text :
         {"31/02/2024", "29/02/2023", "00/01/2024", "01/13/2024", "01/00/2024", "1/02/2024",
          "01/02/24", "01/02/20245", "aa/02/2024", "01/0b/2024", "01/02/20x4", "", "01022024xx",
          "01/02/0000", "+1/02/2024", " 1/02/2024"}) {
        EXPECT_EQ(dateFromText(text), std::nullopt) << text;
    }
}

TEST(DateText, LongDateInSpanishWhateverTheLocale) {
    // 27 December 1969 lies five days before 1 January 1970, a Thursday, which gives Saturday. A
    // weekday taken from a day count must therefore cope with negative counts.
    const std::pair<Date, const char*> cases[] = {
        {{2024, 3, 15}, "viernes, 15 de marzo de 2024"},
        {{2024, 3, 17}, "domingo, 17 de marzo de 2024"},
        {{2023, 11, 1}, "miércoles, 1 de noviembre de 2023"},
        {{1970, 1, 1}, "jueves, 1 de enero de 1970"},
        {{1969, 12, 27}, "sábado, 27 de diciembre de 1969"},
    };
    for (const auto& [date, text] : cases)
        EXPECT_EQ(longDateText(date), text);
}
