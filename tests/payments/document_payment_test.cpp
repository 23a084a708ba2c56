// "Paga documento" and "Pago de Documentos" on the test book: the open documents listed, moved
// into a payment and settled by "GENERA" with deposits or cheques; the instalments; each refusal
// of "GENERA" in its order, with nothing written.
#include "payments/document_payment.h"
#include "payments/payment_voucher.h"
#include "tests/payments/payment_fixture.h"
#include "vouchers/voucher_book.h"

#include <gtest/gtest.h>

using namespace tesela;
using namespace tesela::payments;
using namespace tesela::payments::testing;
using store::testing::bookInvariantsHold;
using store::testing::StoredLine;
using test_support::userErrorOf;

namespace {

// Each amount but the last is total / count rounded to a whole number, and the last is what
// remains, so the amounts add up to the total. 100000 in 3 gives 33333 twice and then 100000 -
// 66666 = 33334. The last can also be the smaller one, as with 7 in 2.
TEST(Instalments, TheLastTakesTheRestAndTheOthersRoundHalfToEven) {
    struct Case {
        double total;
        int count;
        std::vector<double> amounts;
    };
    const Case cases[] = {
        {100000, 3, {33333, 33333, 33334}},
        {100001, 2, {50000, 50001}},
        {5, 2, {2, 3}}, // 2.5 to the even 2
        {7, 2, {4, 3}}, // 3.5 to the even 4
        {90000, 1, {90000}},
        {100000, 5, {20000, 20000, 20000, 20000, 20000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(instalments(c.total, c.count), c.amounts) << c.total << " / " << c.count;
}

class DocumentPaymentTest : public ::testing::Test, protected PaymentBook {
protected:
    // Documents without a balance stay out of the grid unless showPaid is set; the collection test
    // uses both forms to see its invoice leave the open list.
    vouchers::DocumentQuery query(const char* cuenta, const char* tipo, const char* auxiliar,
                                  bool showPaid = false) {
        return {cuenta, tipo, auxiliar, showPaid, std::nullopt};
    }

    // "Tras&Lada" of every listed document of the auxiliary.
    int moveAll(const vouchers::DocumentQuery& q, const std::string& name) {
        // Marks whatever the query lists and moves it into the payment. The result is the number
        // of documents moved, which the totalize test expects to be 1.
        std::vector<vouchers::DocumentRow> grid = vouchers::documentGrid(bd(), q);
        for (auto& row : grid)
            row.marked = true;
        return moveToPayment(bd(), {q, name, "", ""}, grid);
    }

    // Call this after moveAll: the plan opens with an empty total, and the split fills it from the
    // moved documents. The bank goes in from row 0 downwards. The number 4001 must be in row 0
    // before numberFollowingRows, which counts on from it, so a second instalment gets 4002.
    PaymentPlan planFor(PaymentSide side, int count = 1) {
        PaymentPlan plan = openPaymentPlan(bd());
        splitIntoInstalments(bd(), side, plan, count);
        fillBankFrom(plan, 0, kBankAccount);
        plan.rows[0].numero = 4001;
        numberFollowingRows(plan, 0);
        return plan;
    }

    // A table name cannot be bound as a parameter, so the tests splice this one into their SQL.
    std::string analysis() { return bd().Analisis().tableName(); }

    // The last field, the name, comes back as the text of each stored line and after "Pago " in
    // the voucher's own text.
    const Payee customer{kCustomersAccount, "CLIENTES", kCustomer, "FERRETERIA EL PERNO"};
    const Payee supplier{kSuppliersAccount, "PROVEEDORES", kSupplier, "DISTRIBUIDORA SUR"};
};

TEST_F(DocumentPaymentTest, TheGridShowsWhatIsStillOpenOnTheAccountsSide) {
    const auto grid = vouchers::documentGrid(bd(), query(kCustomersAccount, "CLIENTES", kCustomer));
    ASSERT_EQ(grid.size(), 1u);
    // The side decides which column counts as the document and which as its settlement: for a
    // customer, 100000 invoiced less 30000 received leaves 70000 to collect.
    const GridAmounts collect = gridAmounts(grid[0], PaymentSide::Collect);
    EXPECT_EQ(collect.first, 100000);
    EXPECT_EQ(collect.second, 30000);
    EXPECT_EQ(collect.saldo, 70000);
    const auto owed =
        vouchers::documentGrid(bd(), query(kSuppliersAccount, "PROVEEDORES", kSupplier));
    ASSERT_EQ(owed.size(), 1u);
    EXPECT_EQ(gridAmounts(owed[0], PaymentSide::Pay).saldo, 50000);
    EXPECT_EQ(paymentSide(bd(), kCustomersAccount), PaymentSide::Collect);
    EXPECT_EQ(paymentSide(bd(), kSuppliersAccount), PaymentSide::Pay);
    // An account that is neither a customers' nor a suppliers' account has no side, and the answer
    // is an empty optional rather than an error.
    EXPECT_EQ(paymentSide(bd(), "4.01.001"), std::nullopt);
}

TEST_F(DocumentPaymentTest, TotalizeFillsAnEmptyTotalBeforeTheInstalments) {
    ASSERT_EQ(moveAll(query(kCustomersAccount, "CLIENTES", kCustomer), "FERRETERIA EL PERNO"), 1);
    PaymentPlan plan = openPaymentPlan(bd());
    EXPECT_EQ(plan.fechaPago, TestBook::today());
    // Row index 4 falls due 120 days after today, which is four steps of 30 days. The collection
    // test sees the same step in its second instalment, due on 2024-04-14.
    EXPECT_EQ(plan.rows[4].vencimiento,
              TestBook::today().fromDays(TestBook::today().toDays() + 120));
    splitIntoInstalments(bd(), PaymentSide::Collect, plan, 3);
    // Nobody typed a total, so the split takes the 70000 of the moved invoice first. 70000 / 3
    // rounds to 23333, the third row gets 70000 - 46666 = 23334, and rows past the count hold 0.
    EXPECT_EQ(plan.total, 70000);
    EXPECT_EQ(plan.rows[0].monto, 23333);
    EXPECT_EQ(plan.rows[2].monto, 23334);
    EXPECT_EQ(plan.rows[3].monto, 0);
}

TEST_F(DocumentPaymentTest, ACollectionDepositsTheBalanceAndTheDocumentIsPaid) {
    const auto q = query(kCustomersAccount, "CLIENTES", kCustomer);
    moveAll(q, customer.nombre);
    PaymentPlan plan = planFor(PaymentSide::Collect, 2);
    // Collect posts a voucher of type I: one line per moved document on the customer's account,
    // then one bank line per instalment. The credit of 70000 meets two debits of 35000.
    const auto posted = generatePayment(bd(), accountant, customer, PaymentSide::Collect, plan, 3);
    EXPECT_EQ(posted.folio, 3);
    EXPECT_EQ(book.storedLines("I", 3),
              (std::vector<StoredLine>{{1, kCustomersAccount, customer.nombre, 0, 70000},
                                       {2, kBankAccount, customer.nombre, 35000, 0},
                                       {3, kBankAccount, customer.nombre, 35000, 0}}));
    EXPECT_EQ(db::textOf(value("SELECT Glosa FROM comc2024 WHERE Tipo = 'I' AND Folio = 3")),
              "Pago FERRETERIA EL PERNO");
    EXPECT_EQ(
        db::textOf(value("SELECT TipoReferencia || ' ' || CAST(Referencia AS INTEGER) || ' ' || "
                         "FechaVencimiento FROM " +
                         analysis() + " WHERE Folio = 3 AND Linea = 3")),
        "DEPOSITOS 4002 2024-04-14");
    // The customer's line keeps the reference to the invoice. That reference is what ties the
    // payment to FACTURA 500 and brings its balance to zero in the grid below.
    EXPECT_EQ(db::textOf(value("SELECT TipoReferencia || ' ' || CAST(Referencia AS INTEGER) FROM " +
                               analysis() + " WHERE Tipo = 'I' AND Folio = 3 AND Linea = 1")),
              "FACTURA 500");
    EXPECT_TRUE(bookInvariantsHold(book));
    EXPECT_EQ(salesMark(), "S");
    EXPECT_TRUE(vouchers::documentGrid(bd(), q).empty());
    EXPECT_EQ(
        vouchers::documentGrid(bd(), query(kCustomersAccount, "CLIENTES", kCustomer, true)).size(),
        1u);
}

// The Pay side mirrors the collection: the voucher is of type E, the supplier is debited, the bank
// is credited, and the bank line is filed under CHEQUES instead of DEPOSITOS. The purchase's paid
// mark is the number 1, where a sale's is the letter S.
TEST_F(DocumentPaymentTest, APaymentDrawsChequesOnAnExpenseVoucher) {
    moveAll(query(kSuppliersAccount, "PROVEEDORES", kSupplier), supplier.nombre);
    PaymentPlan plan = planFor(PaymentSide::Pay);
    EXPECT_EQ(plan.total, 50000);
    (void)generatePayment(bd(), accountant, supplier, PaymentSide::Pay, plan, 1);
    EXPECT_EQ(book.storedLines("E", 1),
              (std::vector<StoredLine>{{1, kSuppliersAccount, supplier.nombre, 50000, 0},
                                       {2, kBankAccount, supplier.nombre, 0, 50000}}));
    EXPECT_EQ(db::textOf(value("SELECT TipoAuxiliar || ' ' || Auxiliar || ' ' || TipoReferencia"
                               " FROM " +
                               analysis() + " WHERE Tipo = 'E' AND Linea = 2")),
              "BANCO BANCO CHEQUES");
    EXPECT_TRUE(bookInvariantsHold(book));
    EXPECT_EQ(purchaseMark(), 1);
}

TEST_F(DocumentPaymentTest, AnOverpaidDocumentMovesOnTheOtherSide) {
    // A second invoice collected twice: 5 000 owed, 5 050 received.
    (void)book.postVoucher(VoucherSpec{
        "T",
        2,
        9,
        "Cobro doble",
        {withDocument(debit(kCustomersAccount, 5000), kCustomer, 501),
         withDocument(credit(kCustomersAccount, 5050), kCustomer, 501), debit(kCash, 50)}});
    moveAll(query(kCustomersAccount, "CLIENTES", kCustomer), customer.nombre);
    PaymentPlan plan = planFor(PaymentSide::Collect);
    // Invoice 500 still owes 70000 and invoice 501 stands at 5000 - 5050 = -50, so the plan asks
    // for 69950. The two documents are not netted into one line: the 50 is posted as a debit, and
    // 70000 = 50 + 69950 keeps the voucher balanced.
    EXPECT_EQ(plan.total, 69950);
    (void)generatePayment(bd(), accountant, customer, PaymentSide::Collect, plan, 3);
    EXPECT_EQ(book.storedLines("I", 3),
              (std::vector<StoredLine>{{1, kCustomersAccount, customer.nombre, 0, 70000},
                                       {2, kCustomersAccount, customer.nombre, 50, 0},
                                       {3, kBankAccount, customer.nombre, 69950, 0}}));
    EXPECT_TRUE(bookInvariantsHold(book));
    EXPECT_TRUE(
        vouchers::documentGrid(bd(), query(kCustomersAccount, "CLIENTES", kCustomer)).empty());
}

TEST_F(DocumentPaymentTest, AnOverpaidDocumentAloneIsPaidBackFromTheBank) {
    const char* rut = "11.111.111-1";
    (void)book.postVoucher(
        VoucherSpec{"T",
                    2,
                    9,
                    "Cobro doble",
                    {withDocument(debit(kCustomersAccount, 5000), rut, 700),
                     withDocument(credit(kCustomersAccount, 5050), rut, 700), debit(kCash, 50)}});
    moveAll(query(kCustomersAccount, "CLIENTES", rut), "PAGO DOBLE");
    const PaymentPlan plan = planFor(PaymentSide::Collect);
    // A negative total is accepted. The single instalment is -50, and it is stored as a credit of
    // 50 on the bank, not as a negative debit.
    EXPECT_EQ(plan.total, -50);
    (void)generatePayment(bd(), accountant, {kCustomersAccount, "CLIENTES", rut, "PAGO DOBLE"},
                          PaymentSide::Collect, plan, 3);
    EXPECT_EQ(book.storedLines("I", 3),
              (std::vector<StoredLine>{{1, kCustomersAccount, "PAGO DOBLE", 50, 0},
                                       {2, kBankAccount, "PAGO DOBLE", 0, 50}}));
    EXPECT_TRUE(bookInvariantsHold(book));
}

// Most cases break their own rule and also one that is checked later, so the expected message
// proves the order as well as the refusal. "total" also spoils the year, "year" also clears the
// bank, "bank" also clears the number, and "number" and "second bank" use the voucher number 9,
// which is already taken.
TEST_F(DocumentPaymentTest, EachRefusalOfGenerateComesInItsOrderAndWritesNothing) {
    (void)book.postVoucher(
        VoucherSpec{"I", 9, 10, "Ocupa el 9", {debit(kCash, 1), credit("4.01.001", 1)}});
    moveAll(query(kCustomersAccount, "CLIENTES", kCustomer), customer.nombre);
    const PaymentPlan good = planFor(PaymentSide::Collect);
    struct Case {
        const char* what;
        std::function<void(PaymentPlan&)> spoil;
        std::int64_t folio;
        std::string message;
    };
    const Case cases[] = {
        {"total",
         [](PaymentPlan& p) {
             p.total = 1000;
             p.fechaPago.year = 2023;
         },
         3, kTotalDiffers},
        {"year",
         [](PaymentPlan& p) {
             p.fechaPago.year = 2023;
             p.rows[0].banco.clear();
         },
         3, kNotProcessYear},
        {"bank",
         [](PaymentPlan& p) {
             p.rows[0].banco.clear();
             p.rows[0].numero = 0;
         },
         3, kBankMissing},
        {"number", [](PaymentPlan& p) { p.rows[0].numero = 0; }, 9, kChequeNumberMissing},
        {"second bank",
         [](PaymentPlan& p) {
             // 60000 + 10000 still equals the moved 70000, so the total check passes and the
             // missing bank of the second row is what gets refused.
             p.rows[0].monto = 60000;
             p.rows[1].monto = 10000;
             p.rows[1].banco.clear();
         },
         9, kBankMissing},
        {"taken", [](PaymentPlan&) {}, 9, kVoucherExists},
    };
    // Counted after the voucher that occupies number 9 was posted, so the cases are compared with
    // a book that already holds it.
    const std::int64_t headersBefore = headers();
    for (const Case& c : cases) {
        PaymentPlan plan = good;
        c.spoil(plan);
        // checkPayment is not given the voucher number, so a taken number shows up in
        // generatePayment alone.
        if (c.message != kVoucherExists) {
            EXPECT_EQ(userErrorOf([&] { checkPayment(bd(), PaymentSide::Collect, plan); }),
                      c.message)
                << c.what;
        }
        EXPECT_EQ(userErrorOf([&] {
                      (void)generatePayment(bd(), accountant, customer, PaymentSide::Collect, plan,
                                            c.folio);
                  }),
                  c.message)
            << c.what;
        EXPECT_EQ(headers(), headersBefore) << c.what;
        // A refusal must also leave the moved documents in place, or the next case would start
        // from an empty payment.
        EXPECT_EQ(movedTotal(bd(), PaymentSide::Collect), 70000) << c.what;
    }
    EXPECT_EQ(salesMark(), "");
}

TEST_F(DocumentPaymentTest, ARefusedStoreLeavesTheMovedDocumentsForAnotherTry) {
    moveAll(query(kCustomersAccount, "CLIENTES", kCustomer), customer.nombre);
    PaymentPlan plan = planFor(PaymentSide::Collect, 2);
    plan.rows[1].banco = "1.01"; // takes no lines
    EXPECT_EQ(userErrorOf([&] {
                  (void)generatePayment(bd(), accountant, customer, PaymentSide::Collect, plan, 3);
              }),
              "Línea 3: Cuenta 1.01 no es imputable");
    EXPECT_EQ(headers(), 3);
    // No second moveAll here: the retry succeeds because the refused attempt kept the moved
    // documents.
    plan.rows[1].banco = kBankAccount;
    (void)generatePayment(bd(), accountant, customer, PaymentSide::Collect, plan, 3);
    EXPECT_EQ(book.storedLines("I", 3).size(), 3u);
    EXPECT_TRUE(bookInvariantsHold(book));
}

TEST_F(DocumentPaymentTest, AFailedMarkLeavesNoVoucher) {
    startPaymentVoucher(bd(), "I", 3, TestBook::today(), "Pago");
    const std::int64_t headersBefore = headers();
    // Counted before the lines are appended, so neither an appended line nor a stored one may
    // remain once the callback has failed.
    const std::int64_t linesBefore = book.rowCount("CONTABANUAL", "comd2024");
    appendPaymentLine(bd(), PaymentLine{kCash, "Caja", "1", 70000, 0, std::nullopt});
    appendPaymentLine(bd(), PaymentLine{"4.01.001", "Venta", "1", 0, 70000, std::nullopt});
    // The voucher balances at 70000 on each side, so the callback's exception is the one thing
    // that stops it. It must reach the caller with its own type, and header and lines must both be
    // absent afterwards.
    EXPECT_THROW(storePaymentVoucher(bd(), accountant,
                                     [](db::Connection&) { throw std::runtime_error("disco"); }),
                 std::runtime_error);
    EXPECT_EQ(headers(), headersBefore);
    EXPECT_EQ(book.rowCount("CONTABANUAL", "comd2024"), linesBefore);
    EXPECT_TRUE(bookInvariantsHold(book));
}

TEST_F(DocumentPaymentTest, ANumberTakenMeanwhileIsADuplicate) {
    startPaymentVoucher(bd(), "I", 3, TestBook::today(), "Pago");
    appendPaymentLine(bd(), PaymentLine{kCash, "Caja", "1", 10, 0, std::nullopt});
    appendPaymentLine(bd(), PaymentLine{"4.01.001", "Venta", "1", 0, 10, std::nullopt});
    // Another session stores I 3 between the check and the store.
    execute("INSERT INTO comc2024 (Tipo, Folio, Fecha, Glosa) VALUES ('I', 3, '2024-03-15', 'x')");
    const std::int64_t linesBefore = book.rowCount("CONTABANUAL", "comd2024");
    // This is a different message from kVoucherExists: that one answers a number found taken by
    // the check, this one a number that is taken when the voucher is stored.
    EXPECT_EQ(userErrorOf([&] { (void)storePaymentVoucher(bd(), accountant); }), kVoucherDuplicate);
    EXPECT_EQ(book.rowCount("CONTABANUAL", "comd2024"), linesBefore);
}

} // namespace
