/*
 * Checks how a stored table is described, graded and repaired. The tests fill a table through the
 * fixture and point a TableUtilities at it by session, database name and table name. Those that
 * need damage close the table first, then break it with raw SQL. Verification gives level 0 for a
 * healthy table, 3 for the damaged one and 4 for one that does not exist, and a rebuild must bring
 * the level back to 0.
 */
#include "engine_fixture.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/table_utilities.h"

using namespace tesela::db;
using namespace tesela::db::testing;

class TableUtilitiesTest : public EngineTest {
protected:
    // A damaged table: its primary index no longer refuses duplicates, and some rows hold
    // values that do not fit their fields.
    void damage(Table& t) {
        auto& c = t.connection();
        // The unique index has to go first, or the duplicate insert below would be refused. Its
        // replacement keeps the same name and columns.
        c.execute("DROP INDEX \"comd2024|P|Numero\"");
        c.execute("CREATE INDEX \"comd2024|P|Numero\" ON comd2024 (Fecha, Folio, Tipo, Linea)");
        c.execute("INSERT INTO comd2024 (Fecha, Folio, Tipo, Linea, Cuenta) VALUES ('2024-01-01', "
                  "1, 'I', 1, 'DUP')");
        c.execute("INSERT INTO comd2024 (Fecha, Folio, Tipo, Linea, Cuenta) VALUES ('no es fecha', "
                  "9, 'I', 1, 'BAD')");
    }
};

TEST_F(TableUtilitiesTest, PropertiesDescribeTheStoredTable) {
    Table& t = makeLines();
    t.open();
    addLine(t, "2024-01-01", 1, "I", 1, "1.01");
    TableUtilities u(session, "CONTABILIDAD", "comd2024");
    auto p = u.properties();
    EXPECT_EQ(p.fieldCount, 8);
    EXPECT_EQ(p.indexCount, 2);
    // Three fields of 1, 25 and 50 bytes and five of 8 bytes make the eight fields and 116 bytes.
    EXPECT_EQ(p.recordSize, 1 + 25 + 50 + 5 * 8);
    EXPECT_EQ(p.recordCount, 1);
    EXPECT_GT(p.blockSize, 0);
}

TEST_F(TableUtilitiesTest, VerifyGradesHealthyDamagedAndMissingTables) {
    Table& t = makeLines();
    t.open();
    addLine(t, "2024-01-01", 1, "I", 1, "1.01");
    TableUtilities u(session, "CONTABILIDAD", "comd2024");
    std::vector<UtilityPhase> phases;
    auto healthy = u.verify([&](UtilityPhase p, int) { phases.push_back(p); });
    EXPECT_EQ(healthy.level, 0);
    EXPECT_TRUE(healthy.problems.empty());
    EXPECT_EQ(phases.front(), UtilityPhase::Header);
    EXPECT_EQ(phases.back(), UtilityPhase::Data);

    t.close();
    damage(t);
    auto damaged = u.verify();
    EXPECT_EQ(damaged.level, 3);
    EXPECT_EQ(damaged.problems.size(), 2u);

    EXPECT_EQ(TableUtilities(session, "CONTABILIDAD", "noexiste").verify().level, 4);
}

TEST_F(TableUtilitiesTest, RebuildKeepsGoodRowsAndSetsAsideTheRest) {
    Table& t = makeLines();
    t.open();
    addLine(t, "2024-01-01", 1, "I", 1, "1.01", 100);
    addLine(t, "2024-01-01", 1, "I", 2, "1.02", 0, 100);
    t.close();
    damage(t);
    TableUtilities u(session, "CONTABILIDAD", "comd2024");
    auto names = u.defaultNames();
    // Starts at -1 so that a rebuild that never reports progress fails the check for 100.
    int lastPercent = -1;
    auto r = u.rebuild(names, [&](UtilityPhase p, int percent) {
        EXPECT_EQ(p, UtilityPhase::Rebuild);
        lastPercent = percent;
    });
    EXPECT_EQ(lastPercent, 100);
    // The four rows are all accounted for: 2 copied, 1 key violation (DUP) and 1 bad value (BAD).
    // The backup holds all 4.
    EXPECT_EQ(r.copied, 2);
    EXPECT_EQ(r.keyViolations, 1);
    EXPECT_EQ(r.problems, 1);
    EXPECT_EQ(u.verify().level, 0);

    t.open();
    EXPECT_EQ(t.recordCount(), 2);
    Table backup(session, "CONTABILIDAD", names.backup);
    backup.open();
    EXPECT_EQ(backup.recordCount(), 4) << "the original rows are kept";
    Table keyViol(session, "CONTABILIDAD", names.keyViol);
    keyViol.open();
    // Of two rows with one key, the later one is set aside and the first stays in the table.
    EXPECT_EQ(keyViol.field("Cuenta").asString(), "DUP");
    // The rebuilt table refuses duplicates again.
    EXPECT_THROW(addLine(t, "2024-01-01", 1, "I", 1, "X"), EngineError);
}
