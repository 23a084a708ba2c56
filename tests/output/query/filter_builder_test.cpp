// The filter builder "Filtros": putting the condition together and applying it to a table.
#include "output/query/filter_builder.h"
#include "output/query/query_messages.h"
#include "tests/output/query/query_fixture.h"

namespace tesela::output::query {
namespace {

using testing::QueryTest;

// Conditions are built from list clicks and typed text, then applied to a small table to see which
// rows remain. A FilterBuilder holds one condition with two faces, the memo lines and the one-line
// combo text, so a change to either shows in the other. Its apply hands the condition to the table
// together with the two comparison options and returns the caption for the window. The FilterApply
// tests share a three-row table, made and opened before the test body runs, and count what the
// filter leaves by walking it.
TEST(FilterBuilderText, DoubleClicksBuildTheConditionWithItsBlanks) {
    FilterBuilder builder;
    builder.addOperator("AND");
    EXPECT_EQ(builder.condition(), "") << "an operator on an empty condition adds nothing";
    builder.addField("Nombre");
    EXPECT_EQ(builder.condition(), "Nombre");
    // Index 2 is the equals item, stored as "= "; addOperator puts one more blank in front, which
    // gives "Nombre = ".
    builder.addOperator(FilterBuilder::operators()[2]);
    EXPECT_EQ(builder.condition(), "Nombre = ")
        << "the item's own trailing blank, ready for the value";
    builder.setCondition(builder.condition() + "'ANA'");
    // A field name that holds a blank goes in within brackets, so the condition still reads it as
    // one name.
    builder.addOperator("OR");
    builder.addField("Codigo Actividad");
    EXPECT_EQ(builder.condition(), "Nombre = 'ANA' OR [Codigo Actividad]");
    EXPECT_EQ(builder.comboText(), builder.condition());
}

TEST(FilterBuilderText, TheOperatorListHasItsTenItems) {
    const auto& ops = FilterBuilder::operators();
    EXPECT_EQ(
        std::vector<std::string_view>(ops.begin(), ops.end()),
        (std::vector<std::string_view>{">", "<", "= ", ">=", "<=", "<>", "AND", "OR", "(", ")"}));
}

TEST(FilterBuilderText, MemoAndComboFollowEachOther) {
    FilterBuilder builder;
    // Both "\r\n" and a bare "\n" end a memo line, and each break becomes a single blank in the
    // combo.
    builder.setCondition("Nombre = 'ANA'\r\nAND\nActivo = True");
    EXPECT_EQ(builder.comboText(), "Nombre = 'ANA' AND Activo = True");
    builder.setComboText("Monto > 5");
    EXPECT_EQ(builder.conditionLines(), std::vector<std::string>{"Monto > 5"});

    builder.clear();
    // The same text is entered a second time: clear() empties the condition but not the history,
    // and the history must not list the text twice.
    builder.setComboText("Monto > 5");
    builder.clear();
    EXPECT_EQ(builder.condition(), "");
    EXPECT_EQ(builder.comboText(), "");
    EXPECT_EQ(builder.history(), std::vector<std::string>{"Monto > 5"}) << "kept once";
}

class FilterApply : public QueryTest {
protected:
    FilterApply() {
        // JUAN and juana differ in case and in length, so one condition gives different counts as
        // the options change.
        makeTable({{"A1", "JUAN", true}, {"A2", "juana", false}, {"A3", "PEDRO", true}});
        table.open();
    }
    long long shown() {
        long long n = 0;
        for (table.first(); !table.eof(); table.next())
            ++n;
        return n;
    }
    db::Table table{session(), testing::kCompanyDb, "Prueba"};
};

TEST_F(FilterApply, AplicaFiltersTheDatasetWithTheChosenOptions) {
    struct Case {
        std::string condition;
        bool caseSensitive;
        bool noPartialCompare;
        long long rows;
    };
    // 'JUAN*' matches JUAN and juana when case is ignored (2 rows) and JUAN alone when it counts
    // (1). With partial comparison off the star is an ordinary character, and no name holds it
    // (0).
    for (const Case& c :
         {Case{"Nombre = 'juan'", false, false, 1}, Case{"Nombre = 'juan'", true, false, 0},
          Case{"Nombre = 'JUAN*'", false, false, 2}, Case{"Nombre = 'JUAN*'", true, false, 1},
          Case{"Nombre = 'JUAN*'", false, true, 0}, Case{"Activo = True", false, false, 2}}) {
        FilterBuilder builder;
        builder.caseSensitive = c.caseSensitive;
        builder.noPartialCompare = c.noPartialCompare;
        builder.setComboText(c.condition);
        EXPECT_EQ(builder.apply(table), kFilteredCaption);
        EXPECT_TRUE(table.filtered());
        EXPECT_EQ(shown(), c.rows)
            << c.condition << " case " << c.caseSensitive << " partial " << c.noPartialCompare;
    }
    // The last case left "Activo = True" in force, so getting 3 rows back shows that an empty
    // condition removes a filter.
    FilterBuilder empty;
    EXPECT_EQ(empty.apply(table), kUnfilteredCaption);
    EXPECT_FALSE(table.filtered());
    EXPECT_EQ(shown(), 3);
}

TEST_F(FilterApply, ARefusedConditionLeavesTheFilterInForceAndNeverReachesSql) {
    FilterBuilder builder;
    builder.setComboText("Activo = True");
    builder.apply(table);
    // This filter, with 2 rows, is what must survive the refusals below.
    for (const char* bad :
         {"Nombre = 'x'; DROP TABLE Prueba", "NoExiste = 1", "Fecha = 'ayer'", "Nombre = "}) {
        FilterBuilder other;
        other.setComboText(bad);
        EXPECT_THROW(other.apply(table), db::EngineError) << bad;
        EXPECT_EQ(table.filterText(), "Activo = True") << bad;
        EXPECT_TRUE(table.filtered());
        EXPECT_EQ(shown(), 2) << bad;
    }
    // The row count is taken outside the filtered table: 3 rows mean the DROP did not run.
    EXPECT_EQ(book.rowCount(testing::kCompanyDb, "Prueba"), 3);
}

TEST_F(FilterApply, TheFieldListLeavesHiddenFieldsOut) {
    table.fieldProps("Monto").visible = false;
    EXPECT_EQ(filterFieldNames(table),
              (std::vector<std::string>{"Codigo", "Nombre", "Activo", "Fecha", "Cantidad"}));
}

} // namespace
} // namespace tesela::output::query
