// The chart of accounts while the accounts window edits it.
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "registers/chart_book.h"
#include "registers/chart_rules.h"
#include "store/datamodule/operation_abandoned.h"
#include "tests/support/book_fixture.h"
#include "tests/support/fake_windows.h"

using namespace tesela;
using namespace tesela::registers;
using namespace tesela::store;
using namespace tesela::store::testing;

// Tests the rules the chart table applies while it is edited, posted and deleted from:
// precededByParent first on plain codes, then the rest through the table of a test book.
// startAccount fills a new row and chart.post() checks and stores it; chart.remove() refuses
// accounts in use or asks the fake window. The window's shown flag changes what applies: a missing
// parent is refused only when it is shown, while the stored code and the auxiliaries of an account
// with analysis are locked either way. A refused post leaves the row open, to be corrected or
// cancelled.
TEST(ParentTest, SharesTheCodeOfThePreviousLevels) {
    const DataModuleSettings settings = bookSettings(); // levels of 1, 2 and 3 digits
    struct Case {
        std::string code;
        int level;
        std::optional<std::string> preceding;
        bool accepted;
    };
    // The preceding code is the one just before in code order, or none. 2.01 after 1.99.999
    // compares 1 character, 2 against 1, and fails; 1.01.001 after 1.02 compares 4 and differs in
    // the last.
    const std::vector<Case> cases = {
        {"1.01.001", 3, "1.01", true},     // 1 + 2 + 1 separator = 4 characters shared
        {"1.01.002", 3, "1.01.001", true}, // a sibling carries the parent's code
        {"1.01.001", 3, "1.02", false},
        {"1.01.001", 3, "1.0", false}, // shorter than the parent's code
        {"1.01", 2, "1", true},        // 1 character shared
        {"2.01", 2, "1.99.999", false},
        {"1.01.001", 3, std::nullopt, false},
        {"1", 1, std::nullopt, true}, // the first level needs no parent
    };
    for (const Case& c : cases)
        EXPECT_EQ(precededByParent(c.code, c.level, c.preceding, settings), c.accepted)
            << c.code << " after " << c.preceding.value_or("(nada)");
}

class ChartRules : public BookTest {
protected:
    ChartRules() { chartBook(bd).setAccountsWindow(&window); }

    db::Table& chart = bd.Cuentas();
    FakeAccountsWindow window;

    // Leaves a new row open and not yet stored; the caller posts or cancels it. The defaults
    // satisfy the checks on description and classification, so a test only spoils what it is
    // about.
    void startAccount(const std::string& code, int level, const std::string& description = "CUENTA",
                      const std::string& equivalence = "ACTIVO") {
        chart.append();
        chart.field("Cuenta").setAsString(code);
        chart.field("Nivel").setAsFloat(level);
        chart.field("Descripcion").setAsString(description);
        chart.field("Equivalencia").setAsString(equivalence);
    }
    bool stored(const std::string& code) {
        return book.valueOf(databases::kContabAnual,
                            "SELECT count(*) FROM ctas2024 WHERE Cuenta = ?",
                            {db::Value{code}}) == db::Value{std::int64_t{1}};
    }
};

TEST_F(ChartRules, AnAccountWithoutItsParentLevelIsNeverStored) {
    // 1.03 does not exist: the account before 1.03.001 in code order is 1.02.001.
    startAccount("1.03.001", 3);
    EXPECT_EQ(userErrorOf([&] { chart.post(); }), "Cuenta sin nivel anterior");
    EXPECT_FALSE(stored("1.03.001"));
    EXPECT_EQ(chart.state(), db::DataSetState::Insert) << "left in editing to be corrected";

    // The same open row is given another code: 1.02.002 comes right after 1.02.001, which shares
    // 1.02, so the post goes through.
    chart.field("Cuenta").setAsString("1.02.002");
    chart.post();
    EXPECT_TRUE(stored("1.02.002"));
    // The test set neither this field nor the entry date; post() fills both, and Imputable is true
    // here at level 3, the last.
    EXPECT_TRUE(chart.field("Imputable").asBoolean());
    EXPECT_EQ(chart.field("FechaIngreso").asDate(), TestBook::today());
}

TEST_F(ChartRules, ParentTestRightAfterTheParentAndAfterAnotherBranch) {
    startAccount("1.01.004", 3); // right after 1.01.003
    chart.post();
    EXPECT_TRUE(stored("1.01.004"));

    // 1.03 follows 1.02.001 and needs only the 1 they share. Once stored, it is the account just
    // before 1.03.001, which the table refuses without it.
    startAccount("1.03", 2);
    chart.post();
    startAccount("1.03.001", 3); // now right after 1.03
    chart.post();
    EXPECT_TRUE(stored("1.03.001"));
}

