/*
 * Pins down the basic rules for dates, field lists, field names and value ordering that need no
 * database. Each test calls the functions directly with literal inputs and compares the results.
 */
#include "platform/db/schema.h"
#include "platform/db/value.h"

#include <gtest/gtest.h>

using namespace tesela::db;

TEST(Date, IsoRoundTripAndValidation) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The pairs cover a leap day in a leap and a common year, month 13, a month without its
    // leading zero, and letters in place of the year.
    for (auto c : {Case{"2024-02-29", true}, Case{"2023-02-29", false}, Case{"2024-13-01", false},
                   Case{"2024-1-01", false}, Case{"abcd-01-01", false}, Case{"2024-12-31", true}}) {
        auto d = Date::fromIso(c.text);
        EXPECT_EQ(d.has_value(), c.valid) << c.text;
        if (d) {
            EXPECT_EQ(d->toIso(), c.text);
        }
    }
    auto d = *Date::make(2024, 3, 1);
    // Stepping back one day from 1 March 2024 must cross into the leap day.
    EXPECT_EQ(Date::fromDays(d.toDays() - 1), *Date::make(2024, 2, 29));
}

TEST(Schema, SplitsFieldListsAndComparesNamesWithoutCase) {
    // Spaces around a name are trimmed and the empty entry between two semicolons is dropped.
    EXPECT_EQ(splitFieldList("fecha;folio; tipo ;;linea"),
              (std::vector<std::string>{"fecha", "folio", "tipo", "linea"}));
    EXPECT_TRUE(sameName("ItConttr", "Itconttr"));
    EXPECT_FALSE(sameName("Fecha", "Fechas"));
}

TEST(Value, OrdersNullFirstThenNumbersThenText) {
    // Null sorts below even a negative number, so it is not treated as zero.
    EXPECT_EQ(compareValues(Value{}, Value{std::int64_t{-5}}), -1);
    EXPECT_EQ(compareValues(Value{2.5}, Value{std::int64_t{3}}), -1);
    // The kind decides before the content: 3 comes before the text "1".
    EXPECT_EQ(compareValues(Value{std::int64_t{3}}, Value{std::string{"1"}}),
              -1);
    EXPECT_EQ(compareValues(Value{std::string{"b"}}, Value{std::string{"a"}}),
              1);
}
