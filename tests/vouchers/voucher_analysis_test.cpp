// Analysis lines as voucher entry takes them: the document grid of an auxiliary, "Tras&Lada",
// "&Acepta" of the analysis entry, the key check and the bank movement of a "BANCO" line.
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/session.h"
#include "store/datamodule/operation_abandoned.h"
#include "tests/support/book_fixture.h"
#include "tests/support/book_invariants.h"
#include "tests/support/fake_windows.h"
#include "tests/vouchers/voucher_entry_support.h"
#include "vouchers/analysis_completeness.h"
#include "vouchers/analysis_entry.h"
#include "vouchers/bank_movement.h"
#include "vouchers/document_matching.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_numbering.h"
#include "vouchers/voucher_posting.h"

using namespace tesela;
using namespace tesela::vouchers;
using namespace tesela::vouchers::testing;
using namespace tesela::store;
using namespace tesela::store::testing;

namespace {

// Fixture for both sides of an analysis. The grid test posts whole vouchers and reads their open
// documents back from the book. The entry tests use the working tables: a voucher is begun and its
// header accepted, a line is left in insert state, the analysis or the document transfer fills
// that open line, and posting the line and then the voucher runs the checks. The header comes
// first because document dates are compared with the voucher's date.
class VoucherAnalysis : public BookTest {
protected:
    // Invoice 120 of the book's customer: 500 000 debited, 200 000 collected.
    void storeInvoiceAndPartPayment() {
        (void)book.postVoucher({"I",
                                1,
                                4,
                                "Factura 120",
                                {withAnalysis(debit("1.01.003", 500000), kCustomer, 120),
                                 credit("4.01.001", 500000)}});
        (void)book.postVoucher({"I",
                                2,
                                20,
                                "Abono factura 120",
                                {debit("1.01.001", 200000),
                                 withAnalysis(credit("1.01.003", 200000), kCustomer, 120)}});
    }
    DocumentQuery customerDocuments() const {
        return {"1.01.003", "CLIENTES", kCustomer, false, std::nullopt};
    }
    db::Connection& working() { return book.session().database(databases::kAlias).connection(); }

    // A working line left in insert state, as the grid holds it while its analysis is entered.
    void startLine(const std::string& account, double debe, double haber,
                   const std::string& documento = "") {
        // Linea is not set here, yet the tests read 1 and 2 back, so callers need not number their
        // lines.
        db::Table& lines = bd.TRContables();
        lines.append();
        lines.field("Cuenta").setAsString(account);
        lines.field("Documento").setAsString(documento);
        lines.field("Debe").setAsFloat(debe);
        lines.field("Haber").setAsFloat(haber);
    }
    void startVoucher(const std::string& tipo) {
        // The header is accepted with the folio just handed out, and day 25 becomes the date that
        // analysis entries default to and are checked against.
        const std::int64_t folio = beginNewVoucher(bd, tipo);
        acceptVoucherHeader(bd, {tipo, folio, TestBook::day(25), "Cobranza"}, true);
    }
    const common::CurrentUser user = userWithRights();
};

} // namespace