TEST_F(ChartRules, AStoredAccountKeepsItsCodeWithOrWithoutTheWindow) {
    for (bool shown : {true, false}) {
        window.shown = shown;
        ASSERT_TRUE(chart.locate("Cuenta", {db::Value{"1.02"}}));
        chart.edit();
        chart.field("Descripcion").setAsString("ACTIVO FIJO NETO");
        chart.field("Cuenta").setAsString("1.03");
        EXPECT_EQ(userErrorOf([&] { chart.post(); }),
                  "La cuenta 1.02 conserva su código: no se puede cambiar por 1.03");
        chart.cancel();
        EXPECT_TRUE(stored("1.02"));
        EXPECT_FALSE(stored("1.03"));
    }
    // A change that keeps the code is its own parent's successor, not its own parent.
    window.shown = true;
    // The window is shown again because the parent is checked only then: the account before
    // 1.02.001 is 1.02, and the row itself must not be taken for it.
    ASSERT_TRUE(chart.locate("Cuenta", {db::Value{"1.02.001"}}));
    chart.edit();
    chart.field("Descripcion").setAsString("MUEBLES");
    chart.post();
    EXPECT_EQ(book.valueOf(databases::kContabAnual,
                           "SELECT Descripcion FROM ctas2024 WHERE Cuenta = '1.02.001'"),
              db::Value{"MUEBLES"});
}

TEST_F(ChartRules, ChecksBeforeStoringComeInTheirOrder) {
    struct Case {
        std::function<void()> change;
        std::string error;
    };
    const std::vector<Case> cases = {
        {[&] { chart.field("Cuenta").setAsString(""); }, " Debe ingresar Cuenta Contable "},
        {[&] { chart.field("Descripcion").setAsString(" "); }, "Debe ingresar Descripción"},
        {[&] { chart.field("Equivalencia").clear(); }, "Debe ingresar Clasificación"},
        {[&] { chart.field("Auxiliar").setAsBoolean(true); }, "Debe ingresar Tipo Auxiliar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Each case starts from a valid account and spoils one field, so the error it meets can
        // come from that field alone. A description of one blank counts as missing.
        startAccount("1.01.005", 3);
        c.change();
        EXPECT_EQ(userErrorOf([&] { chart.post(); }), c.error);
        chart.cancel();
    }
    // The totals cover the four cases together: one focus, which fits the empty code, and one
    // acceptStates for each refused post.
    EXPECT_EQ(window.codeFocuses, 1);
    EXPECT_EQ(window.acceptStates, 4);
}

TEST_F(ChartRules, AnAccountWithoutAuxiliariesKeepsNoAuxiliaryType) {
    startAccount("1.01.005", 3);
    // startAccount does not tick Auxiliar, so the two types typed here are cleared on storing
    // instead of being refused.
    chart.field("TipoAuxiliar").setAsString("CLIENTES");
    chart.field("TipoCuenta").setAsString("X");
    chart.post();
    EXPECT_TRUE(chart.field("TipoAuxiliar").isNull());
    EXPECT_TRUE(chart.field("TipoCuenta").isNull());
}

// Matching finds an account's documents by its auxiliary type: with analysis rows the account
// keeps `Auxiliar` and `TipoAuxiliar`; without them both may change.
TEST_F(ChartRules, AnalysisRowsLockTheAuxiliariesOfTheirAccount) {
    (void)book.postVoucher({"I",
                            1,
                            5,
                            "Venta",
                            {[] {
                                 // The analysis is added to the line that debit() returns, in a
                                 // lambda called on the spot; it leaves an analysis row on
                                 // 1.01.003, the account the locked cases try to change.
                                 LineSpec line = debit("1.01.003", 10);
                                 line.analysis = AnalysisSpec{kCustomer, "FACTURA", 5};
                                 return line;
                             }(),
                             credit("4.01.001", 10)}});
    struct Case {
        std::string code;
        std::function<void()> change;
        std::string error; // empty: stored
    };
    const std::string locked = "Cuenta 1.01.003 tiene análisis: no se puede cambiar Auxiliar ni "
                               "Tipo Auxiliar";
    const std::vector<Case> cases = {
        {"1.01.003", [&] { chart.field("TipoAuxiliar").setAsString("PROVEEDORES"); }, locked},
        {"1.01.003", [&] { chart.field("Auxiliar").setAsBoolean(false); }, locked},
        {"1.01.003", [&] { chart.field("Descripcion").setAsString("DEUDORES"); }, ""},
        {"1.01.002", [&] { chart.field("TipoAuxiliar").setAsString("OTROS"); }, ""},
        {"1.01.001",
         [&] {
             // Both fields change in one edit, since a ticked Auxiliar without its type is refused
             // on storing.
             chart.field("Auxiliar").setAsBoolean(true);
             chart.field("TipoAuxiliar").setAsString("CONTROL");
         },
         ""},
    };
    // Both rounds use one book, so the second posts values the first has already stored; the locks
    // have to hold in each.
    for (bool shown : {true, false}) {
        window.shown = shown;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.code + (shown ? " con ventana" : " sin ventana"));
            ASSERT_TRUE(chart.locate("Cuenta", {db::Value{c.code}}));
            chart.edit();
            c.change();
            if (c.error.empty()) {
                chart.post();
            } else {
                EXPECT_EQ(userErrorOf([&] { chart.post(); }), c.error);
                chart.cancel();
            }
        }
    }
    EXPECT_EQ(book.valueOf(databases::kContabAnual,
                           "SELECT TipoAuxiliar FROM ctas2024 WHERE Cuenta = '1.01.003'"),
              db::Value{"CLIENTES"});
    EXPECT_EQ(book.valueOf(databases::kContabAnual,
                           "SELECT TipoAuxiliar FROM ctas2024 WHERE Cuenta = '1.01.001'"),
              db::Value{"CONTROL"});
}

