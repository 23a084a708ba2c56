// The bank reconciliation on the test book's bank account: marks set and taken away with the
// processes right, the lines each view lists, and the prints with the reconciliation of the
// ledger balance, the deposits by kind of payment and the cheques paid.
#include "common/access/current_user.h"
#include "payments/bank_reconciliation.h"
#include "payments/bank_reconciliation_print.h"
#include "store/parameters/bank_list.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/payments/due_date_fixture.h"

using namespace tesela;
using namespace tesela::payments;
using namespace tesela::payments::testing;

namespace {

// Reconciles the test book's bank account for March and prints the results. Lines are read for a
// period and a view, marked or unmarked one at a time, and then read again, because a mark is kept
// in the book and a BankLine already read does not show it. The prints go to the printing
// fixture's sink, where the tests look for whole texts in the last job. Each test has a book of
// its own, filled with the due date rows, so marks do not pass from one test to the next.
common::CurrentUser userWith(const std::string& rights) {
    return common::CurrentUser("CONTADOR", "CONTADOR", rights, {});
}

class BankReconciliationTest : public common::testing::PrintingFixture {
protected:
    // The body runs after the members are built, so the book is ready to take the rows.
    BankReconciliationTest() { insertDueDateFixture(book); }

    // The statement number has a meaning for the Statement view; the calls for the other views
    // leave it at 0.
    std::vector<BankLine> lines(ReconciliationView view, int statement = 0) {
        return readBankLines(book.bd(), kBank, TestBook::day(1), TestBook::day(31), view,
                             statement);
    }
    // Keeps order and duplicates, so a comparison also checks how the lines are sorted and that
    // several lines with one number all appear.
    static std::vector<double> numbersOf(const std::vector<BankLine>& lines) {
        std::vector<double> numbers;
        for (const BankLine& line : lines)
            numbers.push_back(line.referencia);
        return numbers;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        // Needs at least one finished print: back() on an empty list of jobs is undefined.
        for (const report::Page& page : sink.jobs.back().pages)
            for (const report::TextRun& run : page.texts())
                all.push_back(run.text);
        return all;
    }
    // Compares a whole run of text and not a part of it: "200.000" is not found inside
    // "1.200.000", and a trailing space counts, as in "TOTAL ".
    bool printed(const std::string& text) const {
        const auto all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }

