/*
 * Pins down how tables and queries behave as data sets: event order, edit states, master and
 * detail, computed fields, filters, numbering, parameters and batch copies. Most tests create the
 * lines table with makeLines(), open it, fill it through addLine() or append and post, then move
 * the cursor and read fields of the current row. Handlers, lookup fields and calculated fields are
 * set before the table is opened, except where a test changes a filter on purpose. Writing needs
 * an insert or edit state, and post() returns the row to browsing.
 */
#include "engine_fixture.h"
#include "platform/db/batch_move.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/query.h"

using namespace tesela::db;
using namespace tesela::db::testing;

class DataSetBehaviour : public EngineTest {};

TEST_F(DataSetBehaviour, EventsFireInTheOldEngineOrder) {
    Table& t = makeLines();
    std::vector<std::string> log;
    // Builds one handler per event. It keeps the pointer to the name, which is fine for string
    // literals, and a reference to the log, which must outlive the table's last event.
    auto record = [&log](const char* what) {
        return [&log, what](DataSet&) {
            log.push_back(what);
        };
    };
    t.beforeInsert = record("beforeInsert");
    t.onNewRecord = record("newRecord");
    t.afterInsert = record("afterInsert");
    t.beforePost = record("beforePost");
    t.afterPost = record("afterPost");
    t.beforeEdit = record("beforeEdit");
    t.afterEdit = record("afterEdit");
    t.beforeDelete = record("beforeDelete");
    t.afterDelete = record("afterDelete");
    t.afterScroll = record("afterScroll");
    t.fieldProps("Debe").onValidate = [&log](Field) {
        log.push_back("validateDebe");
    };
    t.fieldProps("Debe").onChange = [&log](Field) {
        log.push_back("changeDebe");
    };
    t.open();
    // Drops whatever opening has logged, so the expected list starts at append().
    log.clear();
    t.append();
    t.field("Debe").setAsFloat(10);
    t.post();
    // Nothing is changed between this edit and its post, yet both post events are still expected.
    t.edit();
    t.post();
    t.remove();
    // The scroll event comes after the insert events, and again after the delete, when the cursor
    // lands elsewhere. For the field, validation precedes the change, so a refusing validator
    // stops the change event too.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "beforeInsert", "newRecord", "afterInsert", "afterScroll", "validateDebe",
                       "changeDebe", "beforePost", "afterPost", "beforeEdit", "afterEdit",
                       "beforePost", "afterPost", "beforeDelete", "afterDelete", "afterScroll"}));
}

TEST_F(DataSetBehaviour, RefusedValueAndFailedBeforePostKeepTheRowInEdit) {
    Table& t = makeLines();
    // Runs before the value is stored; throwing here is how a value is refused.
    t.fieldProps("Debe").onValidate = [](Field f) {
        if (f.asFloat() < 0)
            throw std::runtime_error("negativo");
    };
    t.beforePost = [](DataSet& d) {
        if (d.field("Cuenta").isNull())
            throw std::runtime_error("Debe ingresar Cuenta");
    };
    t.open();
    t.append();
    t.field("Debe").setAsFloat(5);
    EXPECT_THROW(t.field("Debe").setAsFloat(-1), std::runtime_error);
    EXPECT_EQ(t.field("Debe").asFloat(), 5) << "a refused value leaves the old one";
    // Cuenta is still null, so beforePost throws and nothing is written. The row stays in Insert
    // with its values, and filling in the one field is enough for the next post.
    EXPECT_THROW(t.post(), std::runtime_error);
    EXPECT_EQ(t.state(), DataSetState::Insert);
    t.field("Cuenta").setAsString("1.01");
    t.post();
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_THROW(t.field("Debe").setAsFloat(1), EngineError) << "browse state refuses writes";
}