TEST_F(VoucherAnalysis, TheGridListsOpenDocumentsWithTheirBalance) {
    storeInvoiceAndPartPayment();
    (void)book.postVoucher({"I",
                            3,
                            10,
                            "Nota de crédito 120",
                            {debit("4.01.001", 5000),
                             withAnalysis(credit("1.01.003", 5000), kCustomer, 120, "NCREDITO")}});

    // Rows are grouped by document type and number: invoice 120 has 500000 - 200000 = 300000 left,
    // while credit note 120 stands alone at 0 - 5000 = -5000 and is listed too, since a negative
    // balance is still open.
    auto grid = documentGrid(bd, customerDocuments());
    ASSERT_EQ(grid.size(), 2u) << "one number under two types is two documents";
    EXPECT_EQ(grid[0].tipoReferencia, "FACTURA");
    EXPECT_EQ(grid[0].referencia, 120);
    EXPECT_EQ(grid[0].debe, 500000);
    EXPECT_EQ(grid[0].haber, 200000);
    EXPECT_EQ(grid[0].saldo(), 300000);
    EXPECT_EQ(grid[0].fecha, TestBook::day(4)) << "the date of its first line";
    EXPECT_EQ(grid[1].tipoReferencia, "NCREDITO");
    EXPECT_EQ(grid[1].saldo(), -5000);

    // Collected in full: hidden unless paid documents are asked for.
    (void)book.postVoucher(
        {"I",
         4,
         28,
         "Pago saldo",
         {debit("1.01.001", 300000), withAnalysis(credit("1.01.003", 300000), kCustomer, 120)}});
    grid = documentGrid(bd, customerDocuments());
    ASSERT_EQ(grid.size(), 1u);
    EXPECT_EQ(grid[0].tipoReferencia, "NCREDITO");
    DocumentQuery paid = customerDocuments();
    paid.showPaid = true;
    grid = documentGrid(bd, paid);
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[0].saldo(), 0);

    // Built on the query that shows paid documents, so the settled invoice can be left out only
    // because of its due date.
    DocumentQuery dueToday = paid;
    dueToday.dueOn = TestBook::day(10);
    grid = documentGrid(bd, dueToday);
    ASSERT_EQ(grid.size(), 1u);
    EXPECT_EQ(grid[0].tipoReferencia, "NCREDITO");
    EXPECT_TRUE(documentGrid(bd, {"1.01.003", "CLIENTES", "1-9", false, std::nullopt}).empty());
}

TEST_F(VoucherAnalysis, TrasladaTurnsMarkedBalancesIntoSettlingLines) {
    startVoucher("I");
    TransferRequest request{customerDocuments(), "FERRETERIA EL PERNO", "", ""};
    // A marked row with a balance becomes a line on the opposite side for that amount: 500 - 400 =
    // 100 gives a credit of 100, and 0 - 40 = -40 gives a debit of 40.
    const std::vector<DocumentRow> grid = {
        {"FACTURA", 120, TestBook::day(4), TestBook::day(30), 500, 400, true},
        {"FACTURA", 130, TestBook::day(4), TestBook::day(30), 900, 0, false}, // not marked
        {"FAR", 120, TestBook::day(6), TestBook::day(6), 0, 40, true},
        {"NDEBITO", 7, TestBook::day(6), TestBook::day(6), 50, 50, true}, // settled: skipped
    };
    startLine("1.01.003", 0, 0); // the line the entry was opened for: the first document's
    // Counts the lines produced, not the rows passed: two of four. The first document reuses the
    // open line, so the table holds two lines and no empty third.
    EXPECT_EQ(transferDocuments(bd, request, grid), 2);

    db::Statement lines = working().prepare(
        "SELECT Linea, Cuenta, Descripcion, Documento, Debe, Haber FROM ItConttr ORDER BY Linea");
    ASSERT_TRUE(lines.step());
    EXPECT_EQ(lines.column(0), db::Value{1.0});
    EXPECT_EQ(lines.column(3), db::Value{"FA 120"});
    EXPECT_EQ(lines.column(2), db::Value{"FERRETERIA EL PERNO"});
    EXPECT_EQ(lines.column(4), db::Value{0.0});
    EXPECT_EQ(lines.column(5), db::Value{100.0});
    ASSERT_TRUE(lines.step());
    EXPECT_EQ(lines.column(0), db::Value{2.0});
    // FACTURA and FAR both shorten to FA, so the line's Documento cannot tell them apart; the full
    // type is in tranalisis.
    EXPECT_EQ(lines.column(3), db::Value{"FA 120"});
    EXPECT_EQ(lines.column(4), db::Value{40.0});
    EXPECT_EQ(lines.column(5), db::Value{0.0});
    EXPECT_FALSE(lines.step());
    EXPECT_EQ(working().scalar("SELECT " +
                               db::groupConcatSql("TipoReferencia || ' ' || CAST(Referencia AS "
                                                  "INTEGER) || ' ' || CAST(Debe AS INTEGER) || ' ' "
                                                  "|| CAST(Haber AS INTEGER) || ' ' || "
                                                  "FechaVencimiento",
                                                  "'; '") +
                               " FROM (SELECT * FROM tranalisis ORDER BY Linea) AS lines"),
              db::Value{"FACTURA 120 0 100 2024-03-30; FAR 120 40 0 2024-03-06"});

    // The counterpart, and the voucher posts with both analysis rows.
    db::Table& workingLines = bd.TRContables();
    workingLines.append();
    workingLines.field("Cuenta").setAsString("1.01.001");
    // Credits are 100 and debits 40, so 60 more on the debit side balances the voucher.
    workingLines.field("Debe").setAsFloat(60);
    workingLines.post();
    EXPECT_EQ(postNewVoucher(bd, user).folio, 1);
    EXPECT_EQ(book.rowCount(databases::kContabilidad, "Analisis"), 2);
    EXPECT_TRUE(bookInvariantsHold(book));
}