    TestBook book;
    const common::CurrentUser accountant = userWith("1111");
    store::BankList banks = store::BankList(std::vector<store::Bank>{{"BCH", "Banco de Chile"}});
};

TEST_F(BankReconciliationTest, MarksNeedAStatementNumberAndTheProcessesRight) {
    const std::vector<BankLine> all = lines(ReconciliationView::All);
    ASSERT_EQ(all.size(), 6u);
    const BankLine& cheque = all.front();
    EXPECT_EQ(test_support::userErrorOf([&] { markReconciled(book.bd(), accountant, cheque, 0); }),
              "Ingrese número de cartola");
    // This user differs from the accountant only in the first digit of the rights, and that is
    // enough to be refused. The test asks for some message without fixing its words.
    EXPECT_FALSE(test_support::userErrorOf([&] {
                     markReconciled(book.bd(), userWith("0111"), cheque, 7);
                 }).empty());
    EXPECT_TRUE(lines(ReconciliationView::Reconciled).empty()) << "nothing changed";

    markReconciled(book.bd(), accountant, cheque, 7);
    const auto reconciled = lines(ReconciliationView::Reconciled);
    ASSERT_EQ(reconciled.size(), 1u);
    // The statement number given with the mark is stored in valor, and the Statement view finds
    // the line by it: 7 lists it, 8 does not.
    EXPECT_EQ(reconciled[0].valor, 7);
    EXPECT_EQ(lines(ReconciliationView::Statement, 7).size(), 1u);
    EXPECT_TRUE(lines(ReconciliationView::Statement, 8).empty());
    EXPECT_EQ(lines(ReconciliationView::NotReconciled).size(), 5u)
        << "lines never marked (no TipoMoneda at all) are not reconciled";

    markNotReconciled(book.bd(), accountant, reconciled[0]);
    EXPECT_TRUE(lines(ReconciliationView::Reconciled).empty());
    // Taking the mark away also sets the statement back to 0, so all six lines are listed under 0
    // again, the five never marked among them.
    EXPECT_EQ(lines(ReconciliationView::Statement, 0).size(), 6u);
}

TEST_F(BankReconciliationTest, ALineNoLongerStoredIsNotMarked) {
    BankLine gone = lines(ReconciliationView::All).front();
    // With a line number the book does not hold, the mark finds no row. That is told as an error
    // and does not pass as an update that changed nothing.
    gone.linea = 999;
    EXPECT_EQ(test_support::userErrorOf([&] { markReconciled(book.bd(), accountant, gone, 3); }),
              "La línea ya no existe: no se marca");
}

TEST_F(BankReconciliationTest, TheLedgerBalanceIsReconciledWithTheBanksBalance) {
    book.valueOf(store::databases::kContabAnual,
                 "UPDATE ctas2024 SET FebreroDebe = 400000, MarzoDebe = 700000, "
                 "MarzoHaber = 100000 WHERE Cuenta = ?",
                 {db::Value{std::string(kBank)}});
    // The balance is debits less credits over the months asked for: February 400000 plus March
    // 700000 - 100000 gives 1000000, and March alone gives 600000.
    const double ledger = ledgerBalance(book.session(), 2024, kBank, 1, 3);
    EXPECT_EQ(ledger, 1000000) << "January to March";
    EXPECT_EQ(ledgerBalance(book.session(), 2024, kBank, 3, 3), 600000);

    BankLine cheque;
    cheque.tipoReferencia = "CHEQUES";
    cheque.haber = 200000;
    BankLine deposit;
    deposit.tipoReferencia = "DEPOSITOS";
    deposit.debe = 50000;
    // A copy of the cheque that differs only in its mark, to show that a reconciled line stays out
    // of the sums.
    BankLine cashed = cheque;
    cashed.tipoMoneda = kReconciledMark;
    ReconciliationPrint print{ReconciliationView::All, 0,      TestBook::day(1),
                              TestBook::day(31),       ledger, {cheque, deposit, cashed}};
    // The list of lines to print is empty, so the amounts below come from the ledger balance and
    // the lines inside the print: 1000000 + 200000 for the open cheque - 50000 for the deposit =
    // 1150000. Counting the marked cheque too would give 1350000.
    printReconciliation(printer, print, {}, banks, &book.audit());
    EXPECT_TRUE(printed("Balance libro mayor Desde Enero a Marzo"));
    EXPECT_TRUE(printed("1.000.000"));
    EXPECT_TRUE(printed("200.000"));
    EXPECT_TRUE(printed("-50.000"));
    EXPECT_TRUE(printed("1.150.000"));
    EXPECT_TRUE(printed("TOTAL No Conciliado"));
    EXPECT_EQ(book.auditTexts().back(), "Imprime  TODOS LOS MOVIMIENTOS");
}

TEST_F(BankReconciliationTest, AViewPrintsItsLinesWithTheirTotals) {
    ReconciliationPrint print{
        ReconciliationView::NotReconciled, 0, TestBook::day(1), TestBook::day(31), 0, {}};
    // The audit may be null, as here; the test before passes one and finds the print recorded in
    // it. The bank's name comes from the list of banks, which knows it by the code BCH.
    printReconciliation(printer, print, lines(ReconciliationView::NotReconciled), banks, nullptr);
    EXPECT_EQ(sink.jobs.back().title, "MOVIMIENTOS NO CONCILIADOS");
    EXPECT_TRUE(printed("Banco de Chile"));
    EXPECT_TRUE(printed("TOTAL "));
    EXPECT_TRUE(printed("1.050")) << "credits 300 + 200 + 500 + 50";
    EXPECT_TRUE(printed("1.300")) << "debits 500 + 800";
}

TEST_F(BankReconciliationTest, AChequeOfAnEarlierMonthStillOpenCountsOnTheDay) {
    // Adds a cheque of 70000 dated 10 February, before the period that the lines helper reads.
    db::Table& analysis = book.bd().Analisis();
    analysis.connection().execute(
        "INSERT INTO " + analysis.tableName() +
            " (Fecha, Folio, Tipo, Linea, Cuenta, TipoAuxiliar, Auxiliar, TipoReferencia, "
            "Referencia,"
            " Debe, Haber) VALUES ('2024-02-10', 50, 'E', 1, ?, 'BANCO', 'BCH', 'CHEQUES', 77, 0,"
            " 70000)",
        {db::Value{std::string(kBank)}});
    EXPECT_EQ(numbersOf(lines(ReconciliationView::NotReconciled)),
              (std::vector<double>{100, 100, 101, 101, 7, 102}))
        << "March lists March";
    // Takes only a closing day and no first day, which is why it reaches back to February where
    // the view of the month does not. The oldest line comes first.
    const std::vector<BankLine> open = outstandingUpTo(book.bd(), kBank, TestBook::day(31));
    EXPECT_EQ(open.front().referencia, 77) << "February's cheque is still outstanding";
    // March's cheques come to 1050 - 500 = 550, the same total the payment report gives further
    // down; with February's 70000 the sum is 70550.
    EXPECT_EQ(reconciliationSummary(0, open).chequesNotCashed, 70000 + 1050 - 500);
    markReconciled(book.bd(), accountant, open.front(), 3);
    // Once marked, the February cheque leaves the outstanding lines and the others stay.
    EXPECT_EQ(outstandingUpTo(book.bd(), kBank, TestBook::day(31)).size(), open.size() - 1);
}

TEST_F(BankReconciliationTest, DepositsGoToTheirKindOfPaymentAndTheSectionsAddUp) {
    // The day of issue goes into the description, so that a single document can be looked for in
    // the print.
    auto deposit = [](const char* bank, int issued, int due, double amount) {
        BankLine line;
        line.tipoReferencia = "DEPOSITOS";
        line.banco = bank;
        line.descripcion = std::string("Deposito ") + bank + " " + std::to_string(issued);
        line.fechaReferencia = TestBook::day(issued);
        line.fechaVencimiento = TestBook::day(due);
        line.debe = amount;
        return line;
    };
    const double total =
        printDocumentsToDeposit(printer, TestBook::day(1), TestBook::day(31),
                                {deposit("BCH", 5, 5, 1000), deposit("BCH", 5, 20, 2000),
                                 deposit("EFECTIVO", 6, 6, 300), deposit("BCH", 25, 10, 9999)},
                                banks);
    EXPECT_EQ(total, 13299) << "the document dated after it falls due counts as al día";
    EXPECT_TRUE(printed("Deposito BCH 25"));
    // Due on or before its own date, a cheque counts as "al Dia": 1000 + 9999 = 10999. The one
    // issued on the 5th and due on the 20th is "a Fecha": 2000. The 300 go to "Efectivo" by their
    // bank code, although their dates alone would make them "al Dia". Together they make 13299.
    for (const char* text : {"Total Cheques al Dia", "Total Cheques a Fecha", "Total Efectivo",
                             "10.999", "2.000", "300", "13.299"})
        EXPECT_TRUE(printed(text)) << text;
}

TEST_F(BankReconciliationTest, ThePaymentReportNamesEachChequesAccount) {
    // Only lines with the reference kind CHEQUES are taken, so number 7 of the full list is
    // missing here.
    const std::vector<BankLine> cheques =
        unreconciledByDueDate(book.bd(), kBank, "CHEQUES", TestBook::day(1), TestBook::day(31));
    EXPECT_EQ(numbersOf(cheques), (std::vector<double>{100, 100, 101, 101, 102}));
    // The report gets account names through this function; here every account is given the same
    // name.
    const double total = printPaymentReport(printer, TestBook::day(1), TestBook::day(31), cheques,
                                            [](const std::string&) { return "BANCO"; });
    // The 550 returned is also the total printed at the foot.
    EXPECT_EQ(total, 1050 - 500);
    EXPECT_TRUE(printed("Compr. "));
    EXPECT_TRUE(printed("Des. Cuenta"));
    EXPECT_TRUE(printed("Total Cheques"));
    EXPECT_TRUE(printed("550"));
}

} // namespace