TEST_F(DataSetBehaviour, DetailFollowsMasterAndNewDetailRowsTakeTheMasterKey) {
    Table master(session, "CONTABILIDAD", "comc2024");
    master.createTable(TableDef{
        {{"Fecha", FieldType::Date}, {"Folio", FieldType::Float}, {"Tipo", FieldType::String, 1}},
        {{"Numero", "Fecha;Folio;Tipo", true, true}}});
    Table& lines = makeLines();
    master.open();
    for (int folio : {1, 2}) {
        master.append();
        master.field("Fecha").setAsString("01/02/2024");
        master.field("Folio").setAsFloat(folio);
        master.field("Tipo").setAsString("I");
        master.post();
    }
    lines.open();
    addLine(lines, "2024-02-01", 1, "I", 1, "1.01");
    addLine(lines, "2024-02-01", 1, "I", 2, "1.02");
    addLine(lines, "2024-02-01", 2, "I", 1, "2.01");
    // Linked only after the three lines are in, so that adding them is not affected by the
    // master's position. The fields pair up by name: folio 1 has two lines and folio 2 has one.
    lines.setMasterSource(&master, "Fecha;Folio;Tipo");

    master.first();
    EXPECT_EQ(lines.recordCount(), 2);
    master.next();
    EXPECT_EQ(lines.recordCount(), 1);
    EXPECT_EQ(lines.field("Cuenta").asString(), "2.01");
    lines.append();
    EXPECT_EQ(lines.field("Folio").asInteger(), 2);
    // Text dates are day first: the stored 2024-02-01 reads as 01/02/2024.
    EXPECT_EQ(lines.field("Fecha").asString(), "01/02/2024");
    lines.field("Linea").setAsFloat(2);
    lines.post();
    EXPECT_EQ(lines.recordCount(), 2);
    master.close();
    EXPECT_EQ(lines.recordCount(), 0) << "a closed master shows no detail";
}

TEST_F(DataSetBehaviour, CalculatedAndLookupFields) {
    Table accounts(session, "CONTABILIDAD", "ctas2024");
    accounts.createTable(
        TableDef{{{"Cuenta", FieldType::String, 25}, {"Descripcion", FieldType::String, 50}},
                 {{"Cuentas", "Cuenta", true, true}}});
    accounts.open();
    accounts.append();
    accounts.field("Cuenta").setAsString("1.01");
    accounts.field("Descripcion").setAsString("CAJA");
    accounts.post();

    Table& lines = makeLines();
    // The line's Cuenta is searched in the accounts' Cuenta, and the Descripcion found there
    // becomes DesCuenta. The accounts table has to be open for this.
    lines.addLookupField(
        {"DesCuenta", FieldType::String, 50, "Cuenta", &accounts, "Cuenta", "Descripcion"});
    lines.addCalculatedField("Saldo", FieldType::Float);
    lines.onCalcFields = [](DataSet& d) {
        d.field("Saldo").setAsFloat(d.field("Debe").asFloat() - d.field("Haber").asFloat());
    };
    lines.open();
    addLine(lines, "2024-01-01", 1, "I", 1, "1.01", 300, 0);
    // No account 9.99 exists, so the lookup gives null rather than an error or the text of the row
    // before.
    addLine(lines, "2024-01-01", 1, "I", 2, "9.99", 0, 300);
    lines.first();
    EXPECT_EQ(lines.field("DesCuenta").asString(), "CAJA");
    EXPECT_EQ(lines.field("Saldo").asFloat(), 300);
    lines.next();
    EXPECT_TRUE(lines.field("DesCuenta").isNull());
    EXPECT_EQ(lines.field("Saldo").asFloat(), -300);
    lines.edit();
    // Debe is 0 on this row, so the balance goes from 0 - 300 to 0 - 100 without a post.
    lines.field("Haber").setAsFloat(100);
    EXPECT_EQ(lines.field("Saldo").asFloat(), -100) << "recomputed while editing";
    lines.cancel();
    // After cancel() the row is only being browsed, and the computed field refuses a value from
    // outside.
    EXPECT_THROW(lines.field("Saldo").setAsFloat(1), EngineError);
}

TEST_F(DataSetBehaviour, FilterTextAndRecordCallbackCombine) {
    Table& t = makeLines();
    t.open();
    addLine(t, "2024-01-01", 1, "I", 1, "1.01", 100);
    addLine(t, "2024-01-15", 2, "E", 1, "1.02", 0, 50);
    addLine(t, "2024-02-01", 3, "I", 1, "2.01", 70);
    // "and" binds tighter than "or". Folio 1 is too early but passes by its account, folio 2 fails
    // on type E, and folio 3 passes by date and type.
    t.setFilterText("Fecha >= '10/01/2024' and Tipo = 'I' or Cuenta = '1.01'");
    t.setFiltered(true);
    std::vector<std::int64_t> folios;
    for (t.first(); !t.eof(); t.next())
        folios.push_back(t.field("Folio").asInteger());
    EXPECT_EQ(folios, (std::vector<std::int64_t>{1, 3}));
    // Works on top of the text filter, a row having to pass both: of folios 1 and 3, only the
    // first has a Debe above 80 (100 against 70).
    t.onFilterRecord = [](DataSet& d) {
        return d.field("Debe").asFloat() > 80;
    };
    // Switching off and on again makes the filter run anew with the callback just set.
    t.setFiltered(false);
    t.setFiltered(true);
    EXPECT_EQ(t.recordCount(), 1);
    t.first();
    EXPECT_EQ(t.field("Folio").asInteger(), 1);
    // An incomplete expression is refused when the text is set, before any row is tested.
    EXPECT_THROW(t.setFilterText("Fecha >= "), EngineError);
}

