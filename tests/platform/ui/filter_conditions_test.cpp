// The filter bar's conditions: typed text only ever becomes a value of the filter language.
#include "platform/db/filter_expression.h"
#include "platform/ui/filter_conditions.h"

#include <gtest/gtest.h>

namespace tesela::ui {
namespace {

using db::FieldType;

// One typed text and what columnCondition must make of it. The condition and the error are
// separate results: blank text gives neither, unreadable text gives an error and no condition.
struct ConditionCase {
    const char* field;
    FieldType type;
    const char* typed;
    const char* condition; // nullptr: none
    bool error;
};

// Text gets doubled quotes and one closing star; a star already typed is not doubled. For numbers
// the point groups thousands and the comma marks decimals, so 12,5 becomes 12.5. Dates are read
// day first: 5/3/2024 is 2024-03-05, and 31/02/2024 fails because that day does not exist. A field
// name with a space goes into square brackets.
TEST(FilterConditions, EachTypeBecomesItsCondition) {
    const ConditionCase cases[] = {
        {"Nombre", FieldType::String, "JUAN", "Nombre = 'JUAN*'", false},
        {"Nombre", FieldType::String, "O'Higgins", "Nombre = 'O''Higgins*'", false},
        {"Nombre", FieldType::String, "x' or '1'='1", "Nombre = 'x'' or ''1''=''1*'", false},
        {"Nombre", FieldType::String, "AB*", "Nombre = 'AB*'", false},
        {"Nombre", FieldType::String, "  ", nullptr, false},
        {"Codigo Actividad", FieldType::String, "5", "[Codigo Actividad] = '5*'", false},
        {"Debe", FieldType::Float, "1.234.567", "Debe = 1234567", false},
        {"Debe", FieldType::Float, "12,5", "Debe = 12.5", false},
        {"Debe", FieldType::Float, "-300", "Debe = -300", false},
        {"Debe", FieldType::Float, "1 or 1=1", nullptr, true},
        {"Folio", FieldType::Integer, " 42 ", "Folio = 42", false},
        {"Fecha", FieldType::Date, "5/3/2024", "Fecha = '2024-03-05'", false},
        {"Fecha", FieldType::Date, "31/02/2024", nullptr, true},
        {"Hora", FieldType::Time, "10:30", "Hora = '10:30:00'", false},
        {"Imputable", FieldType::Boolean, "s", "Imputable = True", false},
        {"Imputable", FieldType::Boolean, "No", "Imputable = False", false},
        {"Imputable", FieldType::Boolean, "quizás", nullptr, true},
    };
    for (const auto& c : cases) {
        const ColumnCondition got = columnCondition(c.field, c.type, c.typed);
        if (c.condition) {
            // Ends the test before the dereference below, which is undefined on an empty optional.
            ASSERT_TRUE(got.condition.has_value()) << c.typed;
            EXPECT_EQ(*got.condition, c.condition);
            // The engine reads it back as one comparison with a bound value.
            EXPECT_NO_THROW(db::FilterExpression::parse(*got.condition)) << *got.condition;
        } else {
            EXPECT_FALSE(got.condition.has_value()) << c.typed;
        }
        EXPECT_EQ(!got.error.empty(), c.error) << c.typed;
    }
}

// Brackets appear when there are two sides to join. Without them "and", which binds tighter, would
// tie A = 1 to tipo = 'E' alone, and rows with tipo 'I' would slip past the bar.
TEST(FilterConditions, BarConditionsAreAddedToTheWindowsFilter) {
    EXPECT_EQ(combineFilters("", {}), "");
    EXPECT_EQ(combineFilters("tipo = 'I'", {}), "tipo = 'I'");
    EXPECT_EQ(combineFilters("", {"A = 1"}), "A = 1");
    EXPECT_EQ(combineFilters("tipo = 'I' or tipo = 'E'", {"A = 1", "B = 'x*'"}),
              "(tipo = 'I' or tipo = 'E') and A = 1 and B = 'x*'");
}

} // namespace
} // namespace tesela::ui
