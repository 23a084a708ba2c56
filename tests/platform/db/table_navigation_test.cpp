/*
 * Checks how a Table moves through its rows and changes them: index order, ranges, key searches,
 * bookmarks, master and detail, edits, refused posts and table creation. The tests get their main
 * table from makeLines(), fill it through addLine() or append() and post(), then compare what they
 * read with fixed results or with a list kept in memory. The larger walks build that list beside
 * the table and sort it by the index's rule, so a change to the index fields has to be made in
 * those sorts too. An index is chosen before a range is set, since the range values apply to the
 * leading fields of that index.
 */
#include "engine_fixture.h"
#include "platform/db/error.h"
#include "platform/db/storage.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <tuple>

using namespace tesela::db;
using namespace tesela::db::testing;

namespace {

struct Key {
    std::string cuenta; // "" stands for null
    double folio;
    std::int64_t rowId;
};

// Walks the whole table forward and backward and returns (cuenta, folio) pairs.
std::vector<std::pair<std::string, double>> walk(Table& t, bool forward) {
    // Rows are kept in the order visited, so a caller has to reverse a backward walk before
    // comparing it with a forward one. A null Cuenta comes out as "", the same text the expected
    // list uses for it.
    std::vector<std::pair<std::string, double>> out;
    if (forward)
        for (t.first(); !t.eof(); t.next())
            out.emplace_back(t.field("Cuenta").asString(), t.field("Folio").asFloat());
    else
        for (t.last(); !t.bof(); t.prior())
            out.emplace_back(t.field("Cuenta").asString(), t.field("Folio").asFloat());
    return out;
}

} // namespace

class TableNavigation : public EngineTest {};

TEST_F(TableNavigation, WalksAnIndexWithNullsAndDuplicatesInKeyOrderBothWays) {
    Table& t = makeLines();
    t.open();
    // Enough rows to cross several read-ahead batches, with null and repeated keys.
    std::mt19937 rng(42);
    // The fixed seed gives the same rows on each run. There are at most 7 x 5 = 35 different pairs
    // of cuenta and folio for 300 rows, so repeated keys are certain.
    std::vector<std::tuple<std::string, double, int>> expected; // cuenta, folio, insertion order
    for (int i = 0; i < 300; ++i) {
        int a = static_cast<int>(rng() % 7);
        std::string cuenta = a == 0 ? "" : "1.01." + std::to_string(a);
        double folio = static_cast<double>(rng() % 5);
        t.append();
        // Left unset, the field is posted as null. The list holds "" for it, which sorts before
        // "1.01.1" just as the index puts nulls first.
        if (!cuenta.empty())
            t.field("Cuenta").setAsString(cuenta);
        t.field("Folio").setAsFloat(folio);
        t.field("Linea").setAsFloat(i); // keeps the primary key unique
        t.post();
        expected.emplace_back(cuenta, folio, i);
    }
    // Index "Cuenta" is Cuenta;Fecha;Folio;Tipo; Fecha and Tipo are null, ties go by row id.
    std::stable_sort(expected.begin(), expected.end(), [](const auto& x, const auto& y) {
        return std::tie(std::get<0>(x), std::get<1>(x)) < std::tie(std::get<0>(y), std::get<1>(y));
    });
    std::vector<std::pair<std::string, double>> want;
    for (auto& [c, f, i] : expected)
        want.emplace_back(c, f);

    t.setIndexName("Cuenta");
    EXPECT_EQ(walk(t, true), want);
    auto back = walk(t, false);
    // Only the order is turned round here; a row skipped or given twice at a batch border would
    // still make the lists differ.
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, want);
    EXPECT_EQ(t.recordCount(), 300);
}

