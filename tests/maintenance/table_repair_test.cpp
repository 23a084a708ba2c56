/*
 * Damages or removes tables of the test book, runs the repair code on them and reads the result
 * back with plain SQL. Three ways in are covered: the repair of all or ticked tables, the rebuild
 * by copy, and the recovery that backs up first and then rebuilds each year. In the tests here,
 * repairTables and recoverAllTables start from an open company and leave it open, whereas
 * rebuildByCopy is called after closeCompany. A rebuilt table leaves its old rows in a table with
 * "_Backup" added to its name, and the tests use that table as the sign that a rebuild took place.
 */
#include "common/config/program_state.h"
#include "maintenance/company_backup.h"
#include "maintenance/table_repair.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "store/catalog/table_catalog.h"
#include "tests/support/book_fixture.h"
#include "tests/support/book_invariants.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace tesela::maintenance {
namespace {

using store::TableId;
using store::testing::TestBook;

class TableRepairTest : public store::testing::BookTest {
protected:
    db::Connection& company() {
        return book.session().database(store::databases::kContabilidad).connection();
    }
    std::int64_t count(const std::string& sql) {
        return std::get<std::int64_t>(company().scalar(sql));
    }
    // Asks SQLite's own catalogue, so it tells whether the table exists without opening it through
    // the store. The comparison is exact, including upper and lower case.
    bool stored(const std::string& table) {
        return count("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '" +
                     table + "'") == 1;
    }
    // Expense items as a crash leaves them: a repeated key, a text longer than its field and
    // a number that is no number. The unique index has to go for the repeated key to get in.
    void damageExpenseItems() {
        std::vector<std::string> indexes;
        {
            // Origin 'c' picks the indexes made by CREATE INDEX. Those that SQLite makes for a
            // UNIQUE or PRIMARY KEY clause cannot be dropped. The names are gathered first and the
            // statement ends with this block, because an index cannot be dropped while a query is
            // still reading.
            db::Statement list = company().prepare(
                "SELECT name FROM pragma_index_list('Itemgasto') WHERE origin = 'c'");
            while (list.step())
                indexes.push_back(std::get<std::string>(list.column(0)));
        }
        for (const auto& index : indexes)
            company().execute("DROP INDEX \"" + index + "\"");
        // Key 1 is already taken by the book's own item, so this row is the one that breaks the
        // unique key on rebuilding.
        company().execute("INSERT INTO Itemgasto (Numero, Item) VALUES (1, 'REPETIDO')");
        // Thirty characters for a field of 20: the row is kept by the rebuild, with its text cut.
        company().execute("INSERT INTO Itemgasto (Numero, Item) VALUES (2, ?)",
                          {db::Value{std::string(30, 'X')}});
        // SQLite stores a blob in a numeric column as it is, so this key can be written but not
        // read as a number.
        company().execute("INSERT INTO Itemgasto (Numero, Item) VALUES (X'00FF', 'ILEGIBLE')");
    }
    // Repairs the full list of targets for the book's year. Without a memo the listener stays
    // empty, so the repair is also tried with nobody listening.
    RepairAllReport repairAll(std::vector<std::string>* memo = nullptr) {
        RepairListener listener;
        if (memo)
            listener.memo = [memo](const std::string& line) {
                memo->push_back(line);
            };
        return repairTables(bd, book.maintenance(),
                            repairAllTargets(book.maintenance(), TestBook::kYear), listener);
    }
};

TEST(RepairTexts, VerificationLevelsAreNamed) {
    struct Case {
        int level;
        const char* text;
    };
    // Levels 0 to 4 have their own text. The 7 stands for a level outside that range, which must
    // give the general text and not fail.
    for (const Case& c : {Case{0, "Verificación Exitosa. Tabla no tiene errores."},
                          Case{1, "Verificación Exitosa. Verificación terminada."},
                          Case{2, "Verificación Exitosa. Verificación no puede ser completada."},
                          Case{3, "Verificación Exitosa. Tabla debe ser reconstruida manualmente."},
                          Case{4, "Verificación Exitosa. Tabla no puede ser reconstruida."},
                          Case{7, "Verificación con problemas."}})
        EXPECT_EQ(verificationText(c.level), c.text) << c.level;
}

// Follows four rows through the repair: the book's item, the repeated key, the long text and the
// unreadable key. Two are copied, two are set aside, and all four stay in Itemgasto_Backup.
TEST_F(TableRepairTest, RepairAllRebuildsADamagedTableAndSetsItsBadRowsAside) {
    damageExpenseItems();
    std::vector<std::string> memo;
    const RepairAllReport report = repairAll(&memo);

    EXPECT_TRUE(report.succeeded());
    EXPECT_EQ(report.closingText(), " LISTO ");
    const auto items =
        std::find_if(report.outcomes.begin(), report.outcomes.end(),
                     [](const auto& o) { return o.target.id == TableId::Itemgasto; });
    ASSERT_NE(items, report.outcomes.end());
    EXPECT_EQ(items->level, 3);
    EXPECT_EQ(items->rebuilt.copied, 2); // the book's item and the long text, cut
    // Only the sum is checked, so the test does not depend on which of the two counters a rejected
    // row falls into.
    EXPECT_EQ(items->rebuilt.keyViolations + items->rebuilt.problems, 2);
    EXPECT_EQ(count("SELECT count(*) FROM Itemgasto_Backup"), 4) << "the old rows are kept";
    EXPECT_EQ(count("SELECT length(Item) FROM Itemgasto WHERE Numero = 2"), 20);
    const auto title = std::find(memo.begin(), memo.end(), " ITEM DE GASTOS ");
    ASSERT_NE(title, memo.end());
    // The memo puts a table's result right after its title, hence the next element.
    EXPECT_EQ(*(title + 1), "   nivel 3: 2 registros copiados, 2 apartados");
    EXPECT_TRUE(std::find(memo.begin(), memo.end(), "ctas2024") != memo.end());
    EXPECT_TRUE(bd.ItemGastos().active()) << "the company tables are open again";
    // Read through the store and not with SQL, which shows that the reopened table is the rebuilt
    // one.
    EXPECT_EQ(bd.ItemGastos().recordCount(), 2);
}

// With one table missing, the repair must report that table by name, advise a restore and still
// carry on with the others. The company ends up open in spite of the failure.
TEST_F(TableRepairTest, ATableThatCannotBeOpenedPointsToARestoreAndTheRestGoOn) {
    company().execute("DROP TABLE presupuestos");
    const RepairAllReport report = repairAll();
    EXPECT_FALSE(report.succeeded());
    EXPECT_EQ(report.closingText(), " No se pudieron reparar: presupuestos ");
    const auto failed = std::find_if(report.outcomes.begin(), report.outcomes.end(),
                                     [](const auto& o) { return !o.succeeded(); });
    EXPECT_NE(failed->failure.find("Recupere un respaldo"), std::string::npos) << failed->failure;
    EXPECT_TRUE(stored("Itemgasto_Backup")) << "the tables around it were repaired";
    EXPECT_TRUE(bd.Cuentas().active());
}

// An empty selection is a valid request and not an error: there are no targets and no outcomes,
// nothing is rebuilt, and the company's tables are open at the end.
TEST_F(TableRepairTest, RepairWithNothingTickedOnlyReopensTheCompany) {
    const auto targets = tickedRepairTargets(book.maintenance(), {}, TestBook::kYear);
    EXPECT_TRUE(targets.empty());
    const RepairAllReport report = repairTables(bd, book.maintenance(), targets);
    EXPECT_TRUE(report.outcomes.empty());
    EXPECT_FALSE(stored("Itemgasto_Backup"));
    EXPECT_TRUE(bd.Cuentas().active());
}

// The selection is given as comd, Empresas, Usuarios and comes back as Empresas, Usuarios, comd,
// so the order does not come from the caller. The year argument decides the name of a yearly
// table: 2023 gives comd2023 although the book is in 2024.
TEST_F(TableRepairTest, TickedTablesAreRepairedInTheWindowsOrder) {
    const auto targets = tickedRepairTargets(
        book.maintenance(), {TableId::comd, TableId::Empresas, TableId::Usuarios}, 2023);
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0].tableName, "Empresas");
    EXPECT_EQ(targets[1].tableName, "Usuarios");
    EXPECT_EQ(targets[2].tableName, "comd2023");
    EXPECT_EQ(targets[2].title, "comd2023");
}

