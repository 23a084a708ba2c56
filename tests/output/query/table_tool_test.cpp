// The table tool "FILTROS": its actions over the filtered rows, the supervisor's tools, typed
// SQL and the copies between folders.
#include "output/query/query_messages.h"
#include "output/query/table_tool.h"
#include "output/query/tool_access.h"
#include "platform/db/query.h"
#include "tests/output/query/query_fixture.h"

#include <filesystem>

namespace tesela::output::query {
namespace {

using store::testing::userErrorOf;
using testing::QueryTest;
using testing::userOfType;

// Works through a tool that acts on one chosen table of a company: filtering, searching, bulk
// changes, typed SQL, and copies to and from other folders. The tests build a TableTool for a type
// of user and must call openTable before the row actions. Actions that ask first take a Confirm
// callback, for which these two constants give fixed answers; after a no they return no value and
// change nothing. Refusals by the tool itself are user errors with a fixed text, while those of
// the database arrive as EngineError. Results are read back with column(), whose own table object
// has no filter.
const TableTool::Confirm yes = [](const std::string&) {
    return true;
};
const TableTool::Confirm no = [](const std::string&) {
    return false;
};

// The active rows A1 and A3 lie on either side of the inactive A2, so a filter on Activo leaves a
// gap that a bulk action has to step over. Monto and Cantidad rise with the key, which makes a
// wrong row easy to spot in the results.
class TableToolTest : public QueryTest {
protected:
    TableToolTest() {
        makeTable({{"A1", "ANA", true, std::nullopt, 10.0, 5},
                   {"A2", "BETO", false, std::nullopt, 20.0, 6},
                   {"A3", "CARLA", true, std::nullopt, 30.0, 7}});
    }

    TableTool supervisorTool() { return TableTool(session(), testing::kCompanyDb, supervisor()); }
    static common::CurrentUser supervisor() { return userOfType(common::kSupervisor); }