TEST_F(DataSetBehaviour, HostileFilterTextStaysAValue) {
    Table& t = makeLines();
    t.open();
    addLine(t, "2024-01-01", 1, "I", 1, "1.01");
    // In the first text the doubled quote keeps everything inside one literal, which matches no
    // account. The others go on after a complete comparison.
    for (const char* text : {"Cuenta = 'x'' OR 1=1 --'", "Cuenta = '1.01'; DROP TABLE comd2024",
                             "Cuenta = '1.01' /* */ OR Folio > 0"}) {
        // Two outcomes are accepted: the text is taken and matches no row, or it is refused as a
        // syntax error. An engine error of another kind fails the test, since the text would have
        // got further than the filter parser.
        try {
            t.setFilterText(text);
            t.setFiltered(true);
            EXPECT_EQ(t.recordCount(), 0) << text;
        } catch (const EngineError& e) {
            EXPECT_TRUE(e.kind() == EngineError::Kind::FilterSyntax) << text;
        }
        // Switched off after either outcome, so that the final count sees the whole table.
        t.setFiltered(false);
    }
    EXPECT_TRUE(t.exists());
    EXPECT_EQ(t.recordCount(), 1);
}

TEST_F(DataSetBehaviour, AutoIncrementFillsAndStaysUniqueAcrossReopen) {
    Table log(session, "CONTABILIDAD", "bitacora");
    log.createTable(TableDef{{{"Fecha", FieldType::Date},
                              {"Corr", FieldType::AutoInc},
                              {"Glosa", FieldType::String, 100}},
                             {{"bitacora", "Fecha;Corr", true, true}}});
    log.open();
    for (int i = 0; i < 3; ++i) {
        log.append();
        log.field("Fecha").setAsString("01/01/2024");
        log.post();
        EXPECT_EQ(log.field("Corr").asInteger(), i + 1);
    }
    // All dates are equal, so the key Fecha;Corr puts number 3 last, and that row is removed.
    log.last();
    log.remove();
    log.close();
    log.open();
    log.append();
    log.field("Fecha").setAsString("01/01/2024");
    log.post();
    // Taking the highest remaining number plus one would give 3 again; the counter has to survive
    // both the deletion and the reopening.
    EXPECT_EQ(log.field("Corr").asInteger(), 4) << "a deleted number is not reused";
}

TEST_F(DataSetBehaviour, QueryWithNamedParametersAndStatements) {
    Table& t = makeLines();
    t.open();
    addLine(t, "2024-01-01", 1, "I", 1, "1.01", 100);
    addLine(t, "2024-01-01", 1, "I", 2, "1.01", 50);
    addLine(t, "2024-01-01", 2, "E", 1, "2.01", 0, 150);
    Query q(session, "CONTABILIDAD");
    q.setSql("SELECT Cuenta, sum(Debe) AS Debe, count(*) AS n FROM comd2024 WHERE Cuenta = :cta "
             "GROUP BY Cuenta");
    // The quotes arrive as part of the account text, so the condition compares against that whole
    // string and finds nothing.
    q.setParam("cta", Value{"1.01' OR '1'='1"});
    q.open();
    EXPECT_TRUE(q.isEmpty()) << "a parameter is a value, never SQL";
    q.close();
    // Parameter names ignore case: CTA fills :cta. The query is closed first and opened again to
    // run with the new value.
    q.setParam("CTA", Value{"1.01"});
    q.open();
    // The two rows of account 1.01 are grouped into one: 100 + 50 = 150.
    EXPECT_EQ(q.field("Debe").asFloat(), 150);
    EXPECT_EQ(q.field("n").asInteger(), 2);
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_THROW(q.edit(), EngineError);

    Query del(session, "CONTABILIDAD");
    del.setSql("DELETE FROM comd2024 WHERE Folio = :folio");
    del.setParam("folio", Value{1.0});
    // execute() returns the number of rows affected, here the two lines of folio 1.
    EXPECT_EQ(del.execute(), 2);
    Query missing(session, "CONTABILIDAD");
    missing.setSql("SELECT * FROM comd2024 WHERE Folio = :folio");
    // A parameter never given a value is an error on opening, not a silent null.
    EXPECT_THROW(missing.open(), EngineError);
}