// Follows the two end flags step by step. They tell that a move found no further row (or that
// first() was called), not that there is no current row: on a table with rows, the row stays
// readable while eof() or bof() is true.
TEST_F(TableNavigation, EofAndBofFollowTheOldEngine) {
    Table& t = makeLines();
    t.open();
    // With no rows both flags are true at once, so a walk in either direction ends before its
    // first step.
    EXPECT_TRUE(t.eof());
    EXPECT_TRUE(t.bof());
    EXPECT_TRUE(t.isEmpty());
    addLine(t, "2024-01-01", 1, "I", 1, "1.01");
    addLine(t, "2024-01-01", 1, "I", 2, "1.02");
    t.first();
    EXPECT_TRUE(t.bof());
    EXPECT_FALSE(t.eof());
    t.next();
    EXPECT_EQ(t.field("Linea").asInteger(), 2);
    t.next(); // past the last: stays on it
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.field("Linea").asInteger(), 2);
    t.prior();
    EXPECT_FALSE(t.eof());
    EXPECT_EQ(t.field("Linea").asInteger(), 1);
    t.prior();
    EXPECT_TRUE(t.bof());
}

TEST_F(TableNavigation, RangeOverLeadingFieldsRestrictsWalkAndCount) {
    Table& t = makeLines();
    t.open();
    addLine(t, "2024-01-05", 1, "I", 1, "1.01");
    addLine(t, "2024-01-05", 1, "I", 2, "2.01");
    addLine(t, "2024-02-01", 2, "E", 1, "1.01");
    addLine(t, "2024-02-01", 2, "E", 2, "1.01");
    addLine(t, "2024-03-01", 3, "T", 1, "1.01");
    t.setIndexName("Cuenta");

    // Both bounds are inclusive and are matched with the index fields from the left; fields
    // without a value are not restricted. From "1.01", 2024-01-01 to "1.01", 2024-02-01 the walk
    // gives folios 1, 2, 2: the January row and both rows dated on the end bound. Bounds need not
    // exist as keys, as "0" to "1.99" shows.
    struct Case {
        std::vector<Value> start, end;
        std::vector<int> folios;
    };
    const std::vector<Case> cases = {
        {{Value{"1.01"}}, {Value{"1.01"}}, {1, 2, 2, 3}},
        {{Value{"1.01"}, Value{"2024-02-01"}}, {Value{"1.01"}, Value{"2024-02-28"}}, {2, 2}},
        {{Value{"1.01"}, Value{"2024-01-01"}}, {Value{"1.01"}, Value{"2024-02-01"}}, {1, 2, 2}},
        {{Value{"0"}}, {Value{"1.99"}}, {1, 2, 2, 3}},
        {{Value{"3"}}, {Value{"4"}}, {}},
    };
    for (const auto& c : cases) {
        // Each range replaces the one before; cancelRange() is needed only to get back to the
        // whole table.
        t.setRange(c.start, c.end);
        std::vector<int> seen;
        for (t.first(); !t.eof(); t.next())
            seen.push_back(static_cast<int>(t.field("Folio").asInteger()));
        EXPECT_EQ(seen, c.folios);
        EXPECT_EQ(t.recordCount(), static_cast<std::int64_t>(c.folios.size()));
        // Inserting at the front turns the backward walk into key order, so it is compared with
        // the same folios.
        std::vector<int> backward;
        for (t.last(); !t.bof(); t.prior())
            backward.insert(backward.begin(), static_cast<int>(t.field("Folio").asInteger()));
        EXPECT_EQ(backward, c.folios);
    }
    t.cancelRange();
    EXPECT_EQ(t.recordCount(), 5);
}

TEST_F(TableNavigation, KeySearchBeforeBetweenAndAfterKeys) {
    Table& t = makeLines();
    t.open();
    for (int folio : {10, 20, 30})
        addLine(t, "2024-01-01", folio, "I", 1, "1.0" + std::to_string(folio / 10));
    // Orders by a field list instead of an index name, so the single key value below is compared
    // with Folio.
    t.setIndexFieldNames("Folio");

    // The nearest search lands on the first key not below the one sought, or on the last row when
    // there is none: 15 gives 20, and 35 gives 30.
    struct Case {
        double key;
        bool exact;
        int nearest; // folio the nearest search lands on
    };
    for (auto c : {Case{5, false, 10}, Case{10, true, 10}, Case{15, false, 20}, Case{30, true, 30},
                   Case{35, false, 30}}) {
        // Puts folio 10 under the cursor before each search, which is the row a failed findKey()
        // has to leave current.
        t.first();
        bool found = t.findKey({Value{c.key}});
        EXPECT_EQ(found, c.exact) << c.key;
        if (!found) {
            EXPECT_EQ(t.field("Folio").asInteger(), 10) << "a failed search stays put";
        }
        t.findNearest({Value{c.key}});
        EXPECT_EQ(t.field("Folio").asInteger(), c.nearest) << c.key;
    }
}

