// The rules of the working voucher lines while the voucher window edits them.
#include "store/datamodule/operation_abandoned.h"
#include "tests/support/book_fixture.h"
#include "tests/support/fake_windows.h"
#include "vouchers/analysis_completeness.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_posting.h"

using namespace tesela;
using namespace tesela::vouchers;
using namespace tesela::store;
using namespace tesela::store::testing;

// Starts voucher E 15 with a fake window attached, so each test begins with an empty line table
// and the rules for a shown window in force. The lines and analysis members refer to the book's
// own working tables, which means a change made through them is what the rules see. Tests switch
// the window off or put the table in bulk mode to see which rules remain.
class WorkingLines : public BookTest {
protected:
    WorkingLines() {
        voucherBook(bd).setVoucherWindow(&window);
        voucherBook(bd).startVoucher("E", 15, TestBook::day(12), "Pago proveedor");
    }

    db::Table& lines = bd.TRContables();
    db::Table& analysis = bd.TRAnalisis();
    FakeVoucherWindow window;

    // Leaves the line in Insert state: the caller decides whether to post it, expect a refusal or
    // cancel it.
    void newLine(const std::string& account, double debe, double haber) {
        lines.append();
        lines.field("Cuenta").setAsString(account);
        lines.field("Debe").setAsFloat(debe);
        lines.field("Haber").setAsFloat(haber);
    }
    void addAnalysisOfCurrentLine(const std::string& auxiliary, double document) {
        analysis.append();
        // The five copied fields tie the analysis row to its voucher line, so lines must stand on
        // the intended line; it may still be unposted.
        for (const char* key : {"Fecha", "Folio", "Tipo", "Linea", "Cuenta"})
            analysis.field(key).setValue(lines.field(key).value());
        analysis.field("TipoAuxiliar").setAsString("PROVEEDORES");
        analysis.field("Auxiliar").setAsString(auxiliary);
        analysis.field("TipoReferencia").setAsString("FACTURA");
        analysis.field("Referencia").setAsFloat(document);
        analysis.post();
    }
};

TEST_F(WorkingLines, NewLineTakesTheVoucherAndTheDescriptionOfThePreviousLine) {
    newLine("1.01.001", 0, 500);
    EXPECT_EQ(lines.field("Tipo").asString(), "E");
    EXPECT_EQ(lines.field("Folio").asFloat(), 15);
    EXPECT_EQ(lines.field("Fecha").asDate(), TestBook::day(12));
    EXPECT_EQ(lines.field("Linea").asFloat(), 1);
    EXPECT_EQ(lines.field("Descripcion").asString(), "Pago proveedor");
    lines.field("Descripcion").setAsString("Pago factura 88");
    // Posting makes the changed text the previous line's description, which the second append is
    // then expected to copy instead of the voucher's own.
    lines.post();

    lines.append();
    EXPECT_EQ(lines.field("Linea").asFloat(), 2);
    EXPECT_EQ(lines.field("Descripcion").asString(), "Pago factura 88");
    // One move to the first column for each of the two appends.
    EXPECT_EQ(window.firstColumnMoves, 2);
    lines.cancel();
}

// The pair Debe/Haber goes 300/0, then 0/300 when Haber is set, then 120/0 when Debe is set again:
// the last amount entered wins.
TEST_F(WorkingLines, DebitAndCreditExcludeEachOther) {
    newLine("1.01.001", 300, 0);
    lines.field("Haber").setAsFloat(300);
    EXPECT_EQ(lines.field("Debe").asFloat(), 0);
    lines.field("Debe").setAsFloat(120);
    EXPECT_EQ(lines.field("Haber").asFloat(), 0);
    EXPECT_GT(window.refreshes, 0);

    // Amounts that slip past the exclusion (a negative one) are refused at posting.
    lines.field("Haber").setAsFloat(-5);
    EXPECT_EQ(userErrorOf([&] { lines.post(); }),
              "Debe y Haber no pueden ser ambos distintos de cero");
    // The refusal has a side effect: Haber goes from -5 back to 0 and the window is asked once to
    // focus the amount, ready for another entry.
    EXPECT_EQ(lines.field("Haber").asFloat(), 0);
    EXPECT_EQ(window.amountFocuses, 1);
    EXPECT_EQ(lines.state(), db::DataSetState::Insert) << "the line stays in the grid";
}

// The account is checked twice: an unknown code is refused on assignment, and a line left without
// an account is refused at posting with another message.
TEST_F(WorkingLines, AccountMustExist) {
    lines.append();
    EXPECT_EQ(userErrorOf([&] { lines.field("Cuenta").setAsString("9.99.999"); }),
              "Cuenta 9.99.999 No existe");
    EXPECT_TRUE(lines.field("Cuenta").isNull()) << "the refused code is not kept";
    lines.field("Debe").setAsFloat(10);
    // The trailing space belongs to the message compared.
    EXPECT_EQ(userErrorOf([&] { lines.post(); }), "Cuenta Contable No Definida ");
}