TEST_F(VoucherAnalysis, AceptaFillsTheAnalysisRowAndTheLineDocument) {
    startVoucher("I");
    startLine("1.01.003", 1190, 0);
    const AnalysisEntry opened = openAnalysisEntry(bd);
    EXPECT_EQ(opened.fechaReferencia, TestBook::day(25));
    EXPECT_EQ(opened.fechaVencimiento, TestBook::day(25));

    AnalysisEntry entry;
    // The refusals are provoked one after another: no auxiliary, then no document type, then a
    // document dated 26 for a voucher of 25, and last a due date of 19 for a document of 20.
    EXPECT_EQ(userErrorOf([&] { acceptAnalysisEntry(bd, entry); }), "Análisis incompleto");
    entry.auxiliar = "76543210-3";
    EXPECT_EQ(userErrorOf([&] { acceptAnalysisEntry(bd, entry); }), "Análisis incompleto");
    entry.tipoReferencia = "FACTURA";
    entry.referencia = 55;
    entry.fechaReferencia = TestBook::day(26);
    EXPECT_EQ(userErrorOf([&] { acceptAnalysisEntry(bd, entry); }),
              "Fecha Documento debe ser anterior a Fecha Comprobante");
    entry.fechaReferencia = TestBook::day(20);
    entry.fechaVencimiento = TestBook::day(19);
    EXPECT_EQ(userErrorOf([&] { acceptAnalysisEntry(bd, entry); }),
              "Fecha Vencimiento debe ser posterior a Fecha Documento");
    EXPECT_EQ(book.rowCount(databases::kAlias, "tranalisis"), 0);

    entry.fechaReferencia.reset(); // empty dates take the line's
    entry.fechaVencimiento.reset();
    acceptAnalysisEntry(bd, entry);
    // Accepting fills the line while it is still open; it is posted only now.
    bd.TRContables().post();
    // The entry gave neither account nor amount; they come from the line. The key typed as
    // 76543210-3 is found as kCustomer.
    EXPECT_EQ(working().scalar("SELECT Auxiliar || '|' || FechaReferencia || '|' || "
                               "FechaVencimiento || '|' || Cuenta || '|' || CAST(Debe AS INTEGER) "
                               "FROM tranalisis"),
              db::Value{std::string(kCustomer) + "|2024-03-25|2024-03-25|1.01.003|1190"});
    EXPECT_EQ(working().scalar("SELECT Documento FROM ItConttr"), db::Value{"FA 55"});

    // Opened again, the entry shows what was accepted.
    const AnalysisEntry again = openAnalysisEntry(bd);
    EXPECT_EQ(again.auxiliar, kCustomer);
    EXPECT_EQ(again.referencia, 55);
}

TEST_F(VoucherAnalysis, AnAnalysisWithoutDocumentNumberReopensTheEntry) {
    FakeVoucherWindow window;
    window.asksAnalysis = true;
    window.incomplete = [this] {
        return !completeWorkingAnalysis(bd);
    };
    voucherBook(bd).setVoucherWindow(&window);
    startVoucher("I");
    startLine("1.01.003", 1190, 0);
    AnalysisEntry entry;
    entry.auxiliar = kCustomer;
    entry.tipoReferencia = "FACTURA"; // "&Acepta" lets the number go empty
    acceptAnalysisEntry(bd, entry);
    // The line's own post runs the check: it opens the entry once and then gives up with
    // OperationAbandoned, as the analysis still has no document number.
    EXPECT_THROW(bd.TRContables().post(), OperationAbandoned);
    EXPECT_EQ(window.analysisEntries, 1);
    // The book was given the address of a local object, so it must be cleared before the window
    // goes out of scope. EXPECT_THROW does not end the test, so this line is reached even when
    // that check fails.
    voucherBook(bd).setVoucherWindow(nullptr);
}

