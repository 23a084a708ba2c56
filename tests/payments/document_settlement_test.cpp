// "Pago" of one sales or purchase document, "Pago Boletas" from a sheet, the deposit of customer
// documents ("Documentos de Ventas") and "Pago de Facturas", on the test book's documents.
#include "payments/customer_deposit.h"
#include "payments/invoice_payment.h"
#include "payments/payment_voucher.h"
#include "payments/receipt_payment.h"
#include "payments/single_payment.h"
#include "tests/payments/payment_fixture.h"
#include "tests/support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace tesela;
using namespace tesela::payments;
using namespace tesela::payments::testing;
using store::testing::bookInvariantsHold;
using store::testing::StoredLine;
using test_support::userErrorOf;

namespace {

class SettlementTest : public ::testing::Test, protected PaymentBook {
protected:
    // The request names no amount, because payDocument works out what is still open. Voucher
    // number 3 is free in the test book, while 2 is taken, as the "taken" case below relies on.
    SinglePaymentRequest salePayment(PaymentMeans means, std::int64_t folio = 3) {
        return {{DocumentBook::Sales, kCustomer, "FACTURA", kInvoice},
                means,
                77,
                TestBook::day(20),
                folio};
    }
    // Joins four columns into one text so that one comparison covers them. The cast turns a
    // reference held as 500.0 into "500". In SQL a null joined with || makes the whole result
    // null, so a match also proves that all four are filled.
    std::string analysisOf(const char* tipo, int folio, int linea) {
        return db::textOf(value(
            "SELECT TipoAuxiliar || ' ' || Auxiliar || ' ' || TipoReferencia"
            " || ' ' || CAST(Referencia AS INTEGER) FROM " +
                bd().Analisis().tableName() + " WHERE Tipo = ? AND Folio = ? AND Linea = ?",
            {db::Value{std::string(tipo)}, db::Value{double(folio)}, db::Value{double(linea)}}));
    }
    // Has the accountant's role but an empty list of rights, so it gets past the check that stops
    // the typist and is refused for the missing Insert right.
    const common::CurrentUser noInsert{"CONSULTA", "CONTADOR", "1101", {}};
    std::int64_t lines() { return book.rowCount("CONTABANUAL", "comd2024"); }
    std::string glosaOf(const char* tipo, int folio) {
        return db::textOf(value("SELECT Glosa FROM comc2024 WHERE Tipo = ? AND Folio = ?",
                                {db::Value{std::string(tipo)}, db::Value{double(folio)}}));
    }
};

// Either sign is enough on its own. The first case sets the flag and leaves 70000 open; the second
// lowers the total to the 30000 already received, so the balance is 0 while the flag stays unset.
TEST_F(SettlementTest, APaidDocumentOnlySaysSoByItsFlagOrByItsBalance) {
    struct Case {
        const char* what;
        std::string sql;
    };
    const Case cases[] = {
        {"flag", "UPDATE " + bd().Ventas().tableName() + " SET sw1 = 'S'"},
        {"balance", "UPDATE " + bd().Ventas().tableName() + " SET Total = 30000"},
    };
    for (const Case& c : cases) {
        // The SQL changes the documents, so each case gets its own book; otherwise the flag of the
        // first case would decide the second too.
        PaymentBook fresh;
        fresh.execute(c.sql);
        const std::int64_t before = fresh.headers();
        EXPECT_EQ(userErrorOf([&] {
                      (void)payDocument(fresh.bd(), fresh.accountant, fresh.accounts,
                                        salePayment(PaymentMeans::Transfer));
                  }),
                  kInvoicePaid)
            << c.what;
        EXPECT_EQ(fresh.headers(), before) << c.what;
    }
}

TEST_F(SettlementTest, CashPaysWhatIsStillOpenAndMarksTheInvoice) {
    const auto posted = payDocument(bd(), accountant, accounts, salePayment(PaymentMeans::Cash));
    EXPECT_EQ(posted.folio, 3);
    // The invoice is 100000 with 30000 already received, so 70000 is posted. The money line comes
    // first and the customer's line second, and the latter's text after "Pago " becomes the
    // voucher's text.
    EXPECT_EQ(
        book.storedLines("I", 3),
        (std::vector<StoredLine>{{1, kCash, "Deposito Ventas", 70000, 0},
                                 {2, kCustomersAccount, "FA500 FERRETERIA EL PERNO", 0, 70000}}));
    EXPECT_EQ(glosaOf("I", 3), "Pago FA500 FERRETERIA EL PERNO");
    EXPECT_EQ(analysisOf("I", 3, 2), "CLIENTES 76.543.210-3 FACTURA 500");
    EXPECT_TRUE(bookInvariantsHold(book));
    EXPECT_EQ(salesMark(), "S");
}

// For a purchase the same call writes a voucher of type E with the sides swapped. DepositOrCheque
// becomes CHEQUES here, and the number 4100 lands on the bank line, which again comes before the
// supplier's.
TEST_F(SettlementTest, APurchasePaidByChequeCreditsTheBank) {
    (void)payDocument(bd(), accountant, accounts,
                      {{DocumentBook::Purchases, kSupplier, "FACTURA", kPurchase},
                       PaymentMeans::DepositOrCheque,
                       4100,
                       TestBook::day(20),
                       1});
    EXPECT_EQ(
        book.storedLines("E", 1),
        (std::vector<StoredLine>{{1, kBankAccount, "pago compras", 0, 50000},
                                 {2, kSuppliersAccount, "FA900 DISTRIBUIDORA SUR", 50000, 0}}));
    EXPECT_EQ(analysisOf("E", 1, 1), "BANCO BANCO CHEQUES 4100");
    EXPECT_TRUE(bookInvariantsHold(book));
    EXPECT_EQ(purchaseMark(), 1);
}

TEST_F(SettlementTest, ASinglePaymentIsRefusedWithoutWritingAnything) {
    struct Case {
        const char* what;
        std::function<void(store::SpecialAccounts&)> spoil;
        // Points at a user held by the fixture, which outlives the table of cases.
        const common::CurrentUser* user;
        std::int64_t folio;
        std::string message;
    };
    const Case cases[] = {
        {"cash account", [](store::SpecialAccounts& a) { a.cash = "1.01.009"; }, &accountant, 3,
         "Cuenta Banco o Caja :1.01.009  NO DEFINIDA "},
        {"taken", [](store::SpecialAccounts&) {}, &accountant, 2, kVoucherExists},
        {"typist", [](store::SpecialAccounts&) {}, &typist, 3,
         "Usuario DIGITADOR no puede registrar pagos"},
        {"insert right", [](store::SpecialAccounts&) {}, &noInsert, 3,
         common::missingRightMessage(common::Right::Insert)},
    };
    for (const Case& c : cases) {
        // The accounts are spoilt in a copy, so a case does not pass its damage on to the next.
        store::SpecialAccounts spoilt = accounts;
        c.spoil(spoilt);
        EXPECT_EQ(userErrorOf([&] {
                      (void)payDocument(bd(), *c.user, spoilt,
                                        salePayment(PaymentMeans::Cash, c.folio));
                  }),
                  c.message)
            << c.what;
        // The test book starts with 3 vouchers, so this count means that no header was added.
        EXPECT_EQ(headers(), 3) << c.what;
        EXPECT_EQ(salesMark(), "") << c.what;
    }
}

class ReceiptSheetTest : public SettlementTest {
protected:
    // Binary mode keeps the line ends and the raw bytes as written on every platform. The stream
    // is a temporary that closes at the end of its statement, so the file is complete before the
    // path is returned.
    std::filesystem::path sheet(const std::string& name, const std::string& text) {
        const auto file = folder / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // Takes a sheet all the way: the file is read into rows, the rows become receipts with their
    // amounts, and these are posted as voucher 3 with cash as the account that takes the sum.
    vouchers::PostOutcome pay(const std::filesystem::path& file) {
        return payReceipts(bd(), accountant, kCustomersAccount,
                           receiptPayments(readReceiptWorkbook(file)), {3, kCash});
    }
    test_support::TempFolder folder;
};

TEST_F(ReceiptSheetTest, EachReceiptIsACreditAndTheChosenAccountTakesTheSum) {
    (void)pay(sheet("boletas.csv", "Boleta;Monto\n101;1000\n102;2500\n\n103;9\n"));
    // The empty row ends the list, so receipt 103 below it is left out and the sum is 1000 + 2500
    // = 3500. Each receipt has its own credit line, and the debit comes last.
    EXPECT_EQ(book.storedLines("I", 3),
              (std::vector<StoredLine>{{1, kCustomersAccount, "PAGO BOLETAS 15/03/2024", 0, 1000},
                                       {2, kCustomersAccount, "PAGO BOLETAS 15/03/2024", 0, 2500},
                                       {3, kCash, "PAGO BOLETAS 15/03/2024", 3500, 0}}));
    EXPECT_EQ(analysisOf("I", 3, 2), std::string("CLIENTES ") + kReceiptCustomer + " BOLETA 102");
    EXPECT_EQ(glosaOf("I", 3), "PAGO BOLETAS 15/03/2024");
    EXPECT_TRUE(bookInvariantsHold(book));
}

// Rows are numbered as in the sheet, with the heading as row 1, so the bad amount under receipt
// 101 is reported as "Fila 3". Receipt 101 itself is valid, yet it is not stored either. The last
// file starts like a zip archive but is none, and any user error will do for it.
TEST_F(ReceiptSheetTest, ABadRowOrFileStoresNothing) {
    struct Case {
        const char* name;
        std::string text;
        std::string message; // empty: any reason
    };
    const Case cases[] = {
        {"monto.csv", "Boleta;Monto\n101;1000\n102;abc\n", "Fila 3: monto no numérico 'abc'"},
        {"numero.csv", "Boleta;Monto\nB-1;1000\n", "Fila 2: número de boleta no numérico 'B-1'"},
        {"danado.xlsx", "PK\x03\x04 no es un libro", ""},
    };
    for (const Case& c : cases) {
        const std::string message = userErrorOf([&] { (void)pay(sheet(c.name, c.text)); });
        // userErrorOf gives "(sin error)" when nothing was refused, so this asks for some message
        // without fixing its wording.
        if (c.message.empty())
            EXPECT_NE(message, "(sin error)") << c.name;
        else
            EXPECT_EQ(message, c.message) << c.name;
        EXPECT_EQ(headers(), 3) << c.name;
    }
}

class DepositTest : public SettlementTest {
protected:
    // The extra voucher brings the book to 4 headers. The list is read after it is posted, so
    // documents holds the new document at index 0 and invoice 500 at index 1.
    DepositTest() {
        // A document of a customer missing from the auxiliaries register.
        (void)book.postVoucher(
            VoucherSpec{"T",
                        2,
                        9,
                        "Venta",
                        {withDocument(debit(kCustomersAccount, 12000), "11.111.111-1", 610),
                         credit("4.01.001", 12000)}});
        documents = customerDocuments(bd(), kCustomersAccount);
    }
    // The second value is the sum the user is supposed to have taken beforehand. It stays at 70000
    // whatever monto is, so a monto of 70500 makes a difference of 500.
    DepositRequest request(double monto) {
        return {monto, 70000, kBankAccount, "BANCO", 55, TestBook::day(20), 3};
    }
    std::vector<CustomerDocument> documents;
};

TEST_F(DepositTest, OpenDocumentsAreListedEvenWithoutARegisteredCustomer) {
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0].rut, "11.111.111-1");
    EXPECT_EQ(documents[0].nombre, "");
    // descuento2 is the amount to deposit for the document, and it starts at the open balance:
    // 12000 here, and 100000 - 30000 = 70000 for the other one.
    EXPECT_EQ(documents[0].descuento2, 12000);
    EXPECT_EQ(documents[1].nombre, "FERRETERIA EL PERNO");
    EXPECT_EQ(documents[1].total, 100000);
    EXPECT_EQ(documents[1].totalPagado, 30000);
    EXPECT_EQ(documents[1].descuento2, 70000);
    // The refused -1 must not stick: the sum below still finds 70000 in this document.
    EXPECT_EQ(userErrorOf([&] { setDepositAmount(documents[1], -1); }), kNegativeValue);
    // A list with nothing ticked and an empty list are told apart by their messages.
    EXPECT_EQ(userErrorOf([&] { sumSelection(documents); }), kSelectOne);
    std::vector<CustomerDocument> none;
    EXPECT_EQ(userErrorOf([&] { sumSelection(none); }), kNoRecords);
    // With one document ticked, the 12000 of the other stays out of the sum.
    documents[1].ticked = true;
    EXPECT_EQ(sumSelection(documents), 70000);
    EXPECT_EQ(depositTotalCaption(70000), "$    70.000");
}