TEST_F(ChartRules, WithoutTheWindowTheChartIsWrittenAsGiven) {
    // 7.77.777 fits level 3 but has no 7.77; with the window shown the same post would fail with
    // "Cuenta sin nivel anterior".
    window.shown = false;
    startAccount("7.77.777", 3); // no parent, written by a closing or an import
    chart.post();
    EXPECT_TRUE(stored("7.77.777"));
}

TEST_F(ChartRules, EditingAnAccountWithMovementsWarnsAndGoesOn) {
    (void)book.postVoucher({"I", 1, 5, "Venta", {debit("1.01.001", 10), credit("4.01.001", 10)}});
    ASSERT_TRUE(chart.locate("Cuenta", {db::Value{"1.01.001"}}));
    chart.edit();
    // edit() itself gives the warning, before a field is touched, and only once; it informs and
    // does not stop the edit.
    EXPECT_EQ(window.warnings, std::vector<std::string>{"Cuenta Contable con movimientos "});
    EXPECT_EQ(chart.state(), db::DataSetState::Edit);
    chart.cancel();
}

TEST_F(ChartRules, DeletingRefusesAccountsInUseAndAsksFirst) {
    (void)book.postVoucher({"I",
                            1,
                            5,
                            "Venta",
                            {[] {
                                 LineSpec line = debit("1.01.003", 10);
                                 line.analysis = AnalysisSpec{kCustomer, "FACTURA", 5};
                                 return line;
                             }(),
                             credit("4.01.001", 10)}});
    // An analysis line of another year still ties its account.
    book.session()
        .database(databases::kContabilidad)
        .connection()
        .execute("INSERT INTO Analisis (Fecha, Folio, Tipo, Linea, Cuenta) "
                 "VALUES ('2023-12-01', 1, 'I', 1, '2.01.001')");

    struct Case {
        std::string code;
        std::string error;
    };
    // Each account is tied in a different way: 4.01.001 by the voucher, 2.01.001 by the analysis
    // row alone, 1.02 by its child 1.02.001.
    for (const Case& c : std::vector<Case>{
             {"4.01.001", "Existen movimientos para Cuenta 4.01.001"},
             {"2.01.001", "Existe análisis para Cuenta 2.01.001"},
             {"1.02", "Cuenta 1.02 tiene subcuentas"},
         }) {
        ASSERT_TRUE(chart.locate("Cuenta", {db::Value{c.code}}));
        EXPECT_EQ(userErrorOf([&] { chart.remove(); }), c.error);
        EXPECT_TRUE(stored(c.code));
    }
    // Accounts in use are refused before the user is asked.
    EXPECT_TRUE(window.questions.empty());

    window.answerYes = false;
    ASSERT_TRUE(chart.locate("Cuenta", {db::Value{"1.02.001"}}));
    // A No ends the deletion with OperationAbandoned and leaves the account and the chart's
    // position as they were, which is why remove() can be repeated below without another locate().
    EXPECT_THROW(chart.remove(), store::OperationAbandoned);
    EXPECT_TRUE(stored("1.02.001"));
    window.answerYes = true;
    chart.remove();
    EXPECT_FALSE(stored("1.02.001"));
    // One question for each of the two attempts, answered No and then Yes.
    EXPECT_EQ(window.questions,
              (std::vector<std::string>{"¿Seguro que desea eliminar cuenta : 1.02.001 ?",
                                        "¿Seguro que desea eliminar cuenta : 1.02.001 ?"}));
}