TEST_F(TableNavigation, DeletingWhileWalkingMovesToTheNextRow) {
    Table& t = makeLines();
    t.open();
    for (int i = 1; i <= 40; ++i)
        addLine(t, "2024-01-01", 1, "I", i, "1.01");
    // Delete every odd line while walking.
    t.first();
    while (!t.eof()) {
        if (t.field("Linea").asInteger() % 2 == 1)
            t.remove();
        else
            t.next();
    }
    std::vector<std::int64_t> left;
    for (t.first(); !t.eof(); t.next())
        left.push_back(t.field("Linea").asInteger());
    ASSERT_EQ(left.size(), 20u);
    EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](auto l) { return l % 2 == 0; }));
}

TEST_F(TableNavigation, DuplicatePrimaryKeyIsRefusedAndLeavesTableUnchanged) {
    Table& t = makeLines();
    t.open();
    addLine(t, "2024-01-01", 1, "I", 1, "1.01", 100);
    try {
        // Repeats the four fields of the primary key (Fecha, Folio, Tipo, Linea) and changes only
        // the account and the amount, so the key alone is the cause of the refusal.
        addLine(t, "2024-01-01", 1, "I", 1, "9.99", 5);
        FAIL() << "duplicate key accepted";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.kind(), EngineError::Kind::KeyViolation);
        EXPECT_NE(std::string(e.what()).find("comd2024"), std::string::npos);
    }
    EXPECT_EQ(t.state(), DataSetState::Insert) << "the row stays in edit for the user to fix";
    // The refused row is still pending in Insert state; it is dropped before the stored row is
    // counted and read.
    t.cancel();
    EXPECT_EQ(t.recordCount(), 1);
    t.first();
    EXPECT_EQ(t.field("Cuenta").asString(), "1.01");
}

TEST_F(TableNavigation, StringsAreCutToTheirSizeInCharacters) {
    Table& t = makeLines();
    t.open();
    t.append();
    // "Ñ" takes two bytes in UTF-8, so a limit counted in bytes would split it. The 61 characters
    // of the description below are cut to 50 in the same way.
    t.field("Tipo").setAsString("ÑX");
    t.field("Descripcion").setAsString(std::string(60, 'a') + "ñ");
    t.post();
    t.refresh();
    EXPECT_EQ(t.field("Tipo").asString(), "Ñ");
    EXPECT_EQ(t.field("Descripcion").asString(), std::string(50, 'a'));
}

TEST_F(TableNavigation, CreateReplacesAnExistingTableEmptyAndKeepsDefinition) {
    Table& t = makeLines();
    t.open();
    addLine(t, "2024-01-01", 1, "I", 1, "1.01");
    t.close();
    EXPECT_TRUE(t.exists());
    // Called on a table that exists and holds a row: the row goes, and the table is ready to be
    // opened with the definition given.
    t.createTable(linesDef());
    t.open();
    EXPECT_TRUE(t.isEmpty());
    TableDef def = t.definition();
    ASSERT_EQ(def.fields.size(), linesDef().fields.size());
    EXPECT_EQ(def.fields[2].size, 1);
    EXPECT_EQ(def.fields[0].type, FieldType::Date);
    ASSERT_NE(def.primaryIndex(), nullptr);
    EXPECT_EQ(def.primaryIndex()->name, "Numero");
    EXPECT_EQ(def.primaryIndex()->fields, "Fecha;Folio;Tipo;Linea");
    // The index was declared as "Cuenta"; finding it as "cuenta" shows that the lookup ignores
    // case.
    ASSERT_NE(def.index("cuenta"), nullptr);
    EXPECT_FALSE(def.index("cuenta")->unique);
    t.close();
    t.dropTable();
    EXPECT_FALSE(t.exists());
    // Opening a dropped table throws; it does not create an empty one.
    EXPECT_THROW(t.open(), EngineError);
}

