// The accounts window's work on the chart, without the window: new accounts at levels 1, 2 and
// 3 of the test book (digits 1, 2 and 3), changes, deletions, rights and the audit entries.
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "registers/account_entry.h"
#include "registers/chart_book.h"
#include "tests/support/book_fixture.h"
#include "tests/support/failing_trigger.h"
#include "tests/support/fake_windows.h"

using namespace tesela;
using namespace tesela::registers;
using namespace tesela::store;
using namespace tesela::store::testing;

namespace {

// With "1111" every action in these tests is allowed; with "1000" inserting, modifying and
// deleting are all refused, so the first digit grants none of the three.
common::CurrentUser entryUser(const std::string& rights) {
    return common::CurrentUser("ANA", "CONTADOR", rights, {});
}

// The tests type into the chart table directly and let the entry accept, cancel or delete its
// current row. Results are read back with SQL, which shows what reached the database and not what
// is still in the row being edited.
class AccountEntryTest : public BookTest {
protected:
    // This body runs after the members below are built, so the entry is constructed before the
    // chart book knows the window.
    AccountEntryTest() { chartBook(bd).setAccountsWindow(&window); }

    // A reference to the book's own accounts table, the one the entry works on: a field set here
    // is what accept() stores, and locate() here picks the row that remove() deletes.
    db::Table& chart = bd.Cuentas();
    FakeAccountsWindow window;
    AccountEntry entry{bd, entryUser("1111")};