TEST_F(VoucherAnalysis, KeysAreRutsExceptForControlAndFixedAssets) {
    EXPECT_EQ(checkAuxiliaryKey("CONTROL", " ABC "), "ABC");
    EXPECT_EQ(checkAuxiliaryKey("ACTIVOFIJO", "MAQ-1"), "MAQ-1");
    // A customer key must be a RUT and is returned with dots. The check digit follows modulo 11:
    // the digits of 76543210, weighted 2 to 7 from the right and starting over after 7, sum to
    // 118; 118 mod 11 = 8 and 11 - 8 = 3, so -3 passes and -4 below fails.
    EXPECT_EQ(checkAuxiliaryKey("CLIENTES", "76543210-3"), "76.543.210-3");
    EXPECT_EQ(userErrorOf([] { (void)checkAuxiliaryKey("CLIENTES", "ABC"); }), " RUT INVALIDO ");
    EXPECT_EQ(userErrorOf([] { (void)checkAuxiliaryKey("PROVEEDORES", "76543210-4"); }),
              " RUT INVALIDO ");
    EXPECT_EQ(auxiliaryName(bd, "CLIENTES", kCustomer), "FERRETERIA EL PERNO");
    // Names are looked up within one auxiliary type; a key that belongs to another type gives an
    // empty string.
    EXPECT_EQ(auxiliaryName(bd, "PROVEEDORES", kCustomer), "");
}

TEST_F(VoucherAnalysis, ABankLineIsPostedOnlyWithItsMovement) {
    startVoucher("E");
    startLine("1.01.002", 0, 250000, "4711");
    // The bank line posts without its movement; that check waits until the voucher is posted.
    bd.TRContables().post();
    BankMovement movement = openBankMovement(bd, kBankCode);
    EXPECT_EQ(movement.movimiento, "CHEQUES");
    EXPECT_EQ(movement.numero, 4711);
    EXPECT_EQ(movement.bankCode, kBankCode);
    EXPECT_EQ(movement.fechaDocumento, TestBook::day(25));

    db::Table& lines = bd.TRContables();
    // Debits the same 250000, so the voucher balances and the refusal below is about the missing
    // movement alone.
    lines.append();
    lines.field("Cuenta").setAsString("2.01.002");
    lines.field("Debe").setAsFloat(250000);
    lines.post();
    EXPECT_EQ(userErrorOf([&] { (void)postNewVoucher(bd, user); }), "Línea 1: Análisis incompleto");

    lines.first();
    movement.numero = 0;
    EXPECT_EQ(userErrorOf([&] { acceptBankMovement(bd, movement); }), "Análisis incompleto");
    movement.numero = 4712;
    movement.fechaVencimiento = TestBook::day(30);
    acceptBankMovement(bd, movement);
    EXPECT_EQ(working().scalar("SELECT Documento FROM ItConttr WHERE Linea = 1"),
              db::Value{"4712"});
    EXPECT_EQ(postNewVoucher(bd, user).folio, 1);
    // The movement is stored as an analysis row of type BANCO, with the kind of movement as
    // document type and the credit taken from the line.
    EXPECT_EQ(book.valueOf(databases::kContabilidad,
                           "SELECT TipoAuxiliar || ' ' || Auxiliar || ' ' || TipoReferencia || ' "
                           "' || CAST(Referencia AS INTEGER) || ' ' || FechaVencimiento || ' ' || "
                           "CAST(Haber AS INTEGER) FROM Analisis"),
              db::Value{"BANCO BCH CHEQUES 4712 2024-03-30 250000"});
    EXPECT_TRUE(bookInvariantsHold(book));
}