// Each case but the last also breaks a rule that is checked later, so the message shows which
// check comes first. Without a bank and without a number, for instance, the bank is asked for.
TEST_F(DepositTest, TheChecksOfDepositaComeInTheirOrder) {
    struct Case {
        std::function<void(DepositRequest&)> spoil;
        std::string message;
    };
    const Case cases[] = {
        {[](DepositRequest& r) {
             r.monto = 0;
             r.banco.clear();
         },
         kAmountMissing},
        {[](DepositRequest& r) {
             // An empty optional stands for a selection that was never summed, which is not the
             // same as a sum of 0.
             r.summed.reset();
             r.banco.clear();
         },
         kNotSummed},
        {[](DepositRequest& r) {
             r.banco.clear();
             r.numero = 0;
         },
         "Ingrese banco "},
        {[](DepositRequest& r) {
             r.numero = 0;
             r.fecha->year = 2023;
         },
         kDepositNumberMissing},
        {[](DepositRequest& r) { r.fecha->year = 2023; }, kNotProcessYear},
    };
    for (const Case& c : cases) {
        DepositRequest r = request(70000);
        c.spoil(r);
        EXPECT_EQ(userErrorOf([&] { checkDeposit(bd(), r); }), c.message);
    }
}

// The documents are settled in full at 70000 whatever was deposited. 70500 leaves 500 over, which
// is credited to the difference account; 69000 falls 1000 short, which is debited. Either way the
// voucher balances.
TEST_F(DepositTest, TheDifferenceGoesToItsAccountEitherWay) {
    struct Case {
        double monto;
        StoredLine difference;
    };
    const Case cases[] = {
        {70500, {3, kDifferenceAccount, "Diferencia depósito ", 0, 500}},
        {69000, {3, kDifferenceAccount, "Diferencia depósito ", 1000, 0}},
    };
    for (const Case& c : cases) {
        PaymentBook fresh;
        // The test book does not have this account, as the next test relies on, so it is added
        // before a deposit with a difference.
        fresh.addAccount(kDifferenceAccount, "DIFERENCIAS");
        // This list comes from the fresh book, without the document added by the fixture's
        // constructor, so invoice 500 is at index 0 here.
        auto list = customerDocuments(fresh.bd(), kCustomersAccount);
        list[0].ticked = true;
        sumSelection(list);
        (void)depositDocuments(fresh.bd(), fresh.accountant, list, request(c.monto));
        EXPECT_EQ(
            fresh.book.storedLines("I", 3),
            (std::vector<StoredLine>{{1, kBankAccount, "Deposito Ventas", c.monto, 0},
                                     {2, kCustomersAccount, "FA500 FERRETERIA EL PERNO", 0, 70000},
                                     c.difference}));
        EXPECT_TRUE(bookInvariantsHold(fresh.book));
        EXPECT_EQ(fresh.salesMark(), "S");
    }
}