TEST_F(TableRepairTest, RebuildByCopyLeavesAFieldTheOldTableLackedEmpty) {
    bd.closeCompany();
    company().execute("DROP TABLE Itemgasto");
    // An old layout that differs in three ways: its column names are written in another case, it
    // lacks Descripcion, and it has the extra column Sobrante. The copy must match names whatever
    // their case, leave Descripcion null and drop Sobrante.
    company().execute("CREATE TABLE Itemgasto (numero REAL, ITEM TEXT, Sobrante TEXT)");
    company().execute("INSERT INTO Itemgasto VALUES (1, 'LUZ', 'x'), (2, 'AGUA', 'y')");
    const auto outcomes = rebuildByCopy(
        book.session(), book.maintenance(),
        copyRebuildTargets(book.maintenance(), {TableId::Itemgasto}, TestBook::kYear));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(copyMemoLine(outcomes[0]), "   2 registros copiados, 0 apartados");
    EXPECT_EQ(count("SELECT count(*) FROM Itemgasto WHERE Descripcion IS NULL AND Item = 'AGUA'"),
              1);
    EXPECT_EQ(count("SELECT count(*) FROM pragma_table_info('Itemgasto') WHERE name = 'Sobrante'"),
              0);
}

// The step callback throws on its second call, in the middle of a run over three tables. Not even
// the first table may keep a "_Backup", so the run counts as one unit: all of it is done or none.
TEST_F(TableRepairTest, ARebuildByCopyStoppedMidwayChangesNothing) {
    bd.closeCompany();
    int done = 0;
    RepairListener listener;
    listener.step = [&done] {
        if (++done == 2)
            throw std::runtime_error("corte de luz");
    };
    EXPECT_THROW(rebuildByCopy(book.session(), book.maintenance(),
                               copyRebuildTargets(
                                   book.maintenance(),
                                   {TableId::Itemgasto, TableId::Analisis, TableId::TabAuxiliares},
                                   TestBook::kYear),
                               listener),
                 std::runtime_error);
    EXPECT_FALSE(stored("Itemgasto_Backup"));
    EXPECT_FALSE(stored("Analisis_Backup"));
    EXPECT_EQ(count("SELECT count(*) FROM Itemgasto"), 1);
}

