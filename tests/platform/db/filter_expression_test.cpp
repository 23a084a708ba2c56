/*
 * Checks how filter text becomes SQL, first by its shape and then by its effect. The plain tests
 * parse a filter, resolve its names through a resolver and compare the SQL text and bound values,
 * or the error's kind, position and wording. The FilterOnSqlite tests run the same kind of
 * fragment against a small in-memory table and compare the ids it selects. Parsing needs only the
 * text; names and field types enter at toSql, so a filter can parse well and still be refused
 * there.
 */
#include "platform/db/error.h"
#include "platform/db/filter_expression.h"
#include "platform/db/filter_parser.h"
#include "platform/db/schema.h"

#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

using namespace tesela::db;

namespace {

// Takes 64 bits so that Value holds its integer alternative, which the comparison of params tells
// apart from a double of the same size.
Value num(std::int64_t v) {
    return Value{v};
}
// Builds the std::string explicitly, since that is the alternative bind looks for.
Value text(const char* v) {
    return Value{std::string{v}};
}

// The voucher and chart fields the program filters on, with one column stored under another
// name to show that SQL uses the resolver's column.
TableDef chartLikeTable() {
    // Only fields are filled in; the filters are resolved by name and type and use no index.
    TableDef table;
    table.fields = {
        {"Nombre", FieldType::String, 40, false},
        {"Equivalencia", FieldType::String, 10, false},
        {"Nivel", FieldType::Integer, 0, false},
        {"Debe", FieldType::Float, 0, false},
        {"Haber", FieldType::Float, 0, false},
        {"Fecha", FieldType::Date, 0, false},
        {"Hora", FieldType::Time, 0, false},
        {"Imputable", FieldType::Boolean, 0, false},
        {"Habilitada", FieldType::Boolean, 0, false},
        {"Folio", FieldType::AutoInc, 0, false},
    };
    return table;
}

// Answers one name itself and hands the others to the resolver built from the table. [Codigo
// Actividad] thus compiles to the column "CodigoActividad", while a name such as Nivell gets no
// field and makes toSql throw NotFound. The inner resolver is captured by copy because the
// returned lambda outlives this call.
FilterFieldResolver testResolver() {
    FilterFieldResolver byTable = fieldResolverFor(chartLikeTable());
    return [byTable](std::string_view name) -> std::optional<FilterField> {
        if (sameName(name, "Codigo Actividad"))
            return FilterField{"CodigoActividad", FieldType::String};
        return byTable(name);
    };
}

// Runs both stages, so a caller sees the errors of either: bad syntax in the text, and values that
// do not suit their field. Tests that must tell the stages apart call parse themselves.
SqlFragment compile(std::string_view filter, FilterOptions options = {}) {
    return FilterExpression::parse(filter).toSql(testResolver(), options);
}

// The fold the compiler wraps around text under caseInsensitive.
const std::string foldedNombre =
    "upper(replace(replace(replace(replace(replace(replace(replace(\"Nombre\",'á','Á'),'é','É'),"
    "'í','Í'),'ó','Ó'),'ú','Ú'),'ü','Ü'),'ñ','Ñ'))";
// Both sides go through the same fold, or they would not meet. SQLite's own upper changes only
// ASCII letters by default, hence the replacements first: muñoz becomes muÑoz, then MUÑOZ.
const std::string foldedParam =
    "upper(replace(replace(replace(replace(replace(replace(replace(?,'á','Á'),'é','É'),"
    "'í','Í'),'ó','Ó'),'ú','Ú'),'ü','Ü'),'ñ','Ñ'))";

// One filter with the SQL and the values it must give. The values stand in the order of the
// question marks, so a prefix test lists its length before its text, as in 2 and MU for 'MU*'.
struct CompileCase {
    const char* filter;
    std::string sql;
    std::vector<Value> params;
    FilterOptions options = {};
};

TEST(FilterExpression, CompilesToParenthesizedSqlWithBoundValues) {
    const FilterOptions ci{.caseInsensitive = true};
    // Turns the star into an ordinary character, so 'MU*' is compared whole instead of by its
    // first two characters.
    const FilterOptions literalStar{.noPartialCompare = true};
    // The SQL is compared to the letter, parentheses included. A constant on the left swaps sides
    // and turns the operator round: 3 < NIVEL becomes "Nivel" > ? with 3 bound. A comparison of
    // two fields binds nothing. A whole number too large for 64 bits is expected as the double
    // 1e20, and 0101 against a text field keeps its leading zero.
    const std::vector<CompileCase> cases = {
        // operands in any order and any case
        {"Nivel = 3", R"(("Nivel" = ?))", {num(3)}},
        {"  nivel=3  ", R"(("Nivel" = ?))", {num(3)}},
        {"3 < NIVEL", R"(("Nivel" > ?))", {num(3)}},
        {"-2.5 >= Debe", R"(("Debe" <= ?))", {Value{-2.5}}},
        {"Debe <> Haber", R"(("Debe" <> "Haber"))", {}},
        {"[Codigo Actividad] = 'X'", R"(("CodigoActividad" = ?))", {text("X")}},
        {"Debe = 99999999999999999999", R"(("Debe" = ?))", {Value{1e20}}},
        // logic: n-ary AND/OR, NOT tighter than AND, AND tighter than OR
        {"Imputable = True and Habilitada = True",
         R"((("Imputable" = ?) AND ("Habilitada" = ?)))",
         {num(1), num(1)}},
        {"( Equivalencia = 'GANANCIA' or Equivalencia = 'PERDIDA' ) and nivel = 2",
         R"(((("Equivalencia" = ?) OR ("Equivalencia" = ?)) AND ("Nivel" = ?)))",
         {text("GANANCIA"), text("PERDIDA"), num(2)}},
        {"Nivel = 1 or Nivel = 2 and not Nivel = 3 and Nivel = 4",
         R"((("Nivel" = ?) OR (("Nivel" = ?) AND (NOT ("Nivel" = ?)) AND ("Nivel" = ?))))",
         {num(1), num(2), num(3), num(4)}},
        {"NOT NOT Nivel = 1", R"((NOT (NOT ("Nivel" = ?))))", {num(1)}},
        // logical values
        {"Imputable = false", R"(("Imputable" = ?))", {num(0)}},
        {"Imputable = 't'", R"(("Imputable" = ?))", {num(1)}},
        {"Imputable <> 'False'", R"(("Imputable" <> ?))", {num(0)}},
        {"Imputable = 2", R"(("Imputable" = ?))", {num(1)}},
        {"Nivel = TRUE", R"(("Nivel" = ?))", {num(1)}},
        // dates and times are bound as stored: ISO text
        {"fecha >= '01/03/2024' and fecha <= '31/03/2024'",
         R"((("Fecha" >= ?) AND ("Fecha" <= ?)))",
         {text("2024-03-01"), text("2024-03-31")}},
        {"Fecha = '1/3/2024'", R"(("Fecha" = ?))", {text("2024-03-01")}},
        {"Fecha = \"2024-02-29\"", R"(("Fecha" = ?))", {text("2024-02-29")}},
        {"Hora < '08:30'", R"(("Hora" < ?))", {text("08:30:00")}},
        // numbers against text and texts against numbers
        {"Nombre = 0101", R"(("Nombre" = ?))", {text("0101")}},
        {"Nivel = ' 3 '", R"(("Nivel" = ?))", {num(3)}},
        {"Debe > '-1.25'", R"(("Debe" > ?))", {Value{-1.25}}},
        // quotes inside texts
        {"Nombre = 'O''Higgins'", R"(("Nombre" = ?))", {text("O'Higgins")}},
        {"Nombre = \"Dice \"\"hola\"\" y 'chao'\"",
         R"(("Nombre" = ?))",
         {text("Dice \"hola\" y 'chao'")}},
        // blanks: an empty text and NULL are the same, as in the old engine
        {"Nombre = ''", R"(("Nombre" IS NULL OR "Nombre" = ''))", {}},
        {"Nombre <> ''", R"(("Nombre" IS NOT NULL AND "Nombre" <> ''))", {}},
        {"Nombre = NULL", R"(("Nombre" IS NULL OR "Nombre" = ''))", {}},
        {"NULL <> Nivel", R"(("Nivel" IS NOT NULL))", {}},
        {"Fecha = ''", R"(("Fecha" IS NULL OR "Fecha" = ''))", {}},
        {"Imputable = ''", R"(("Imputable" IS NULL))", {}},
        {"Nombre > ''", R"(("Nombre" > ?))", {text("")}},
        // partial compare counts characters, not bytes
        {"Nombre = 'MU*'", R"((substr("Nombre",1,?) = ?))", {num(2), text("MU")}},
        {"'Muñ*' = Nombre", R"((substr("Nombre",1,?) = ?))", {num(3), text("Muñ")}},
        {"Nombre <> 'A*'", R"((substr("Nombre",1,?) <> ?))", {num(1), text("A")}},
        {"Nombre >= 'A*'", R"(("Nombre" >= ?))", {text("A*")}},
        {"Nombre = 'MU*'", R"(("Nombre" = ?))", {text("MU*")}, literalStar},
        // case-insensitive: text only
        {"Nombre = 'muñoz'", "(" + foldedNombre + " = " + foldedParam + ")", {text("muñoz")}, ci},
        {"Nivel = 3", R"(("Nivel" = ?))", {num(3)}, ci},
        {"Nombre = 'mu*'",
         "(upper(replace(replace(replace(replace(replace(replace(replace(substr(\"Nombre\",1,?),"
         "'á','Á'),'é','É'),'í','Í'),'ó','Ó'),'ú','Ú'),'ü','Ü'),'ñ','Ñ')) = " +
             foldedParam + ")",
         {num(2), text("mu")},
         ci},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        SqlFragment fragment = compile(c.filter, c.options);
        EXPECT_EQ(fragment.sql, c.sql);
        // Values must agree in type as well as content: Nivel = ' 3 ' has to bind the integer 3,
        // not a text.
        EXPECT_EQ(fragment.params, c.params);
    }
}

// An empty fragment cannot follow WHERE, so code that builds a statement has to check for it and
// leave the clause out.
TEST(FilterExpression, BlankTextIsEmptyAndCompilesToNothing) {
    for (const char* blank : {"", "   ", " \t\r\n "}) {
        FilterExpression expression = FilterExpression::parse(blank);
        EXPECT_TRUE(expression.empty());
        SqlFragment fragment = expression.toSql(testResolver(), {});
        EXPECT_TRUE(fragment.sql.empty());
        EXPECT_TRUE(fragment.params.empty());
    }
    EXPECT_TRUE(FilterExpression{}.empty());
    EXPECT_FALSE(FilterExpression::parse("Nivel = 1").empty());
}

// Characters left between the quotes of "Nombre = '...'" in the longest filter allowed.
constexpr int kMaxCharactersInside = filter::kMaxFilterCharacters - 11;

// The position counts characters from 1, and problem is only a part of the expected message. The
// filter is a std::string because some cases are built at run time.
struct ErrorCase {
    std::string filter;
    int position;
    const char* problem;
};

// Returns the message of the syntax error that compile must throw. When the filter is accepted,
// the failure is recorded without stopping, and the empty text returned makes the caller's prefix
// check fail as well. An exception of another type passes through to the test.
std::string syntaxMessageOf(const std::string& filter) {
    try {
        compile(filter);
    } catch (const EngineError& e) {
        EXPECT_EQ(e.kind(), EngineError::Kind::FilterSyntax) << e.what();
        return e.what();
    }
    ADD_FAILURE() << "accepted: " << filter;
    return {};
}

TEST(FilterExpression, MalformedTextNamesTheCharacterPosition) {
    // Where something is missing at the end, the position is one past the last character: Nivel
    // has 5 characters and its error is at 6. An unclosed quote or bracket is reported where it
    // opens. Parentheses and NOT count towards one nesting limit: in the last case ten NOT, one
    // parenthesis and nine more NOT make 20 levels, so the next NOT, at 40 + 1 + 13 + 36 + 1 = 91,
    // is refused.
    const std::vector<ErrorCase> cases = {
        {"(Nivel = 1", 11, "se esperaba ')'"},
        {"Nivel = 1)", 10, "sobra ')'"},
        {"Nivel 1", 7, "se esperaba un operador de comparación"},
        {"Nivel", 6, "se esperaba un operador de comparación"},
        {"Nivel =", 8, "se esperaba un nombre de campo o un valor"},
        {"Nivel == 1", 8, "se esperaba un nombre de campo o un valor"},
        {"Nivel = (1)", 9, "se esperaba un nombre de campo o un valor"},
        {"Nivel = 1 AND", 14, "se esperaba un nombre de campo o un valor"},
        {"Nivel = 1 AND OR Nivel = 2", 15, "se esperaba un nombre de campo o un valor"},
        {"NOT", 4, "se esperaba un nombre de campo o un valor"},
        {"()", 2, "se esperaba un nombre de campo o un valor"},
        {"Nivel = 1 Nivel = 2", 11, "se esperaba AND, OR o el final del filtro"},
        {"Nivel != 1", 7, "carácter inesperado '!'"},
        {"Nivel = 1,5", 10, "carácter inesperado ','"},
        {"Nivel = - 1", 9, "carácter inesperado '-'"},
        {"Nombre = 'abc", 10, "falta la comilla de cierre"},
        {"Nombre = \"abc'", 10, "falta la comilla de cierre"},
        {"[Codigo = 1", 1, "falta el corchete de cierre ']'"},
        {"[  ] = 1", 1, "nombre de campo vacío"},
        {"1 = 1", 5, "no se comparan dos valores"},
        {"'a' = 'a'", 7, "no se comparan dos valores"},
        {"Nivel > NULL", 9, "NULL solo se compara con = o <>"},
        // positions count characters: "ó" is two bytes but one position
        {"Descripción = 'x' ;", 19, "carácter inesperado ';'"},
        {std::string(21, '(') + "Nivel = 1" + std::string(21, ')'), 21,
         "demasiados niveles de paréntesis o NOT (el máximo es 20)"},
        {"not not not not not not not not not not (Nivel = 1 or not not not not not not not "
         "not not not not Nivel = 2)",
         91, "demasiados niveles de paréntesis o NOT (el máximo es 20)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        std::string message = syntaxMessageOf(c.filter);
        // With start 0, rfind can match only at the beginning, so this is a prefix test. The colon
        // after the number keeps position 2 from passing for 23.
        EXPECT_EQ(
            message.rfind("Filtro inválido en la posición " + std::to_string(c.position) + ": ", 0),
            0u)
            << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
    // Checks a whole message once: the text has 23 characters, so the missing parenthesis is due
    // at 24.
    EXPECT_EQ(syntaxMessageOf("(Nivel = 1 or Nivel = 2"),
              "Filtro inválido en la posición 24: se esperaba ')'");
    // Deep nesting within the limit is fine.
    EXPECT_NO_THROW(compile(std::string(20, '(') + "Nivel = 1" + std::string(20, ')')));
}

// `count` comparisons joined by " or ", each as written.
std::string chainOf(int count, const std::string& comparison) {
    // The comparisons stand side by side without parentheses, so a long chain reaches the limit on
    // comparisons without touching the one on nesting. A count of 0 gives an empty text.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i > 0 ? " or " : "") + comparison;
    return text;
}

TEST(FilterExpression, TextsAndTreesOverTheBoundsAreRefusedBeforeSql) {
    const std::string quote = "Nombre = '";
    // 10 + n + 1 characters; "ó" is two bytes and counts once.
    auto longText = [&](int n, const std::string& letter) {
        std::string text = quote;
        for (int i = 0; i < n; ++i)
            text += letter;
        return text + "'";
    };
    // Exactly at the limit: 10 + 19989 + 1 = 20000 characters. The letters take two bytes each, so
    // a count in bytes would refuse this text.
    EXPECT_NO_THROW(compile(longText(kMaxCharactersInside, "ó")));
    EXPECT_NO_THROW(compile(chainOf(filter::kMaxFilterComparisons, "Nivel = 1")));
    // In the first three cases the position is that of the first thing over the bound, so 501 and
    // 1000 comparisons both fail at 500 * 13 + 1 = 6501. The longer chain has 1000 * 13 - 4 =
    // 12996 characters and stays under the length limit. In the last case the chain ends at 300 *
    // 21 - 4 = 6296, a blank follows, and the semicolon is at 6298.
    const std::vector<ErrorCase> cases = {
        {longText(kMaxCharactersInside + 1, "x"), filter::kMaxFilterCharacters + 1,
         "el filtro es demasiado largo (el máximo es 20000 caracteres)"},
        // "Nivel = 1 or " is 13 characters: the 501st comparison starts at 6501
        {chainOf(filter::kMaxFilterComparisons + 1, "Nivel = 1"), 6501,
         "demasiadas comparaciones (el máximo es 500)"},
        {chainOf(1000, "Nivel = 1"), 6501, "demasiadas comparaciones (el máximo es 500)"},
        // positions are counted once along the text, also after many two-byte letters:
        // "Descripción = 'x' or " is 21 characters
        {chainOf(300, "Descripción = 'x'") + " ;", 300 * 21 - 4 + 2, "carácter inesperado ';'"},
    };
    for (const auto& c : cases) {
        // Cut to 40 bytes, since these filters run to as many as 20001 characters and would flood
        // the trace.
        SCOPED_TRACE(c.filter.substr(0, 40));
        const std::string message = syntaxMessageOf(c.filter);
        EXPECT_EQ(
            message.rfind("Filtro inválido en la posición " + std::to_string(c.position) + ": ", 0),
            0u)
            << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
}

TEST(FilterExpression, ValuesThatDoNotSuitTheFieldNameTheirPosition) {
    // These filters are well formed; only the type of the field shows the value to be wrong, and
    // the position is where that value starts. In the first, 14 characters up to Fecha and 8 more
    // up to the quote put it at 23. An empty text is refused with > although Fecha = '' is a test
    // for blank, and the star has no prefix meaning for a date.
    const std::vector<ErrorCase> cases = {
        {"Nivel = 1 and Fecha = '31/02/2024'", 23, "fecha inválida '31/02/2024'"},
        {"Fecha >= '01/03/24'", 10, "fecha inválida '01/03/24'"},
        {"Fecha = '2024/03/01'", 9, "fecha inválida"},
        {"Fecha > ''", 9, "fecha inválida ''"},
        {"Fecha = 'MU*'", 9, "fecha inválida 'MU*'"},
        {"Fecha = 20240301", 9, "se esperaba una fecha (dd/mm/aaaa) para el campo Fecha"},
        {"Hora = '25:00:00'", 8, "hora inválida '25:00:00'"},
        {"nivel = 'tres'", 9, "número inválido 'tres'"},
        {"Debe = '1,5'", 8, "número inválido '1,5'"},
        {"Imputable = 'Quizás'", 13, "valor lógico inválido 'Quizás'"},
        {"Nombre = True", 10, "se esperaba un texto entre comillas para el campo Nombre"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        std::string message = syntaxMessageOf(c.filter);
        EXPECT_EQ(
            message.rfind("Filtro inválido en la posición " + std::to_string(c.position) + ": ", 0),
            0u)
            << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
}

TEST(FilterExpression, UnknownFieldIsNotFoundOnEitherSide) {
    for (auto [filter, name] :
         {std::pair{"Nivell = 3", "Nivell"}, std::pair{"Debe = Haberes", "Haberes"},
          std::pair{"'A' = [Sin Campo]", "Sin Campo"}}) {
        // Parsed outside the try: an unknown name must not trouble parse, and an exception here
        // would fail the test.
        FilterExpression expression = FilterExpression::parse(filter);
        try {
            expression.toSql(testResolver(), {});
            ADD_FAILURE() << "accepted: " << filter;
        } catch (const EngineError& e) {
            EXPECT_EQ(e.kind(), EngineError::Kind::NotFound);
            // The message carries the name without its brackets, so [Sin Campo] appears as Sin
            // Campo, and unlike a syntax error it gives no position.
            EXPECT_EQ(std::string(e.what()),
                      std::string("Campo desconocido en el filtro: ") + name);
        }
    }
}

TEST(FilterExpression, InjectionAttemptsInValuesStayBoundValues) {
    for (const char* value : {"x' OR 1=1 --", "'; DROP TABLE t; --", "/* nada */ 1", "a\" OR \"1",
                              "; DELETE FROM t", "-- ", "*/"}) {
        std::string quoted = "'";
        // Doubles each single quote as the filter syntax asks, so x' OR 1=1 -- is written 'x'' OR
        // 1=1 --' and must come back with one quote.
        for (const char* p = value; *p; ++p)
            quoted += (*p == '\'') ? std::string("''") : std::string(1, *p);
        quoted += "'";
        SCOPED_TRACE(quoted);
        for (FilterOptions options : {FilterOptions{}, FilterOptions{.caseInsensitive = true}}) {
            // The second comparison shows that the filter goes on as usual after the value. The
            // text remains the first parameter, which is why front is checked.
            SqlFragment fragment = compile("Nombre = " + quoted + " and Nivel = 1", options);
            EXPECT_EQ(fragment.params.front(), text(value));
            // The SQL must hold a question mark where the value stood, with or without the case
            // fold around it.
            EXPECT_EQ(fragment.sql.find(value), std::string::npos) << fragment.sql;
        }
    }
}

TEST(FilterExpression, HostileFieldNamesAreRefusedOrQuoted) {
    // Written bare, the quote starts a text that never ends.
    EXPECT_NE(syntaxMessageOf("x\"; DROP TABLE t; -- = 1").find("falta la comilla de cierre"),
              std::string::npos);
    // In brackets the name is asked of the resolver; the catalogue knows no such field.
    try {
        FilterExpression::parse("[x\"; DROP TABLE t; --] = 1").toSql(testResolver(), {});
        ADD_FAILURE() << "unknown field accepted";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.kind(), EngineError::Kind::NotFound);
    }
    // A resolver that hands the name straight back still gets a quoted identifier.
    FilterFieldResolver echo = [](std::string_view name) -> std::optional<FilterField> {
        return FilterField{std::string(name), FieldType::Integer};
    };
    SqlFragment fragment = FilterExpression::parse("[x\"; DROP TABLE t; --] = 1").toSql(echo, {});
    // The inner double quote is doubled, so the whole name, semicolon and dashes too, stays one
    // SQL identifier.
    EXPECT_EQ(fragment.sql, R"(("x""; DROP TABLE t; --" = ?))");
}

// Runs compiled filters on a real table, to prove what the SQL means and not only its shape.
class FilterOnSqlite : public ::testing::Test {
protected:
    // Runs before each test, which therefore gets its own in-memory database and ten fresh rows. A
    // fatal failure here, also one inside exec, keeps gtest from running the test body.
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        // The last column has the hostile name itself, with its quote doubled in the SQL, so that
        // the echo resolver can name a column that exists.
        exec(R"(CREATE TABLE t (id INTEGER PRIMARY KEY, "Nombre" TEXT, "Fecha" TEXT,
                "Nivel" INTEGER, "Debe" REAL, "Imputable" INTEGER,
                "x""; DROP TABLE t; --" INTEGER))");
        // Several rows are there for one edge each. Row 4 has an empty Nombre and row 5 a null
        // one, to show that both count as blank. Rows 8 and 9 would both match if % and _ were
        // taken as LIKE wildcards. Row 10 holds a real star, and row 7 a text that looks like SQL.
        exec(R"(INSERT INTO t VALUES
            (1, 'MUÑOZ LTDA', '2024-03-01', 1, 100, 1, 0),
            (2, 'muñoz y cía', '2024-03-31', 2, 0, 0, 0),
            (3, 'Muela SA', '2024-04-01', 3, -5.5, 1, 1),
            (4, '', '2024-02-29', 2, NULL, 1, 0),
            (5, NULL, NULL, NULL, NULL, 0, 0),
            (6, 'O''Higgins', '2023-12-31', 1, 7, 0, 0),
            (7, 'x'' OR 1=1 --', '2024-01-15', 4, 1, 0, 0),
            (8, '50%_off', '2024-01-15', 4, 1, 0, 0),
            (9, '50ab_off', '2024-01-15', 4, 1, 0, 0),
            (10, 'MU*', '2024-01-15', 4, 1, 0, 0)
        )");
    }
    // Statements must be finalized by now, as sqlite3_close refuses to close a connection that
    // still has some open.
    void TearDown() override { sqlite3_close(db_); }

    void exec(const std::string& sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    }

    // Binds by the type the Value holds, so that SQLite compares numbers as numbers and texts as
    // texts. Indexes start at 1. SQLITE_TRANSIENT makes SQLite take its own copy of the text, and
    // a Value with none of the three types becomes NULL.
    static void bind(sqlite3_stmt* stmt, int index, const Value& value) {
        if (auto* i = std::get_if<std::int64_t>(&value))
            sqlite3_bind_int64(stmt, index, *i);
        else if (auto* d = std::get_if<double>(&value))
            sqlite3_bind_double(stmt, index, *d);
        else if (auto* s = std::get_if<std::string>(&value))
            sqlite3_bind_text(stmt, index, s->c_str(), static_cast<int>(s->size()),
                              SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(stmt, index);
    }

    // Compiles a filter, runs it and returns the ids in ascending order, which lets the tests
    // compare plain lists. The filter must not be blank, since its SQL goes straight after WHERE.
    std::vector<int> ids(const char* filter, FilterOptions options = {},
                         const FilterFieldResolver& resolve = testResolver()) {
        SqlFragment fragment = FilterExpression::parse(filter).toSql(resolve, options);
        std::string sql = "SELECT id FROM t WHERE " + fragment.sql + " ORDER BY id";
        sqlite3_stmt* raw = nullptr;
        // The empty list returned here could equal an expected empty result, so it is the recorded
        // failure that makes the test fail.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_) << " in " << sql;
            return {};
        }
        // Finalizes the statement on return, before TearDown closes the database.
        std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(raw, sqlite3_finalize);
        // Sets SQLite's own count of question marks against the values supplied. A parameter left
        // unbound would silently read as NULL.
        EXPECT_EQ(sqlite3_bind_parameter_count(raw), static_cast<int>(fragment.params.size()));
        for (std::size_t i = 0; i < fragment.params.size(); ++i)
            bind(raw, static_cast<int>(i + 1), fragment.params[i]);
        std::vector<int> found;
        while (sqlite3_step(raw) == SQLITE_ROW)
            found.push_back(sqlite3_column_int(raw, 0));
        return found;
    }

    // Gives -1 when the table cannot be read, so a dropped table differs from an empty one.
    int rowCount() {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM t", -1, &raw, nullptr) != SQLITE_OK)
            return -1;
        int count = sqlite3_step(raw) == SQLITE_ROW ? sqlite3_column_int(raw, 0) : -1;
        sqlite3_finalize(raw);
        return count;
    }

    sqlite3* db_ = nullptr;
};

// The ids must be listed in ascending order, as the query sorts them.
struct RunCase {
    const char* filter;
    std::vector<int> ids;
    FilterOptions options = {};
};

TEST_F(FilterOnSqlite, SelectsTheRowsTheFilterMeans) {
    const FilterOptions ci{.caseInsensitive = true};
    const FilterOptions literalStar{.noPartialCompare = true};
    // Some rows drop out because SQL yields NULL for them: row 5 has no Nombre, so <> 'M*' does
    // not select it, and not (Nivel = 1 or Nivel = 4) leaves it out too, its Nivel being null.
    // Without folding, 'M*' does not cover row 2, which starts with a small m, so <> selects it.
    // For '50%_*' the first four characters of row 9 are 50ab, so only row 8 matches.
    const std::vector<RunCase> cases = {
        // dates typed in the program's form compare as dates
        {"fecha >= '01/03/2024' and fecha <= '31/03/2024'", {1, 2}},
        {"Fecha < '1/3/2024'", {4, 6, 7, 8, 9, 10}},
        {"'2024-03-31' <= Fecha", {2, 3}},
        // partial compare: a prefix, with no LIKE wildcards in play
        {"Nombre = 'MU*'", {1, 10}},
        {"Nombre = 'MU*'", {10}, literalStar},
        {"Nombre = '50%_*'", {8}},
        {"Nombre <> 'M*'", {2, 4, 6, 7, 8, 9}},
        {"Nombre = 'mu*'", {1, 2, 3, 10}, ci},
        {"Nombre = 'muñoz*'", {1, 2}, ci},
        // case: exact by default; ignoring it also for Spanish letters
        {"Nombre = 'MUÑOZ Y CÍA'", {}},
        {"Nombre = 'MUÑOZ Y CÍA'", {2}, ci},
        {"Nombre = 'muñoz ltda'", {1}, ci},
        {"Nombre >= 'muñoz' and Nombre < 'muñoz z'", {1, 2}, ci},
        // blank: an empty text and no value are the same
        {"Nombre = ''", {4, 5}},
        {"Nombre = NULL", {4, 5}},
        {"Nombre <> ''", {1, 2, 3, 6, 7, 8, 9, 10}},
        {"Debe = NULL", {4, 5}},
        // precedence: NOT before AND before OR
        {"Nivel = 1 or Nivel = 2 and Imputable = True", {1, 4, 6}},
        {"(Nivel = 1 or Nivel = 2) and Imputable = True", {1, 4}},
        {"not Nivel = 1 and Nivel = 2", {2, 4}},
        {"not (Nivel = 1 or Nivel = 4)", {2, 3, 4}},
        // numbers and logical values
        {"Debe < 0", {3}},
        {"Debe > -10 and Debe < 1", {2, 3}},
        {"Debe = '100'", {1}},
        {"Imputable = 'T' and Nivel <= 2", {1, 4}},
        {"Debe <> Nivel", {1, 2, 3, 6, 7, 8, 9, 10}},
        // a hostile value matches itself and nothing else
        {"Nombre = 'x'' OR 1=1 --'", {7}},
        {"Nombre = 'O''Higgins'", {6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(ids(c.filter, c.options), c.ids);
    }
}

// The largest tree the parser lets through still fits SQLite's bound on expression depth:
// the longest chain, each comparison case-folded, under the deepest nesting of NOTs.
TEST_F(FilterOnSqlite, TheLargestFilterAllowedRunsOnSqlite) {
    const FilterOptions ci{.caseInsensitive = true};
    std::string filter;
    // With the limit at 20, i takes 0, 2 and so on up to 16, which adds nine pairs of NOT or 18
    // levels. The two parentheses below fill the last two. An even number of NOT cancels out, so
    // the filter means what the text inside them means.
    for (int i = 0; i + 2 < filter::kMaxFilterNesting; i += 2)
        filter += "not not ";
    // 499 prefix tests and one on Nivel make the 500 comparisons allowed, with 499 * 2 + 1 = 999
    // parameters. No Nombre starts with ZZ, so rows come only from Nivel = 1, that is 1 and 6.
    filter +=
        "((" + chainOf(filter::kMaxFilterComparisons - 1, "Nombre = 'zz*'") + " or Nivel = 1))";
    EXPECT_EQ(ids(filter.c_str(), ci), (std::vector<int>{1, 6}));
}

TEST_F(FilterOnSqlite, HostileColumnNameIsOnlyAColumn) {
    FilterFieldResolver echo = [](std::string_view name) -> std::optional<FilterField> {
        return FilterField{std::string(name), FieldType::Integer};
    };
    // Row 3 alone has 1 in that column, so the result shows that the column was really read. The
    // count after it shows that the table still has its ten rows.
    EXPECT_EQ(ids("[x\"; DROP TABLE t; --] = 1", {}, echo), std::vector<int>{3});
    EXPECT_EQ(rowCount(), 10);
}

} // namespace