TEST_F(DepositTest, AMissingDifferenceAccountWritesNothing) {
    documents[1].ticked = true;
    sumSelection(documents);
    EXPECT_EQ(
        userErrorOf([&] { (void)depositDocuments(bd(), accountant, documents, request(70500)); }),
        "Cuenta Diferencia depósito : 1.1  NO DEFINIDA ");
    // The 4 are the test book's 3 vouchers and the one from the constructor.
    EXPECT_EQ(headers(), 4);
    EXPECT_EQ(salesMark(), "");
    // The exact amount needs no difference account.
    const auto posted = depositDocuments(bd(), accountant, documents, request(70000));
    EXPECT_EQ(glosaOf("I", posted.folio), "Depósito  55  BANCO");
    EXPECT_TRUE(bookInvariantsHold(book));
    // The invoice has left the list, and the 12000 document that was not ticked is still open.
    EXPECT_EQ(customerDocuments(bd(), kCustomersAccount).size(), 1u);
}

// Each row is a means, an account, a number and an amount. The first call pays 20000 + 10000 of
// the 70000 open and leaves 40000, so the invoice stays unmarked; the second pays those 40000, and
// the mark appears once the balance reaches 0.
TEST_F(SettlementTest, AnInvoicePaidInPartsIsMarkedOnceItIsCovered) {
    EXPECT_EQ(invoicePaymentTypes({}),
              (std::vector<std::string>{"EFECTIVO", "CHEQUE", "DEPOSITO", "TRANSFERENCIA"}));
    InvoicePaymentRequest first;
    first.factura = kInvoice;
    first.rows[0] = {"EFECTIVO", kCash, 0, 20000};
    first.rows[1] = {"DEPOSITO", kBankAccount, 31, 10000};
    first.fecha = TestBook::day(20);
    first.folio = 3;
    const auto partial = payInvoice(bd(), accountant, accounts, first);
    EXPECT_EQ(partial.saldo, 40000);
    EXPECT_EQ(salesMark(), "");
    EXPECT_EQ(analysisOf("I", 3, 2), "BANCO BANCO DEPOSITOS 31");
    EXPECT_EQ(analysisOf("I", 3, 3), "CLIENTES 76.543.210-3 FACTURA 500");
    EXPECT_EQ(findSalesInvoice(bd(), kInvoice)->saldo(), 40000);

    InvoicePaymentRequest rest = first;
    // rest is a copy of first, so its rows are emptied; otherwise the deposit of 10000 would be
    // paid a second time.
    rest.rows = {};
    rest.rows[0] = {"EFECTIVO", kCash, 0, 40000};
    rest.folio = 4;
    EXPECT_EQ(payInvoice(bd(), accountant, accounts, rest).saldo, 0);
    EXPECT_EQ(salesMark(), "S");
    EXPECT_TRUE(bookInvariantsHold(book));
    EXPECT_EQ(userErrorOf([&] {
                  // A free number makes sure that the refusal comes from the paid invoice and not
                  // from a voucher number already in use.
                  rest.folio = 5;
                  (void)payInvoice(bd(), accountant, accounts, rest);
              }),
              kInvoicePaid);
}

} // namespace
