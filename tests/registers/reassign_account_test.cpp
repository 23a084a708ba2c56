// "Cambia Cuentas Contables": the year's voucher lines and analysis rows move to another account.
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "registers/reassign_account.h"
#include "tests/support/book_fixture.h"
#include "tests/support/book_invariants.h"
#include "tests/support/failing_trigger.h"

using namespace tesela;
using namespace tesela::registers;
using namespace tesela::store;
using namespace tesela::store::testing;

namespace {

// Checks that reassignAccount moves an account's voucher lines and analysis rows to another
// account within the book's year, and that a refused or failed call moves nothing. The fixture
// leaves 1.01.003 with two lines in comd2024 and three rows in Analisis, one of them dated 2023.
// The tests count rows by account against those figures, then look at the last audit entry, which
// names both accounts after a successful move.
const common::CurrentUser kReassignClerk("ANA", "CONTADOR", "1111", {});

// A debit to 1.01.003 that carries a customer and an invoice number, so posting it writes an
// Analisis row beside the voucher line.
LineSpec customerDebit(double amount, double invoice) {
    LineSpec line = debit("1.01.003", amount);
    line.analysis = AnalysisSpec{kCustomer, "FACTURA", invoice};
    return line;
}

class ReassignTest : public BookTest {
protected:
    // The month total of 350 is the sum of the two debits, 100 + 250. It is set by SQL, as is the
    // 2023 analysis row, which has no voucher line in this year.
    ReassignTest() {
        // Chart rows written as a year opening writes them, beside the book's chart.
        addAccount("1.01.004", "DEUDORES VARIOS", "CLIENTES", true);
        // Has the same auxiliary type as 1.01.003, so being disabled is the one reason to refuse
        // it as a target.
        addAccount("1.01.005", "DEUDORES ANTIGUOS", "CLIENTES", false);
        (void)book.postVoucher(
            {"I", 1, 5, "Venta 1", {customerDebit(100, 11), credit("4.01.001", 100)}});
        (void)book.postVoucher(
            {"I", 2, 20, "Venta 2", {customerDebit(250, 12), credit("4.01.001", 250)}});
        // March as the month recomputation leaves it, rolled up to the parents.
        execute("UPDATE ctas2024 SET MarzoDebe = 350 WHERE Cuenta IN ('1', '1.01', '1.01.003')");
        // An analysis row of the year before (a document still open from 2023).
        execute("INSERT INTO Analisis (Fecha, Folio, Tipo, Linea, Cuenta, TipoAuxiliar, Auxiliar, "
                "TipoReferencia, Referencia, Debe) VALUES ('2023-12-01', 9, 'I', 1, '1.01.003', "
                "'CLIENTES', '" +
                std::string(kCustomer) + "', 'FACTURA', 7, 80)");
    }