TEST_F(TableNavigation, PositionOfAndVisitRowsAgreeWithAWalk) {
    Table& t = makeLines();
    t.open();
    for (int i = 0; i < 60; ++i) {
        t.append();
        // Every fourth row keeps a null account, 15 of the 60; the other 45 are shared equally by
        // "1.00", "1.01" and "1.02". The range set below leaves out "1.02".
        if (i % 4)
            t.field("Cuenta").setAsString("1.0" + std::to_string(i % 3));
        t.field("Linea").setAsFloat(i);
        t.post();
    }
    t.setIndexName("Cuenta");
    t.setRange({Value{}}, {Value{"1.01"}});
    std::vector<Bookmark> marks;
    for (t.first(); !t.eof(); t.next())
        marks.push_back(t.bookmark());
    // The checks below read up to marks[14], so a shorter walk has to stop the test here.
    ASSERT_GT(marks.size(), 20u);
    // Positions count from 0 within the range and in index order, not from the start of the table.
    for (std::size_t i = 0; i < marks.size(); ++i)
        EXPECT_EQ(t.positionOf(marks[i]), static_cast<std::int64_t>(i));

    // Parks the cursor on a row outside the visited stretch, 10 to 14, so that any move would
    // show. The scroll counter is attached only afterwards, which keeps this jump out of the
    // count.
    t.gotoBookmark(marks[3]);
    int scrolls = 0;
    t.afterScroll = [&scrolls](DataSet&) {
        ++scrolls;
    };
    std::vector<std::int64_t> seen;
    // The visit includes its starting row and goes on while the callback returns true. At the
    // fifth row seen.size() < 5 is false, so it stops at marks[14].
    t.visitRows(marks[10], true, [&seen](DataSet& d) {
        seen.push_back(d.bookmark().rowId);
        return seen.size() < 5;
    });
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.front(), marks[10].rowId);
    EXPECT_EQ(seen.back(), marks[14].rowId);
    EXPECT_EQ(t.bookmark().rowId, marks[3].rowId) << "visiting does not move";
    EXPECT_EQ(scrolls, 0);
}

namespace {

// One line as the tests below expect to read it back; nulls are nullopt and sort first.
struct Line {
    std::optional<std::string> cuenta, fecha, tipo, descripcion;
    double folio = 0;
    std::int64_t linea = 0;
    // Holds references to the fields, so it must not outlive its Line. descripcion is not part of
    // the index and is left out here; operator== compares it separately.
    auto key() const { return std::tie(cuenta, fecha, folio, tipo, linea); }
};

// Keeps null apart from an empty text, which asString() alone does not.
std::optional<std::string> textOrNull(const Field& f) {
    return f.isNull() ? std::nullopt : std::optional<std::string>(f.asString());
}

// The Field is taken by value and still changes the table's pending row: it works as a handle, not
// as a copy of the data. clear() writes the null explicitly.
void setOrClear(Field f, const std::optional<std::string>& text) {
    if (text)
        f.setAsString(*text);
    else
        f.clear();
}

// Walks the table one way or the other and reads back what the expected lines hold.
std::vector<Line> walkLines(Table& t, bool forward) {
    // Unlike walk(), this returns key order in both directions, since backward rows are inserted
    // at the front.
    std::vector<Line> out;
    auto read = [&t] {
        Line l;
        l.cuenta = textOrNull(t.field("Cuenta"));
        // The date is read as ISO text because asString() gives the form 01/01/2024, which would
        // neither match the expected "2024-01-05" nor sort by date.
        l.fecha = t.field("Fecha").isNull()
                      ? std::nullopt
                      : std::optional<std::string>(t.field("Fecha").asDate()->toIso());
        l.tipo = textOrNull(t.field("Tipo"));
        l.descripcion = textOrNull(t.field("Descripcion"));
        l.folio = t.field("Folio").asFloat();
        l.linea = t.field("Linea").asInteger();
        return l;
    };
    if (forward)
        for (t.first(); !t.eof(); t.next())
            out.push_back(read());
    else
        for (t.last(); !t.bof(); t.prior())
            out.insert(out.begin(), read());
    return out;
}

bool operator==(const Line& a, const Line& b) {
    return a.key() == b.key() && a.descripcion == b.descripcion;
}

// GoogleTest finds this function through the type's namespace and uses it to print the rows of a
// failed comparison.
void PrintTo(const Line& l, std::ostream* os) {
    *os << "Linea " << l.linea << " " << l.cuenta.value_or("<null>") << " "
        << l.fecha.value_or("<null>") << " " << l.folio << " " << l.tipo.value_or("<null>") << " "
        << l.descripcion.value_or("<null>");
}

} // namespace