TEST_F(DataSetBehaviour, BatchAppendMatchesFieldsByName) {
    Table& work = makeLines("ItConttr");
    // Shares only Cuenta and Debe with the source. Source fields without a partner are left
    // behind, and Otro, which the source lacks, stays null.
    Table target(session, "CONTABILIDAD", "lib");
    target.createTable(TableDef{{{"Cuenta", FieldType::String, 4},
                                 {"Debe", FieldType::Float},
                                 {"Otro", FieldType::String, 5}},
                                {}});
    work.open();
    addLine(work, "2024-01-01", 1, "I", 1, "1.01.001", 10);
    addLine(work, "2024-01-01", 1, "I", 2, "1.02", 20);
    // The target is not opened beforehand, and the result is the number of rows copied.
    EXPECT_EQ(batchAppend(work, target), 2);
    target.open();
    EXPECT_EQ(target.recordCount(), 2);
    target.first();
    EXPECT_EQ(target.field("Cuenta").asString(), "1.01") << "cut to the target's size";
    EXPECT_EQ(target.field("Debe").asFloat(), 10);
    EXPECT_TRUE(target.field("Otro").isNull());
}

TEST_F(DataSetBehaviour, UntouchedNewRowIsDroppedWhenMovingAway) {
    Table& t = makeLines();
    t.onNewRecord = [](DataSet& d) {
        d.field("Tipo").setAsString("I");
    };
    t.open();
    addLine(t, "2024-01-01", 1, "I", 1, "1.01");
    t.append();
    EXPECT_FALSE(t.modified()) << "defaults of a new row are not changes";
    // Moving away settles a pending row: this one holds just the default Tipo, so it vanishes and
    // the count stays at 1.
    t.first();
    EXPECT_EQ(t.recordCount(), 1);
    t.append();
    // One value set by hand marks the row as modified, and the same move then saves it.
    t.field("Linea").setAsFloat(2);
    t.first(); // a typed row is posted
    EXPECT_EQ(t.recordCount(), 2);
}

TEST_F(DataSetBehaviour, QueryResultsCanBeFiltered) {
    Table& t = makeLines();
    t.open();
    addLine(t, "2024-01-01", 1, "I", 1, "1.01", 100);
    addLine(t, "2024-01-01", 2, "E", 1, "1.02", 50);
    Query q(session, "CONTABILIDAD");
    // The closing semicolon is accepted. With :min at 10 both rows qualify, so the later drop to
    // one row is due to the filter alone.
    q.setSql("SELECT Cuenta, Debe FROM comd2024 WHERE Debe > :min;");
    q.setParam("min", Value{10.0});
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    // Applied to the result already open; the query is not reopened, and removing the filter
    // brings both rows back.
    q.setFilterText("Cuenta = '1.02'");
    q.setFiltered(true);
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field("Debe").asFloat(), 50);
    q.setFiltered(false);
    EXPECT_EQ(q.recordCount(), 2);
}

TEST_F(DataSetBehaviour, QueryWalksBothWaysReadEachRowsOwnValues) {
    Table& t = makeLines();
    t.open();
    std::vector<std::string> want; // "" stands for null
    for (int i = 0; i < 30; ++i) {
        // Null, short and long texts take turns (row 0 null, row 1 "C1", row 2 the long one), so a
        // value or length left over from a neighbouring row would show up.
        std::string text = i % 3 == 0 ? ""
                           : i % 3 == 1
                               ? "C" + std::to_string(i)
                               : "Descripción larga de la línea número " + std::to_string(i);
        t.append();
        t.field("Linea").setAsFloat(i);
        // Left unset rather than set to an empty text, so the stored value is null.
        if (!text.empty())
            t.field("Descripcion").setAsString(text);
        t.post();
        want.push_back(text);
    }
    Query q(session, "CONTABILIDAD");
    // The expected list is in Linea order, so the query has to state that order itself.
    q.setSql("SELECT Linea, Descripcion FROM comd2024 ORDER BY Linea");
    q.open();
    auto read = [&q] {
        return q.field("Descripcion").isNull() ? std::string() : q.field("Descripcion").asString();
    };
    std::vector<std::string> forward, backward;
    for (q.first(); !q.eof(); q.next())
        forward.push_back(read());
    // Each row read goes in at the front, which turns the backward walk round and lets it be
    // compared with the same list.
    for (q.last(); !q.bof(); q.prior())
        backward.insert(backward.begin(), read());
    EXPECT_EQ(forward, want);
    EXPECT_EQ(backward, want);
}