    void execute(const std::string& sql) {
        book.session().database(databases::kContabAnual).connection().execute(sql);
    }
    // Level 3, Imputable and Auxiliar are fixed here, so the code passed in must be a full
    // three-level one.
    void addAccount(const std::string& code, const std::string& name, const std::string& type,
                    bool enabled) {
        db::Table& chart = bd.Cuentas();
        chart.append();
        chart.field("Cuenta").setAsString(code);
        chart.field("Descripcion").setAsString(name);
        chart.field("Nivel").setAsFloat(3);
        chart.field("Imputable").setAsBoolean(true);
        chart.field("Habilitada").setAsBoolean(enabled);
        chart.field("Equivalencia").setAsString("ACTIVO");
        chart.field("Auxiliar").setAsBoolean(true);
        chart.field("TipoAuxiliar").setAsString(type);
        chart.post();
    }
    // For count(*) queries: std::get throws if the value is not an integer.
    std::int64_t count(const std::string& sql) {
        return std::get<std::int64_t>(book.valueOf(databases::kContabAnual, sql));
    }
};

TEST_F(ReassignTest, TheYearsLinesAndAnalysisMoveButNotOtherYearsNorMonthTotals) {
    const ReassignOutcome outcome = reassignAccount(bd, kReassignClerk, "1.01.003", "1.01.004");

    EXPECT_EQ(outcome.lines, 2);
    // Two and not three, because the row dated 2023-12-01 stays with the old account, as checked
    // below.
    EXPECT_EQ(outcome.analysisRows, 2);
    EXPECT_EQ(count("SELECT count(*) FROM comd2024 WHERE Cuenta = '1.01.004'"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM comd2024 WHERE Cuenta = '1.01.003'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Analisis WHERE Cuenta = '1.01.004' AND Fecha >= "
                    "'2024-01-01'"),
              2);
    EXPECT_EQ(count("SELECT count(*) FROM Analisis WHERE Cuenta = '1.01.003' AND Fecha = "
                    "'2023-12-01'"),
              1);
    // The credit side of both vouchers keeps its account.
    EXPECT_EQ(count("SELECT count(*) FROM comd2024 WHERE Cuenta = '4.01.001'"), 2);
    // Month totals are not recomputed by the move: the old account still shows 350 although its
    // lines are gone, and the new account's column remains null.
    EXPECT_EQ(book.valueOf(databases::kContabAnual,
                           "SELECT MarzoDebe FROM ctas2024 WHERE Cuenta = '1.01.003'"),
              db::Value{350.0});
    EXPECT_TRUE(db::isNull(book.valueOf(
        databases::kContabAnual, "SELECT MarzoDebe FROM ctas2024 WHERE Cuenta = '1.01.004'")));
    EXPECT_EQ(book.auditTexts().back(), "Cambia Cuenta 1.01.003 por 1.01.004");
    // The move changes accounts and not amounts, so vouchers must still balance. A line and its
    // analysis row must also change together, or the pair would no longer agree.
    EXPECT_TRUE(unbalancedVouchers(book.session(), TestBook::kYear).empty());
    EXPECT_TRUE(unpairedAnalysis(book.session(), TestBook::kYear).empty());
}

TEST_F(ReassignTest, RefusalsChangeNothing) {
    struct Case {
        std::string from;
        std::string to;
        std::string error;
    };
    // An empty code and an unknown one get the same message. The trailing spaces belong to the
    // expected texts, which are compared exactly. The last two cases differ: in one the target has
    // no auxiliary, in the other both accounts have one but of different types.
    const std::vector<Case> cases = {
        {"", "1.01.004", "Debe ingresar Cuenta Origen "},
        {"9.99.999", "1.01.004", "Debe ingresar Cuenta Origen "},
        {"1.01.003", "", "Debe ingresar Cuenta nueva "},
        {"1.01", "1.01.004", "Debe ser cuenta Imputable "},
        {"1.01.003", "4.01", "Debe ser cuenta Imputable "},
        {"1.01.003", "1.01.003", "La cuenta nueva debe ser distinta de la cuenta a cambiar"},
        {"1.01.003", "1.01.005", "Cuenta 1.01.005 no está habilitada"},
        {"1.01.003", "1.01.001",
         "Las cuentas deben tener el mismo Auxiliar y Tipo Auxiliar: 1.01.003 Auxiliar CLIENTES, "
         "1.01.001 sin Auxiliar"},
        {"2.01.001", "1.01.004",
         "Las cuentas deben tener el mismo Auxiliar y Tipo Auxiliar: 2.01.001 Auxiliar "
         "PROVEEDORES, 1.01.004 Auxiliar CLIENTES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + " -> " + c.to);
        EXPECT_EQ(userErrorOf([&] { (void)reassignAccount(bd, kReassignClerk, c.from, c.to); }),
                  c.error);
    }
    EXPECT_EQ(userErrorOf([&] {
                  (void)reassignAccount(bd, common::CurrentUser("PEDRO", "DIGITADOR", "1110", {}),
                                        "1.01.003", "1.01.004");
              }),
              "No tiene permiso para modificar");
    // Counted once after all the refusals, so a change made by any of them would show: two lines
    // and three analysis rows, the 2023 one included.
    EXPECT_EQ(count("SELECT count(*) FROM comd2024 WHERE Cuenta = '1.01.003'"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM Analisis WHERE Cuenta = '1.01.003'"), 3);
    // "Cambia Cuenta" is 13 characters long. The entry is cut to that length because the account
    // codes follow it.
    EXPECT_NE(book.auditTexts().back().substr(0, 13), "Cambia Cuenta");
}

TEST_F(ReassignTest, AFailureMidwayChangesNothing) {
    // Updates of Analisis now fail, so a change already made to the voucher lines has to be undone
    // along with it.
    test_support::installFailingTrigger(
        book.session().database(databases::kContabAnual).connection(), "analisis_bloqueado",
        "BEFORE UPDATE", "Analisis", "", "tabla bloqueada");
    EXPECT_THROW((void)reassignAccount(bd, kReassignClerk, "1.01.003", "1.01.004"),
                 db::EngineError);
    // The same figures as before the call, in both tables.
    EXPECT_EQ(count("SELECT count(*) FROM comd2024 WHERE Cuenta = '1.01.003'"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM Analisis WHERE Cuenta = '1.01.003'"), 3);
    EXPECT_NE(book.auditTexts().back().substr(0, 13), "Cambia Cuenta");
    EXPECT_TRUE(bookInvariantsHold(book));
}

} // namespace