TEST_F(TableNavigation, RangesAndMastersWalkAcrossReadAheadBatchesBothWays) {
    Table& t = makeLines();
    t.open();
    // Rows are read ahead in batches whose storage is reused: texts of every length and nulls
    // alternate so that a cell left over from an earlier row would show.
    std::mt19937 rng(7);
    const std::vector<std::optional<std::string>> cuentas = {"1.01", "1.02", "2.01"};
    const std::vector<std::optional<std::string>> fechas = {std::nullopt, "2024-01-05",
                                                            "2024-02-01"};
    const std::vector<std::optional<std::string>> tipos = {std::nullopt, "E", "I"};
    std::vector<Line> all;
    // The narrowest case below fixes one account of three and one date of three, about 420 / 9 =
    // 47 rows, little more than the 40 it asserts. Fewer rows or another seed can break that
    // check.
    for (int i = 0; i < 420; ++i) {
        Line l;
        l.cuenta = cuentas[rng() % 3];
        l.fecha = fechas[rng() % 3];
        l.tipo = tipos[rng() % 3];
        l.folio = static_cast<double>(rng() % 4);
        l.linea = i;
        // Descriptions go null, short, long in turn, so neighbours in insertion order always
        // differ in length.
        if (i % 3 == 1)
            l.descripcion = "Pago " + std::to_string(i);
        else if (i % 3 == 2)
            l.descripcion = "Pago de la factura número " + std::to_string(i) + " del proveedor";
        all.push_back(l);
        t.append();
        setOrClear(t.field("Cuenta"), l.cuenta);
        setOrClear(t.field("Fecha"), l.fecha);
        setOrClear(t.field("Tipo"), l.tipo);
        setOrClear(t.field("Descripcion"), l.descripcion);
        t.field("Folio").setAsFloat(l.folio);
        t.field("Linea").setAsFloat(static_cast<double>(i));
        t.post();
    }
    // Index "Cuenta" is Cuenta;Fecha;Folio;Tipo, ties by row id (here the insertion order).
    t.setIndexName("Cuenta");
    // Picks the rows a range should give and sorts them as the index does. The sort must be stable
    // and leave out linea, because ties follow insertion order. It reads all by reference and row
    // 1000, posted later, is never added there.
    auto expected = [&all](auto inRange) {
        std::vector<Line> want;
        std::copy_if(all.begin(), all.end(), std::back_inserter(want), inRange);
        std::stable_sort(want.begin(), want.end(), [](const Line& a, const Line& b) {
            return std::tie(a.cuenta, a.fecha, a.folio, a.tipo) <
                   std::tie(b.cuenta, b.fecha, b.folio, b.tipo);
        });
        return want;
    };

    struct Case {
        std::vector<Value> start, end;
        // States the same range as the bounds, but over the list in memory; the two have to be
        // changed together. "1.01" to "1.02" can be written as "not 2.01" because only three
        // accounts exist.
        std::function<bool(const Line&)> inRange;
    };
    const std::vector<Case> cases = {
        {{Value{"1.01"}},
         {Value{"1.01"}},
         [](const Line& l) {
             return l.cuenta == "1.01";
         }},
        {{Value{"1.01"}, Value{"2024-01-05"}},
         {Value{"1.01"}, Value{"2024-01-05"}},
         [](const Line& l) {
             return l.cuenta == "1.01" && l.fecha == "2024-01-05";
         }},
        {{Value{"1.01"}},
         {Value{"1.02"}},
         [](const Line& l) {
             return l.cuenta != "2.01";
         }},
    };
    for (const auto& c : cases) {
        t.setRange(c.start, c.end);
        auto want = expected(c.inRange);
        ASSERT_GT(want.size(), 40u) << "the walk must cross batches";
        EXPECT_EQ(walkLines(t, true), want);
        EXPECT_EQ(walkLines(t, false), want);
    }

    // A row posted outside the range stays current; from it the walk goes back into the range.
    t.setRange({Value{"1.01"}}, {Value{"1.01"}});
    auto inAccount = expected(cases[0].inRange);
    t.append();
    t.field("Cuenta").setAsString("2.01");
    t.field("Linea").setAsFloat(1000);
    t.post();
    // "2.01" sorts after the whole range, so the row before it is the last one of account "1.01".
    t.prior();
    EXPECT_EQ(t.field("Linea").asInteger(), inAccount.back().linea);
    t.cancelRange();

    // A detail follows its master through the same walk.
    Table master(session, "CONTABILIDAD", "comc2024");
    master.createTable(
        TableDef{{{"Cuenta", FieldType::String, 25}}, {{"Cuenta", "Cuenta", true, true}}});
    master.open();
    for (const char* cuenta : {"1.01", "1.02"}) {
        master.append();
        master.field("Cuenta").setAsString(cuenta);
        master.post();
    }
    // Links the detail's Cuenta, the first field of its current index, to the master's row. The
    // range was cancelled first, so the link alone restricts the walk.
    t.setMasterSource(&master, "Cuenta");
    master.first();
    EXPECT_EQ(walkLines(t, true), inAccount);
    EXPECT_EQ(walkLines(t, false), inAccount);
    // Only the master moves; the next walk of the detail has to notice the new account by itself.
    master.next();
    auto second = expected([](const Line& l) { return l.cuenta == "1.02"; });
    EXPECT_EQ(walkLines(t, true), second);
}