// Rebuilding an emptied Usuarios must not leave a program that nobody can enter. With no old rows
// to copy back, the user that a new table starts with has to remain.
TEST_F(TableRepairTest, AUserTableWithNothingToGiveBackKeepsTheSeedSupervisor) {
    bd.closeCompany();
    const std::string users = book.maintenance().databaseNameOf(TableId::Usuarios);
    db::Connection& home = book.session().database(users).connection();
    home.execute("DELETE FROM Usuarios");
    rebuildByCopy(book.session(), book.maintenance(),
                  copyRebuildTargets(book.maintenance(), {TableId::Usuarios}, TestBook::kYear));
    EXPECT_EQ(std::get<std::string>(home.scalar("SELECT Usuario FROM Usuarios")), "SUPERVISOR");
}

// Three further years are created beside the book's 2024, so recovery has to find the years by
// itself. Four years with four yearly tables each make the 16 names looked for below.
TEST_F(TableRepairTest, RecoveryBacksUpAndRebuildsEveryYearWithAChart) {
    for (int year : {2019, 2020, 2021})
        book.maintenance().createYearTables(year);
    const BackupRequest backup{book.companiesRoot(), book.companyFolder(), TestBook::today()};
    std::vector<std::string> memo;
    RepairListener listener;
    listener.memo = [&memo](const std::string& line) {
        memo.push_back(line);
    };
    const auto outcomes = recoverAllTables(bd, book.maintenance(), backup, listener);

    std::set<std::string> rebuilt;
    for (const auto& outcome : outcomes)
        rebuilt.insert(outcome.tableName);
    for (const char* year : {"2019", "2020", "2021", "2024"})
        for (const char* prefix : {"ctas", "comc", "comd", "cenc"})
            EXPECT_TRUE(rebuilt.contains(std::string(prefix) + year)) << prefix << year;
    EXPECT_TRUE(stored("ctas2019_Backup"));
    // The chart must come through the rebuild complete, with no account lost or doubled.
    EXPECT_EQ(count("SELECT count(*) FROM ctas2024"),
              static_cast<std::int64_t>(store::testing::bookChart().size()));
    EXPECT_TRUE(std::filesystem::exists(
        backupPaths(book.companiesRoot(), book.companyFolder(), TestBook::today()).datedFolder /
        db::Connection::kFileName));
    // Recovery works on tables of several years, so this checks that the process year is the
    // book's own again and, further down, that the open chart is ctas2024.
    EXPECT_EQ(bd.state().process.year(), TestBook::kYear);
    EXPECT_TRUE(store::testing::bookInvariantsHold(book));
    EXPECT_TRUE(bd.Cuentas().active());
    EXPECT_EQ(bd.Cuentas().tableName(), "ctas2024");
}

} // namespace
} // namespace tesela::maintenance