    // create_directories accepts a folder that is already there, so a test can call this
    // repeatedly and get the same folder. It starts without any table.
    std::filesystem::path otherFolder() {
        auto folder = book.companiesRoot() / "EMP2";
        std::filesystem::create_directories(folder);
        return folder;
    }
};

TEST_F(TableToolTest, ActionsNeedATableAndAFieldNamedUnderPincheAqui) {
    TableTool tool = supervisorTool();
    // No table has been chosen yet, so these actions have nothing to work on.
    EXPECT_EQ(userErrorOf([&] { tool.refreshFilter("Activo = True"); }),
              std::string(kSelectTableFirst));
    EXPECT_EQ(userErrorOf([&] { tool.deleteShownRows(yes); }), std::string(kSelectTableFirst));
    // The name is found without regard to case, and tableName() gives it back as the table spells
    // it.
    tool.openTable("prueba");
    EXPECT_EQ(tool.tableName(), "Prueba");
    // An empty name, a caption that is no field and an unknown field all get the same message,
    // even though the confirmation would say yes.
    for (const char* field : {"", "PINCHE AQUI", "NoExiste"})
        EXPECT_EQ(userErrorOf([&] { tool.changeField(field, "x", yes); }),
                  std::string(kPickColumnFirst))
            << field;
    EXPECT_EQ(userErrorOf([&] { tool.openTable("NoExiste"); }),
              "No existe la tabla NoExiste en la empresa");
}

TEST_F(TableToolTest, OnlyTheSupervisorChangesTablesOrRunsSql) {
    for (std::string_view type :
         {common::kContador, common::kDigitador, std::string_view("OTRO")}) {
        TableTool tool(session(), testing::kCompanyDb, userOfType(type));
        // The table is opened first and the confirmations say yes, so the user's type is the one
        // thing left to refuse these actions.
        tool.openTable("Prueba");
        // The refusal is a common text followed by the name of the action.
        const std::string refused(kSupervisorOnly);
        EXPECT_EQ(userErrorOf([&] { tool.runSql("delete from Prueba"); }), refused + "SQL");
        EXPECT_EQ(userErrorOf([&] { tool.changeField("Nombre", "X", yes); }), refused + "Cambia");
        EXPECT_EQ(userErrorOf([&] { tool.numberRows("Cantidad", "1", yes); }), refused + "Corr.");
        EXPECT_EQ(userErrorOf([&] { tool.deleteShownRows(yes); }), refused + "Elimina");
        EXPECT_EQ(userErrorOf([&] { tool.copyTo(otherFolder(), yes); }), refused + "Copia");
        EXPECT_EQ(userErrorOf([&] { tool.moveTo(otherFolder(), yes); }), refused + "Copia 2");
        EXPECT_EQ(userErrorOf([&] {
                      // The other folder has no table Prueba, yet the message is about the user:
                      // the right is checked before the source is looked for.
                      tool.importFrom({otherFolder(), "Prueba"});
                  }),
                  refused + "Importa");
        EXPECT_EQ(userErrorOf([&] { tool.requireModify(); }), refused + "Modifica");
        EXPECT_EQ(userErrorOf([&] {
                      tool.importSpreadsheet({{{"Codigo"}, {"Z9"}}, false});
                  }),
                  refused + "Desde Excel");
        // Looking is open to them.
        EXPECT_TRUE(tool.findValue("Nombre", "BETO"));
        tool.refreshFilter("Activo = True");
    }
    EXPECT_EQ(column("Nombre"), (std::vector<std::string>{"ANA", "BETO", "CARLA"}));
    // otherFolder() creates the folder itself, so the test looks for the database file inside it:
    // none means that no copy was begun.
    EXPECT_FALSE(std::filesystem::exists(otherFolder() / "tesela.db"));
}

TEST_F(TableToolTest, TheUsersTableIsTheSupervisorsAndItsPasswordsStayHidden) {
    db::Table usuarios(session(), testing::kCompanyDb, "Usuarios");
    usuarios.createTable(store::tableSpec(store::TableId::Usuarios).definition);

    TableTool contador(session(), testing::kCompanyDb, userOfType(common::kContador));
    auto shown = contador.availableTables();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Usuarios"), 0);
    // Finding Prueba in the list shows that the zero for Usuarios does not come from an empty
    // list.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Prueba"), 1);
    // The lower-case name has to be refused as well, since openTable ignores case.
    EXPECT_EQ(userErrorOf([&] { contador.openTable("usuarios"); }),
              std::string(kUsersTableRefused));

    TableTool tool = supervisorTool();
    shown = tool.availableTables();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Usuarios"), 1);
    tool.openTable("Usuarios");
    // The supervisor may open the table, but Clave is marked as not visible and can be neither
    // changed nor searched.
    EXPECT_FALSE(tool.table().field("Clave").props().visible);
    EXPECT_EQ(userErrorOf([&] { tool.changeField("Clave", "nueva", yes); }),
              std::string(kPasswordFieldRefused));
    EXPECT_EQ(userErrorOf([&] { tool.findValue("clave", "x"); }),
              std::string(kPasswordFieldRefused));

    // Typed SQL gives its rows through query(), whose fields have properties of their own, so the
    // hiding has to be done there again.
    ASSERT_TRUE(tool.runSql("select * from Usuarios").hasRows);
    EXPECT_FALSE(tool.query().field("Clave").props().visible) << "typed SQL hides it too";
}

TEST_F(TableToolTest, CambiaChangesEveryFilteredRowEvenWhenTheFilterIsOnThatField) {
    TableTool tool = supervisorTool();
    tool.openTable("Prueba");
    tool.refreshFilter("Activo = True");
    std::vector<std::string> asked;
    // Once A1 is set to False it no longer meets the filter and drops out of the rows shown. A
    // count of 2 proves that A3 was still reached, so the change cannot rely on a plain walk over
    // the filtered rows.
    auto changed = tool.changeField("Activo", "False", [&](const std::string& q) {
        asked.push_back(q);
        return true;
    });
    // The question is put once for the whole change, not once per row.
    EXPECT_EQ(asked, std::vector<std::string>{std::string(kConfirmChange)});
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(column("Activo"), (std::vector<std::string>{"False", "False", "False"}));

    // The new condition takes the place of the old one and leaves A1 and A3, so BETO keeps his
    // name.
    tool.refreshFilter("Codigo <> 'A2'");
    EXPECT_EQ(tool.changeField("Nombre", "ZOE", yes), 2);
    EXPECT_EQ(column("Nombre"), (std::vector<std::string>{"ZOE", "BETO", "ZOE"}));

    EXPECT_EQ(tool.changeField("Nombre", "NADIE", no), std::nullopt);
    // A logical field takes True or False here; "Si" is turned down with the tool's own message
    // before any row is touched.
    EXPECT_EQ(userErrorOf([&] { tool.changeField("Activo", "Si", yes); }),
              "Para un campo lógico escriba True o False");
    EXPECT_EQ(column("Nombre"), (std::vector<std::string>{"ZOE", "BETO", "ZOE"}));
}

TEST_F(TableToolTest, AFailedChangeLeavesEveryRowAsItWas) {
    TableTool tool = supervisorTool();
    tool.openTable("Prueba");
    // "abc" is no number, so the database refuses it for Monto and the whole change is undone.
    EXPECT_THROW(tool.changeField("Monto", "abc", yes), db::EngineError);
    EXPECT_EQ(column("Monto"), (std::vector<std::string>{"10", "20", "30"}));
    // Browse means that no half-made edit is left open on the table.
    EXPECT_EQ(tool.table().state(), db::DataSetState::Browse);

    makeTable({{"1", "UNO"}, {"2", "DOS"}, {"3", "TRES"}});
    // The table was made again behind the tool's back, so it is chosen again to work on the new
    // rows.
    tool.openTable("Prueba");
    // Numbering the key from 2: the first row would take the key the second still holds.
    EXPECT_THROW(tool.numberRows("Codigo", "2", yes), db::EngineError);
    EXPECT_EQ(column("Codigo"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(tool.table().state(), db::DataSetState::Browse);
    // The tool is also back on the first row with its old key, not on the value that failed.
    EXPECT_EQ(tool.table().field("Codigo").asString(), "1");
}

TEST_F(TableToolTest, CorrNumbersTheFilteredRowsFromTheStartNumber) {
    struct Case {
        const char* start;
        std::vector<std::string> numbers;
    };
    // Text that is no number, or no text, starts from 0; blanks around a number are ignored, and a
    // negative start counts up through zero. The cases run on the same table, each overwriting the
    // numbers of the one before.
    for (const Case& c : {Case{"abc", {"0", "1", "2"}}, Case{" 10 ", {"10", "11", "12"}},
                          Case{"", {"0", "1", "2"}}, Case{"-1", {"-1", "0", "1"}}}) {
        TableTool tool = supervisorTool();
        tool.openTable("Prueba");
        std::vector<std::string> asked;
        EXPECT_EQ(tool.numberRows("Cantidad", c.start,
                                  [&](const std::string& q) {
                                      asked.push_back(q);
                                      return true;
                                  }),
                  3);
        EXPECT_EQ(asked, std::vector<std::string>{std::string(kConfirmNumbering)});
        EXPECT_EQ(column("Cantidad"), c.numbers) << c.start;
    }
}

TEST_F(TableToolTest, CorrOnTheKeyNumbersEachRowOnceAlthoughRowsMoveInTheOrder) {
    makeTable({{"1", "UNO"}, {"2", "DOS"}, {"3", "TRES"}});
    TableTool tool = supervisorTool();
    tool.openTable("Prueba");
    // "1" becomes "5" and moves behind "3": a plain walk would stop there.
    EXPECT_EQ(tool.numberRows("Codigo", "5", yes), 3);
    // 5, 6 and 7 clash with none of the old keys 1 to 3, so the numbering goes through.
    EXPECT_EQ(column("Codigo"), (std::vector<std::string>{"5", "6", "7"}));
    // The names still follow UNO, DOS, TRES, so the rows were numbered in the order they had
    // before any key changed.
    EXPECT_EQ(column("Nombre"), (std::vector<std::string>{"UNO", "DOS", "TRES"}));
}

TEST_F(TableToolTest, BuscaStopsOnTheFirstMatchFromTheCurrentRowOrAfterTheLast) {
    TableTool tool(session(), testing::kCompanyDb, userOfType(common::kContador));
    tool.openTable("Prueba");
    // The search starts on A1, the row where opening left the table, and stops on A2.
    EXPECT_TRUE(tool.findValue("Nombre", "BETO"));
    EXPECT_EQ(tool.table().field("Codigo").asString(), "A2");
    // ANA is in A1, behind the current row A2. A search without a match runs to the end and leaves
    // the table there.
    EXPECT_FALSE(tool.findValue("Nombre", "ANA")) << "searches forward only";
    EXPECT_TRUE(tool.table().eof());
    // The failed search left the table at its end, so it has to go back to the first row before
    // the next one.
    tool.table().first();
    EXPECT_FALSE(tool.findValue("Nombre", "beto")) << "the text must be exactly the same";
    EXPECT_TRUE(tool.table().eof());
    // Even at the end of the table the fields still show the last row, A3.
    EXPECT_EQ(tool.table().field("Codigo").asString(), "A3");
    tool.table().first();
    // Monto holds 30.0, whose text is "30" without decimals.
    EXPECT_TRUE(tool.findValue("Monto", "30"));
}

TEST_F(TableToolTest, EliminaDeletesOnlyTheRowsOnScreen) {
    TableTool tool = supervisorTool();
    tool.openTable("Prueba");
    tool.refreshFilter("Activo = True");
    // A no gives back an empty result rather than 0, so the caller can tell it from a deletion
    // that found no rows.
    EXPECT_EQ(tool.deleteShownRows(no), std::nullopt);
    // This counts the whole table, filter or not.
    EXPECT_EQ(book.rowCount(testing::kCompanyDb, "Prueba"), 3);
    std::vector<std::string> asked;
    EXPECT_EQ(tool.deleteShownRows([&](const std::string& q) {
        asked.push_back(q);
        return true;
    }),
              2);
    EXPECT_EQ(asked, std::vector<std::string>{std::string(kConfirmDelete)});
    // A2 did not meet the filter, so it was not on screen and survives.
    EXPECT_EQ(column("Codigo"), std::vector<std::string>{"A2"});
}

TEST_F(TableToolTest, RefrescaFiltroTakesTheMemoAndARefusedOneKeepsTheOldFilter) {
    TableTool tool = supervisorTool();
    tool.openTable("Prueba");
    tool.refreshFilter("Monto > 15");
    EXPECT_TRUE(tool.table().filtered());
    // The condition compares a number with text and carries a second statement behind it. The
    // filter in force must come through unchanged and still switched on.
    EXPECT_THROW(tool.refreshFilter("Monto > 'x'; DROP TABLE Prueba"), db::EngineError);
    EXPECT_EQ(tool.table().filterText(), "Monto > 15");
    EXPECT_TRUE(tool.table().filtered());
    // A text of blanks counts as no condition and takes the filter off.
    tool.refreshFilter("  ");
    EXPECT_FALSE(tool.table().filtered());
    // A filter is set again so that opening the table has one to remove.
    tool.refreshFilter("Monto > 15");
    tool.openTable("Prueba");
    EXPECT_FALSE(tool.table().filtered()) << "choosing a table removes the filter";
}

TEST(TypedSqlText, OneStatementOnly) {
    struct Case {
        const char* sql;
        bool single;
    };
    // A semicolon ends the statement only outside quotes, brackets and comments, and after it
    // nothing but blanks and more semicolons may follow in these cases. A doubled quote stays
    // inside its text: in 'a'';' the first semicolon is still text, and the one after it separates
    // two statements. A "--" comment ends with its line, so a drop on the next line counts as a
    // second statement.
    for (const Case& c :
         {Case{"select 1", true}, Case{"select 1;", true}, Case{"select 1 ; ; \n", true},
          Case{"select ';' from t", true}, Case{"select \"a;b\" from t", true},
          Case{"select [a;b] from t", true}, Case{"select 'it''s;' from t", true},
          Case{"select 1 -- ; drop", true}, Case{"select 1 /* ; */", true},
          Case{"x; DROP TABLE t", false}, Case{"select 1; drop table t", false},
          Case{"select 1; -- x\n drop table t", false},
          Case{"select 'a'';' ; delete from t", false}}) {
        EXPECT_EQ(isSingleStatement(c.sql), c.single) << c.sql;
    }
}

TEST_F(TableToolTest, TypedSqlRunsAsTypedInATransaction) {
    TableTool tool = supervisorTool();
    tool.openTable("Prueba");

    // The rows of a select go to query() and leave the table chosen in the tool open beside it.
    SqlOutcome result = tool.runSql("select Codigo, Nombre from Prueba where Monto > 15");
    EXPECT_TRUE(result.hasRows);
    EXPECT_EQ(tool.query().fieldCount(), 2);
    // Monto is 10, 20 and 30, so two rows are above 15.
    EXPECT_EQ(tool.query().recordCount(), 2);

    EXPECT_FALSE(tool.runSql("update Prueba set Nombre = 'Z' where Codigo = 'A1'").hasRows);
    // A statement without rows also closes the result of the select before it.
    EXPECT_FALSE(tool.query().active());
    EXPECT_EQ(column("Nombre"), (std::vector<std::string>{"Z", "BETO", "CARLA"}));
    EXPECT_EQ(tool.table().field("Nombre").asString(), "Z") << "the open table reads it again";

    // "x" is not valid SQL either, but the answer is the tool's own message: the text is checked
    // for a single statement before it goes to the database.
    EXPECT_EQ(userErrorOf([&] { tool.runSql("x; DROP TABLE Prueba"); }),
              std::string(kOneStatementOnly));
    // Blanks and a lone semicolon count as no statement.
    EXPECT_EQ(userErrorOf([&] { tool.runSql(" ;\n"); }), std::string(kEmptySql));
    // A4 is new but A1 exists. The one duplicate fails the whole insert, and A4 must not stay
    // behind.
    EXPECT_THROW(tool.runSql("insert into Prueba (Codigo) values ('A4'), ('A1')"), db::EngineError);
    EXPECT_THROW(tool.runSql("select * from NoExiste"), db::EngineError);
    EXPECT_EQ(book.rowCount(testing::kCompanyDb, "Prueba"), 3) << "the failed insert left nothing";
    // The failures above must also end their transaction, or later changes would fall inside it.
    EXPECT_FALSE(session().database(testing::kCompanyDb).inTransaction());
}

TEST_F(TableToolTest, CopiaCopiesDefinitionAndRowsToAnotherFolder) {
    TableTool tool = supervisorTool();
    tool.openTable("Prueba");
    // The filter hides A2, which lets the count of 3 show that the copy does not follow it.
    tool.refreshFilter("Activo = True");
    EXPECT_EQ(tool.copyTo(otherFolder(), yes), 3) << "every row, not only those on screen";
    const std::string other = otherFolder().string();
    EXPECT_EQ(column("Nombre", "Prueba", other),
              (std::vector<std::string>{"ANA", "BETO", "CARLA"}));
    // The definition is read through a new table object on the other folder, so it shows what was
    // really written there: the key, the second index and the field types.
    db::Table copy(session(), other, "Prueba");
    db::TableDef def = copy.definition();
    ASSERT_NE(def.primaryIndex(), nullptr);
    EXPECT_EQ(def.primaryIndex()->fields, "Codigo");
    EXPECT_NE(def.index("Nombres"), nullptr);
    EXPECT_EQ(def.field("Fecha")->type, db::FieldType::Date);
    // Unlike moveTo, a copy leaves the tool on its table.
    EXPECT_TRUE(tool.hasTable());

    // An existing table there is replaced only when the user says so.
    tool.changeField("Nombre", "NUEVO", yes);
    std::vector<std::string> asked;
    EXPECT_EQ(tool.copyTo(otherFolder(),
                          [&](const std::string& q) {
                              asked.push_back(q);
                              return false;
                          }),
              std::nullopt);
    // The question names the table that is already there, and the no leaves the old copy as it
    // was.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("ya existe"), std::string::npos);
    EXPECT_EQ(column("Nombre", "Prueba", other),
              (std::vector<std::string>{"ANA", "BETO", "CARLA"}));
    EXPECT_EQ(tool.copyTo(otherFolder(), yes), 3);
    // The filter on Activo was still on when Nombre was changed, so A1 and A3 became NUEVO and A2
    // kept BETO; the second copy carries exactly that.
    EXPECT_EQ(column("Nombre", "Prueba", other),
              (std::vector<std::string>{"NUEVO", "BETO", "NUEVO"}));
}

TEST_F(TableToolTest, CopiaOntoTheCompanysOwnFolderIsRefused) {
    TableTool tool = supervisorTool();
    tool.openTable("Prueba");
    const auto company = book.companyFolder();
    // Three spellings of the same folder: as it is, with a "." at the end, and up to the parent
    // and back. Comparing the paths as plain text would miss the last two.
    for (const auto& folder : {company, company / ".", company / ".." / company.filename()}) {
        EXPECT_EQ(userErrorOf([&] { tool.copyTo(folder, yes); }),
                  std::string(kCopyOntoCompanyRefused))
            << folder;
        // A move ends by taking the table out of the company, so a move onto the same folder would
        // leave no table at all.
        EXPECT_EQ(userErrorOf([&] { tool.moveTo(folder, yes); }),
                  std::string(kCopyOntoCompanyRefused))
            << folder;
    }
    EXPECT_EQ(book.rowCount(testing::kCompanyDb, "Prueba"), 3);
    EXPECT_TRUE(tool.hasTable());
}

TEST_F(TableToolTest, Copia2MovesTheTableOutOfTheCompanyAfterTheCopy) {
    TableTool tool = supervisorTool();
    tool.openTable("Prueba");
    // After a no the table stays in the company and remains chosen.
    EXPECT_EQ(tool.moveTo(otherFolder(), no), std::nullopt);
    EXPECT_TRUE(tool.hasTable());

    EXPECT_EQ(tool.moveTo(otherFolder(), yes), 3);
    // The table it was working on is gone from the company, so the tool has none chosen and the
    // next copy asks for one.
    EXPECT_FALSE(tool.hasTable());
    // The list of names is asked of the session, which shows that the table itself is gone and not
    // just the tool's choice.
    auto names = session().tableNames(testing::kCompanyDb);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Prueba"), 0);
    EXPECT_EQ(column("Codigo", "Prueba", otherFolder().string()),
              (std::vector<std::string>{"A1", "A2", "A3"}));
    EXPECT_EQ(userErrorOf([&] { tool.copyTo(otherFolder(), yes); }),
              std::string(kSelectTableFirst));
}

TEST_F(TableToolTest, ImportaAppendsAnotherFoldersRowsByFieldName) {
    db::Table source(session(), otherFolder().string(), "Viejos");
    // The source has its fields in another order, one that Prueba lacks, and no key. Copying by
    // position would put the names into Codigo.
    source.createTable({{{"Nombre", db::FieldType::String, 30},
                         {"Codigo", db::FieldType::String, 10},
                         {"Sucursal", db::FieldType::String, 10}},
                        {}});
    source.open();
    for (auto [code, name] : {std::pair{"B1", "DIEGO"}, std::pair{"B2", "ELISA"}}) {
        source.append();
        source.field("Codigo").setAsString(code);
        source.field("Nombre").setAsString(name);
        source.field("Sucursal").setAsString("NORTE");
        source.post();
    }
    source.close();

    TableTool tool = supervisorTool();
    tool.openTable("Prueba");
    EXPECT_EQ(tool.importFrom({otherFolder(), "Viejos"}), 2);
    EXPECT_EQ(column("Nombre"),
              (std::vector<std::string>{"ANA", "BETO", "CARLA", "DIEGO", "ELISA"}));
    // The last row in key order is B2. The source has no Monto, so the field stays without a
    // value.
    EXPECT_EQ(column("Monto").back(), "<null>");

    // Again: the keys exist now, so nothing of the second import stays.
    EXPECT_THROW(tool.importFrom({otherFolder(), "Viejos"}), db::EngineError);
    // The three rows of the fixture and the two of the first import.
    EXPECT_EQ(book.rowCount(testing::kCompanyDb, "Prueba"), 5);

    EXPECT_EQ(userErrorOf([&] {
                  // The company's own folder with the name in lower case is still the table that
                  // is open, so it is refused as its own source.
                  tool.importFrom({book.companyFolder(), "prueba"});
              }),
              std::string(kImportFromItselfRefused));
    EXPECT_EQ(userErrorOf([&] {
                  // Here the folder exists and the table does not, and the message names both.
                  tool.importFrom({otherFolder(), "NoExiste"});
              }),
              "No existe la tabla NoExiste en " + otherFolder().string());
}

TEST_F(TableToolTest, DesdeExcelAddsTheSheetAndShowsTheNewRows) {
    TableTool tool = supervisorTool();
    tool.openTable("Prueba");
    // A filter is in force before the import, to see whether it is still there afterwards.
    tool.refreshFilter("Activo = True");
    // With overwriting on, C1 is added and the existing A1 is replaced. Both are active, so both
    // meet the filter.
    SheetImportResult result = tool.importSpreadsheet(
        {{{"Codigo", "Nombre", "Activo"}, {"C1", "DORA", "1"}, {"A1", "OTRA", "1"}}, true});
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(result.overwritten, 1);
    std::vector<std::string> shown;
    // The walk goes through the tool's own table, filter included: A2 stays hidden, and DORA
    // appears without the table being chosen again.
    for (tool.table().first(); !tool.table().eof(); tool.table().next())
        shown.push_back(tool.table().field("Nombre").asString());
    EXPECT_EQ(shown, (std::vector<std::string>{"OTRA", "CARLA", "DORA"})) << "filter kept";
}

} // namespace
} // namespace tesela::output::query