    // "&Ingresa", the level and the fields typed, then "&Acepta" with the typed code.
    std::string enter(const std::string& code, int level, const std::string& description,
                      const std::string& classification = "PASIVO") {
        // Gives the message of a user error, or "(sin error)" when there is none; an engine error
        // passes through to the caller. After a refusal the row is still pending, so the caller
        // must cancel it or finish it.
        return userErrorOf([&] {
            entry.insert();
            entry.setLevel(level);
            chart.field("Descripcion").setAsString(description);
            chart.field("Equivalencia").setAsString(classification);
            entry.accept(code);
        });
    }
    // Cuenta is the key, so the count is 1 or 0.
    bool stored(const std::string& code) {
        return book.valueOf(databases::kContabAnual,
                            "SELECT count(*) FROM ctas2024 WHERE Cuenta = ?",
                            {db::Value{code}}) == db::Value{std::int64_t{1}};
    }
    // A column name cannot be a bound parameter, so the field is joined into the SQL and must be a
    // plain column name; the code is bound.
    db::Value storedField(const std::string& code, const std::string& field) {
        return book.valueOf(databases::kContabAnual,
                            "SELECT " + field + " FROM ctas2024 WHERE Cuenta = ?",
                            {db::Value{code}});
    }
    std::string lastAudit() {
        const auto texts = book.auditTexts();
        // back() on an empty vector is undefined, so an empty log gives an empty text.
        return texts.empty() ? std::string() : texts.back();
    }
};

TEST_F(AccountEntryTest, NewAccountsOfEachLevelAreCheckedAsTheWindowChecksThem) {
    struct Case {
        std::string code;
        int level;
        std::string error; // empty: stored
        bool imputable = false;
    };
    // The cases share one book and run in order: "2.02" has to be stored first, or "2.02.001"
    // would have no parent. Of the accounts stored here, only the one at the last level, 3, is
    // expected to be imputable.
    const std::vector<Case> cases = {
        {"2.02", 2, ""},                              // right after 2.01.002: shares "2"
        {"2.02.001", 3, "", true},                    // right after its parent 2.02
        {"5", 1, ""},                                 // the first level needs no parent
        {"1.04.001", 3, "Cuenta sin nivel anterior"}, // no 1.04 before it
        {"1.01.001", 3, "Cuenta 1.01.001 ya existe"},
        {"1.01.0", 3, "Cuenta 1.01.0 no completa el formato 0.00.000 del nivel 3"},
        {"1.01.00A", 3, "Cuenta 1.01.00A no completa el formato 0.00.000 del nivel 3"},
        {"1.1", 2, "Cuenta 1.1 no completa el formato 0.00 del nivel 2"},
        {"1.01", 3, "Cuenta 1.01 no completa el formato 0.00.000 del nivel 3"},
        {"", 3, " Debe ingresar Cuenta Contable "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Counted before each case because accounts stored earlier have already added entries; a
        // refused one must add none.
        const int auditsBefore = static_cast<int>(book.auditTexts().size());
        EXPECT_EQ(enter(c.code, c.level, "CUENTA " + c.code),
                  c.error.empty() ? "(sin error)" : c.error);
        if (c.error.empty()) {
            EXPECT_TRUE(stored(c.code));
            EXPECT_EQ(storedField(c.code, "Imputable"), db::Value{std::int64_t{c.imputable}});
            EXPECT_EQ(storedField(c.code, "Nivel"), db::Value{double(c.level)});
            EXPECT_EQ(lastAudit(), "Ingresa Cuenta " + c.code);
        } else {
            EXPECT_TRUE(entry.inserting()) << "left open to be corrected";
            // The next case starts with insert(), so the refused row has to be dropped first.
            entry.cancel();
            EXPECT_EQ(static_cast<int>(book.auditTexts().size()), auditsBefore);
        }
    }
    // The count runs over all ten cases, seven of them refused: a focus on every refusal would
    // give 7.
    EXPECT_EQ(window.codeFocuses, 1);
}

TEST_F(AccountEntryTest, ANewAccountStartsAtTheLevelAndClassOfTheLastOneAccepted) {
    // Nothing has been accepted by this entry yet, so it starts at level 1 with no class.
    entry.insert();
    EXPECT_EQ(entry.level(), 1);
    EXPECT_EQ(entry.levelMask(), "0");
    EXPECT_TRUE(chart.field("Habilitada").asBoolean());
    EXPECT_FALSE(chart.field("Auxiliar").asBoolean());
    EXPECT_EQ(chart.field("Equivalencia").asString(), "");
    entry.cancel();

    // The rest of the test depends on this account being accepted, hence ASSERT: it is what moves
    // the starting level to 2 and the class to "PASIVO".
    ASSERT_EQ(enter("2.02", 2, "OTROS PASIVOS", "PASIVO"), "(sin error)");
    entry.insert();
    EXPECT_EQ(entry.level(), 2);
    EXPECT_EQ(entry.levelMask(), "0.00");
    EXPECT_EQ(chart.field("Equivalencia").asString(), "PASIVO");
    // The up/down button stays within the levels and re-cuts the mask.
    EXPECT_EQ(entry.setLevel(9), "0.00.000");
    EXPECT_EQ(entry.level(), 3);
    EXPECT_EQ(entry.setLevel(0), "0");
    EXPECT_EQ(entry.level(), 1);
    entry.cancel();
}

TEST_F(AccountEntryTest, CodesLongerThanTheCodeFieldAreRefusedBeforeAnyEntry) {
    DataModuleSettings wide = bookSettings();
    wide.levelDigits = {9, 9, 9, 0, 0}; // 29 characters at the last level
    bd.setSettings(wide);
    // Levels 1 and 2 would fit, with 9 and 9 + 1 + 9 = 19 characters; only level 3, with 27 digits
    // and 2 dots, passes 25. The insertion is still refused, though a new entry starts at level 1.
    EXPECT_EQ(userErrorOf([&] { entry.insert(); }),
              "La cuenta de nivel 3 tendría 29 caracteres (formato 000000000.000000000.000000000) "
              "y la Cuenta admite 25. Revise los dígitos de los niveles en Parámetros");
    // The refusal comes before a row is opened, so the second insert() below needs no cancel().
    EXPECT_FALSE(entry.pending());

    // Starts again from the book's settings, so the wide digits do not carry over and the lack of
    // levels is the only difference.
    DataModuleSettings none = bookSettings();
    none.accountLevels = 0;
    bd.setSettings(none);
    EXPECT_EQ(userErrorOf([&] { entry.insert(); }),
              "Debe definir niveles de Cuentas en Parámetros");
}

TEST_F(AccountEntryTest, AChangeKeepsTheCodeAndIsAudited) {
    ASSERT_TRUE(chart.locate("Cuenta", {db::Value{"1.01.002"}}));
    // The edit begins on the table, not through the entry; accept() then treats the row as a
    // change and audits it with "Modifica".
    chart.edit();
    chart.field("Descripcion").setAsString("BANCO ESTADO");
    chart.field("Auxiliar").setAsBoolean(false); // unticked: both types go
    // Set after unticking Auxiliar, so the null expected below shows that accept() clears even a
    // type just typed.
    chart.field("TipoCuenta").setAsString("CLIENTES");
    entry.accept("9.99.999"); // a code typed anywhere does not rename the account
    EXPECT_FALSE(entry.pending());
    EXPECT_EQ(storedField("1.01.002", "Descripcion"), db::Value{"BANCO ESTADO"});
    EXPECT_TRUE(db::isNull(storedField("1.01.002", "TipoAuxiliar")));
    EXPECT_TRUE(db::isNull(storedField("1.01.002", "TipoCuenta")));
    EXPECT_FALSE(stored("9.99.999"));
    EXPECT_EQ(lastAudit(), "Modifica Cuenta 1.01.002");
}

TEST_F(AccountEntryTest, EachActionNeedsItsRight) {
    // A second entry on the same book, hence on the same chart table, with fewer rights.
    AccountEntry reader{bd, entryUser("1000")};
    EXPECT_EQ(userErrorOf([&] { reader.insert(); }), "No tiene permiso para ingresar");
    EXPECT_FALSE(reader.pending());

    ASSERT_TRUE(chart.locate("Cuenta", {db::Value{"1.01.001"}}));
    chart.edit();
    chart.field("Descripcion").setAsString("CAJA CHICA");
    // Opening the edit on the table is not checked, so the right is enforced when the change is
    // accepted. The refusal leaves the row in Edit, and cancel() brings back "CAJA".
    EXPECT_EQ(userErrorOf([&] { reader.accept(""); }), "No tiene permiso para modificar");
    EXPECT_EQ(chart.state(), db::DataSetState::Edit);
    reader.cancel();
    EXPECT_EQ(storedField("1.01.001", "Descripcion"), db::Value{"CAJA"});

    ASSERT_TRUE(chart.locate("Cuenta", {db::Value{"1.02.001"}}));
    EXPECT_EQ(userErrorOf([&] { reader.remove(); }), "No tiene permiso para eliminar");
    EXPECT_TRUE(stored("1.02.001"));
    // The right is checked before the user is asked to confirm, so no question has been recorded.
    EXPECT_TRUE(window.questions.empty());
}

TEST_F(AccountEntryTest, ClosingWithAPendingRowAcceptsItOrStaysOpen) {
    entry.insert();
    entry.setLevel(2);
    // With the class filled in, the description is what the refusal is about.
    chart.field("Equivalencia").setAsString("PASIVO");
    EXPECT_EQ(userErrorOf([&] { entry.completePending("2.02"); }), "Debe ingresar Descripción");
    EXPECT_TRUE(entry.pending());
    EXPECT_FALSE(stored("2.02"));

    // Completes the same pending row: the refusal kept its level and class, so only the
    // description is added.
    chart.field("Descripcion").setAsString("OTROS PASIVOS");
    entry.completePending("2.02");
    EXPECT_FALSE(entry.pending());
    EXPECT_TRUE(stored("2.02"));
    EXPECT_EQ(lastAudit(), "Ingresa Cuenta 2.02");
    entry.completePending("2.03"); // nothing pending: nothing done
    EXPECT_FALSE(stored("2.03"));
}

TEST_F(AccountEntryTest, ADeletionIsAuditedAndARefusedOneLeavesNoTrace) {
    ASSERT_TRUE(chart.locate("Cuenta", {db::Value{"1.02"}}));
    // "1.02.001" hangs from "1.02", so the parent cannot go while it exists.
    EXPECT_EQ(userErrorOf([&] { entry.remove(); }), "Cuenta 1.02 tiene subcuentas");
    ASSERT_TRUE(chart.locate("Cuenta", {db::Value{"1.02.001"}}));
    entry.remove();
    EXPECT_FALSE(stored("1.02.001"));
    const auto texts = book.auditTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Elimina  Cuenta 1.02.001"), 1);
    EXPECT_EQ(
        std::count_if(texts.begin(), texts.end(),
                      [](const std::string& t) { return t.find("1.02 ") != std::string::npos; }),
        0);
}

TEST_F(AccountEntryTest, AnAuditLogThatCannotBeWrittenKeepsTheAccountOut) {
    // The log lives in a different database from the accounts, so the chart must stay unchanged
    // when a write to the other one fails.
    test_support::installFailingTrigger(
        book.session().database(databases::kContabilidad).connection(), "sin_bitacora",
        "BEFORE INSERT", "bitacora", "", "disco lleno");
    EXPECT_THROW(enter("2.02", 2, "OTROS PASIVOS"), db::EngineError);
    EXPECT_FALSE(stored("2.02"));
    // Unlike a user error, which leaves the row open to be corrected, this failure ends the
    // insertion, so the chart can move to another row without a cancel().
    EXPECT_FALSE(entry.pending());

    ASSERT_TRUE(chart.locate("Cuenta", {db::Value{"1.02.001"}}));
    // A deletion depends on its audit entry in the same way: if that fails, the account must still
    // be there.
    EXPECT_THROW(entry.remove(), db::EngineError);
    EXPECT_TRUE(stored("1.02.001"));
}

} // namespace