TEST_F(TableNavigation, EditingKeepsTheFieldsNotChangedAndCancelRestoresTheRow) {
    Table& t = makeLines();
    t.open();
    addLine(t, "2024-01-01", 1, "I", 1, "1.01", 100, 0);
    addLine(t, "2024-01-01", 1, "I", 2, "1.02", 0, 100);
    t.first();
    t.next();
    t.edit();
    t.field("Haber").setAsFloat(70);
    EXPECT_EQ(t.field("Cuenta").asString(), "1.02") << "fields not edited read the row";
    t.cancel();
    // The 70 typed before cancel() is gone. The next edit changes only Cuenta, so after its post
    // Haber has to be 100 again, neither 70 nor empty.
    EXPECT_EQ(t.field("Haber").asFloat(), 100);
    t.edit();
    t.field("Cuenta").setAsString("1.03");
    t.post();
    t.refresh();
    EXPECT_EQ(t.field("Cuenta").asString(), "1.03");
    EXPECT_EQ(t.field("Haber").asFloat(), 100);
    EXPECT_EQ(t.field("Fecha").asString(), "01/01/2024");
    t.first();
    EXPECT_EQ(t.field("Debe").asFloat(), 100) << "the other row is untouched";

    // Stored values read through the type of their field. The server keeps an integer
    // column whole, so only SQLite can hold a fraction there.
    if (onPostgres())
        return;
    Table counts(session, "CONTABILIDAD", "conteos");
    counts.createTable(TableDef{{{"Clave", FieldType::String, 5},
                                 {"N", FieldType::Integer},
                                 {"Activo", FieldType::Boolean}},
                                {{"Clave", "Clave", true, true}}});
    // Written by SQL to get past the field setters. SQLite keeps 2.75 in an integer column, and
    // the field then reads it cut to 2, not rounded to 3.
    counts.connection().execute("INSERT INTO conteos (Clave, N, Activo) VALUES ('a', 2.75, 1)");
    counts.open();
    EXPECT_EQ(counts.field("N").value(), Value{std::int64_t{2}});
    EXPECT_EQ(counts.field("N").asFloat(), 2);
    EXPECT_TRUE(counts.field("Activo").asBoolean());
    counts.edit();
    counts.field("Clave").setAsString("b");
    counts.post();
    counts.refresh();
    EXPECT_EQ(counts.field("N").value(), Value{std::int64_t{2}}) << "posted as read";
}