TEST_F(WorkingLines, AccountsWithCostCentreAndExpenseItemNeedBoth) {
    struct Case {
        std::string costCentre;
        std::string item;
        std::string error;
    };
    // Each of the first two cases spoils one code and keeps the other valid, so the message shows
    // which check failed; in the third, "(sin error)" is what userErrorOf gives when the post goes
    // through.
    for (const Case& c : std::vector<Case>{{"XXX", kExpenseItem, "Centro Costo No Definido"},
                                           {kCostCentre, "NADA", "Item Gasto No Definido"},
                                           {kCostCentre, kExpenseItem, "(sin error)"}}) {
        newLine("3.01.001", 80, 0);
        lines.field("CentroCosto").setAsString(c.costCentre);
        lines.field("Glosa").setAsString(c.item);
        EXPECT_EQ(userErrorOf([&] { lines.post(); }), c.error);
        // A refused line is still in Insert state and has to be dropped before the next case
        // appends its own.
        lines.cancel();
    }
}

TEST_F(WorkingLines, OutsideTheWindowOnlyDefaultsAndRoundingApply) {
    window.shown = false;
    newLine("3.01.001", 100.5, 0); // no cost centre: not checked without the window
    lines.post();
    // 100.5 becomes 100, not 101, so an exact half does not go up here.
    EXPECT_EQ(lines.field("Debe").asFloat(), 100);
    EXPECT_EQ(window.firstColumnMoves, 0);
}

TEST_F(WorkingLines, InBulkModeTheLineRulesStandAside) {
    // Bulk mode is tied to this object and lasts to the end of the test, so the assignments and
    // the post below all run under it.
    store::BulkMode bulk(lines);
    newLine("1.01.001", 70, 0);
    lines.field("Haber").setAsFloat(70); // a swap in progress keeps both
    EXPECT_EQ(lines.field("Debe").asFloat(), 70);
    // Debe is cleared by hand, as the exclusion does not act here; the line is posted as 0/70.
    lines.field("Debe").setAsFloat(0);
    lines.post();
    EXPECT_EQ(lines.field("Linea").asFloat(), 1) << "the new-line defaults still apply";
    EXPECT_EQ(window.refreshes, 0);
}

TEST_F(WorkingLines, AnalysisLineGoesWithItsLine) {
    newLine("2.01.001", 500, 0);
    lines.post();
    addAnalysisOfCurrentLine(kSupplier, 88);
    newLine("1.01.001", 0, 500);
    lines.post();
    ASSERT_EQ(analysis.recordCount(), 1);

    // The cursor is on the second line after its post, and remove() acts on the current one, so it
    // must go back to the line that has the analysis.
    lines.first();
    lines.remove();
    EXPECT_EQ(analysis.recordCount(), 0);
    EXPECT_EQ(lines.recordCount(), 1);
}

TEST_F(WorkingLines, ALineMovedToAnAccountWithoutAnalysisLosesItsAnalysisLine) {
    newLine("2.01.001", 500, 0);
    lines.post();
    addAnalysisOfCurrentLine(kSupplier, 88);
    lines.edit();
    // The account changes from one that carries analysis to one that does not; the analysis row
    // goes when the edited line is posted.
    lines.field("Cuenta").setAsString("1.02.001");
    lines.post();
    EXPECT_EQ(analysis.recordCount(), 0);
}

TEST_F(WorkingLines, AnIncompleteAnalysisOpensTheAnalysisEntryInsteadOfPosting) {
    window.asksAnalysis = true;
    // The fake window answers with the real completeness rule on the current tables, so its reply
    // changes as the test fills in the analysis.
    window.incomplete = [this] {
        return !completeWorkingAnalysis(bd);
    };
    newLine("2.01.001", 500, 0);
    EXPECT_THROW(lines.post(), store::OperationAbandoned);
    EXPECT_EQ(window.analysisEntries, 1);
    // The abandoned post keeps the line open, so the same line can be posted again once its
    // analysis is complete.
    EXPECT_EQ(lines.state(), db::DataSetState::Insert);

    // The analysis entry stores an analysis line without document number: still incomplete.
    addAnalysisOfCurrentLine(kSupplier, 0);
    EXPECT_THROW(lines.post(), store::OperationAbandoned);
    EXPECT_EQ(window.analysisEntries, 2);

    analysis.edit();
    analysis.field("Referencia").setAsFloat(88);
    analysis.post();
    // The analysis row was written without an amount or description, so the 600 and the text
    // checked below can only come from posting the line.
    lines.field("Debe").setAsFloat(600);
    lines.post();
    EXPECT_EQ(lines.state(), db::DataSetState::Browse);
    EXPECT_EQ(analysis.field("Debe").asFloat(), 600) << "brought in line with the voucher line";
    EXPECT_EQ(analysis.field("Descripcion").asString(), "Pago proveedor");
}

// The type exempts an account even when auxiliar is true, and auxiliar false exempts it whatever
// the type, as the last check shows with "CLIENTES" still set.
TEST_F(WorkingLines, PaymentInstrumentsNeedNoAnalysis) {
    store::AccountFacts account;
    account.auxiliar = true;
    account.auxiliaryType = "INSTRUMENTO DE PAGO";
    EXPECT_FALSE(analysisRequired(account));
    account.auxiliaryType = "CLIENTES";
    EXPECT_TRUE(analysisRequired(account));
    account.auxiliar = false;
    EXPECT_FALSE(analysisRequired(account));
}
