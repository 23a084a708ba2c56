// "Paga" on the test book: the transfer voucher that settles an account's open documents, its
// lines and analysis lines, the closing line on the cash account, the number under the
// company's numbering, and every refusal leaving the book as it was.
#include "common/access/current_user.h"
#include "ledgers/mass_payment.h"
#include "ledgers/stored_values.h"
#include "store/parameters/company_parameters.h"
#include "tests/ledgers/ledger_test_support.h"
#include "tests/support/book_invariants.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_window_hooks.h"

using namespace tesela;
using namespace tesela::ledgers;
using namespace tesela::ledgers::testing;

namespace {

// An open supplier document stands on the credit side and an open customer invoice on the debit
// side, so paying them posts the opposite side. Cash lines are recorded without analysis.
constexpr const char* kSuppliers = "2.01.001";
constexpr const char* kCustomers = "1.01.003";
constexpr const char* kCash = "1.01.001";

// One amount is set and the other is 0. The side is chosen by debe > 0, so a document with both
// amounts would lose its haber.
struct Document {
    std::string account;
    std::string auxiliary;
    std::string type;
    double number;
    double debe;
    double haber;
};

// Fields follow the column order of the SELECT in transferAnalysis, which fills them by position.
// Equality is exact on the doubles, which holds here because the amounts are whole numbers.
struct AnalysisRow {
    double linea;
    std::string auxiliar;
    std::string tipoReferencia;
    double referencia;
    double debe;
    double haber;
    bool operator==(const AnalysisRow&) const = default;
};

// Lets GoogleTest print a mismatching row as text, for example "1 <auxiliary> FACTURA 1 100/0".
std::ostream& operator<<(std::ostream& out, const AnalysisRow& r) {
    return out << r.linea << " " << r.auxiliar << " " << r.tipoReferencia << " " << r.referencia
               << " " << r.debe << "/" << r.haber;
}

// The analysis rows of the year's transfer vouchers, in line order.
std::vector<AnalysisRow> transferAnalysis(TestBook& book) {
    // There is no filter on Folio, so the result describes one voucher only while the book holds a
    // single transfer. With two, their rows would interleave by Linea.
    db::Statement st = yearConnection(book).prepare(
        "SELECT Linea, Auxiliar, TipoReferencia, Referencia, Debe, Haber FROM Analisis"
        " WHERE Tipo = 'T' ORDER BY Linea");
    std::vector<AnalysisRow> rows;
    while (st.step())
        rows.push_back({db::numberOf(st.column(0)), textOf(st.column(1)), textOf(st.column(2)),
                        db::numberOf(st.column(3)), db::numberOf(st.column(4)),
                        db::numberOf(st.column(5))});
    return rows;
}

class MassPaymentTest : public BookTest {
protected:
    // The base class is built first, so book already exists when this initialiser asks for its
    // transaction folder.
    common::CurrentUser supervisor{"SUPERVISOR", "SUPERVISOR", "1111", book.transactionFolder()};
    // Last E number used by record, which increments it before posting, so the first document is E
    // 1. Payments are of type T and do not compete for these numbers.
    int folio = 0;

    // Each document in a voucher of its own, its counterpart on the cash account.
    void record(const Document& d) {
        // A supplier invoice {0, 100} gives a credit of 100 on the supplier account and a debit of
        // 100 on cash. A credit note {30, 0} swaps both sides, so the voucher balances either way.
        LineSpec line = d.debe > 0 ? debit(d.account, d.debe) : credit(d.account, d.haber);
        line.analysis = AnalysisSpec{d.auxiliary, d.type, d.number};
        LineSpec cash = d.debe > 0 ? credit(kCash, d.debe) : debit(kCash, d.haber);
        (void)book.postVoucher({"E", ++folio, 3, "Documento", {line, cash}});
    }

    // Skips the proposal and passes the number straight to payDocuments, so a test can ask for a
    // taken, zero or non-consecutive one. The range is the whole of March.
    MassPaymentResult pay(const std::string& account, std::int64_t number = 1,
                          const std::string& cash = kCash) {
        return payDocuments(bd, supervisor,
                            {account, {TestBook::day(1), TestBook::day(31)}, cash, number});
    }

    // Counts headers of every voucher type, so comparing it before and after a refused call shows
    // whether any voucher was added.
    std::int64_t headers() { return book.rowCount(store::databases::kContabAnual, "comc2024"); }
    std::int64_t analysisRows() {
        return book.rowCount(store::databases::kContabilidad, "Analisis");
    }
};

// Documents are what gets recorded first; lines and analysis are what the payment must store. The
// closing cash line has no analysis row in these cases, so analysis is one row shorter than lines.
struct PaymentCase {
    const char* name;
    std::string account;
    std::vector<Document> documents;
    std::vector<StoredLine> lines;
    std::vector<AnalysisRow> analysis;
};

// The document number is appended to these prefixes: kSupplierPay + "2" gives "PMASIVO
// DISTRIBUIDORA SUR F/2". The name in the middle is looked up from the auxiliary, as the test with
// a deleted one shows.
const std::string kSupplierPay = "PMASIVO DISTRIBUIDORA SUR F/";
const std::string kCustomerPay = "PMASIVO FERRETERIA EL PERNO F/";
// The closing line and the voucher header share this text. Its date is TestBook's today, the date
// the payment is posted with, and not that of a document.
const std::string kPurchasesGloss = "Pago de documentos de Compras Masiva 15/03/2024";
const std::string kSalesGloss = "Pago de documentos de Ventas Masiva 15/03/2024";

// Here the closing line does carry analysis: a CHEQUES row whose reference is the voucher's own
// number, 9, and whose credit is the amount paid, 100.
TEST_F(MassPaymentTest, PaidFromTheBankTheClosingLineGetsItsChequeMovement) {
    record({kSuppliers, kSupplier, "FACTURA", 1, 0, 100});
    const MassPaymentResult result = pay(kSuppliers, 9, "1.01.002");
    EXPECT_EQ(result.folio, 9);
    // Joining the columns into one text checks them with a single valueOf call. The casts make the
    // numbers print whole, as 9 and 100.
    EXPECT_EQ(book.valueOf(store::databases::kContabilidad,
                           "SELECT TipoReferencia || ' ' || CAST(Referencia AS INTEGER) || ' ' || "
                           "CAST(Haber AS INTEGER) FROM Analisis WHERE Tipo = 'T' AND Folio = 9 "
                           "AND Cuenta = '1.01.002'"),
              db::Value{"CHEQUES 9 100"});
    EXPECT_TRUE(bookInvariantsHold(book));
}

TEST_F(MassPaymentTest, PaysEveryOpenDocumentAndClosesOnTheCashAccount) {
    const std::vector<PaymentCase> cases = {
        {"two supplier invoices",
         kSuppliers,
         {{kSuppliers, kSupplier, "FACTURA", 1, 0, 100},
          {kSuppliers, kSupplier, "FACTURA", 2, 0, 50}},
         {{1, kSuppliers, kSupplierPay + "1", 100, 0},
          {2, kSuppliers, kSupplierPay + "2", 50, 0},
          {3, kCash, kPurchasesGloss, 0, 150}},
         {{1, kSupplier, "FACTURA", 1, 100, 0}, {2, kSupplier, "FACTURA", 2, 50, 0}}},
        {"with a credit note",
         kSuppliers,
         {{kSuppliers, kSupplier, "FACTURA", 1, 0, 100},
          {kSuppliers, kSupplier, "FACTURA", 2, 0, 50},
          {kSuppliers, kSupplier, "NC", 3, 30, 0}},
         {{1, kSuppliers, kSupplierPay + "1", 100, 0},
          {2, kSuppliers, kSupplierPay + "2", 50, 0},
          {3, kSuppliers, kSupplierPay + "3", 0, 30},
          {4, kCash, kPurchasesGloss, 0, 120}},
         {{1, kSupplier, "FACTURA", 1, 100, 0},
          {2, kSupplier, "FACTURA", 2, 50, 0},
          {3, kSupplier, "NC", 3, 0, 30}}},
        {"a customer invoice",
         kCustomers,
         {{kCustomers, kCustomer, "FACTURA", 10, 1190, 0}},
         {{1, kCustomers, kCustomerPay + "10", 0, 1190}, {2, kCash, kSalesGloss, 1190, 0}},
         {{1, kCustomer, "FACTURA", 10, 0, 1190}}},
        {"notes outweigh the invoices: the cash line changes side",
         kCustomers,
         {{kCustomers, kCustomer, "NC", 4, 0, 300}, {kCustomers, kCustomer, "FACTURA", 11, 100, 0}},
         {{1, kCustomers, kCustomerPay + "11", 0, 100},
          {2, kCustomers, kCustomerPay + "4", 300, 0},
          {3, kCash, kSalesGloss, 0, 200}},
         {{1, kCustomer, "FACTURA", 11, 0, 100}, {2, kCustomer, "NC", 4, 300, 0}}},
    };
    for (const PaymentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new book per case keeps the expected number at 1 and leaves just one transfer for
        // transferAnalysis to read. The fixture's record and pay work on its own book, so their
        // steps are repeated here.
        TestBook fresh;
        common::CurrentUser user{"SUPERVISOR", "SUPERVISOR", "1111", fresh.transactionFolder()};
        int n = 0;
        for (const Document& d : c.documents) {
            LineSpec line = d.debe > 0 ? debit(d.account, d.debe) : credit(d.account, d.haber);
            line.analysis = AnalysisSpec{d.auxiliary, d.type, d.number};
            LineSpec cash = d.debe > 0 ? credit(kCash, d.debe) : debit(kCash, d.haber);
            (void)fresh.postVoucher({"E", ++n, 3, "Documento", {line, cash}});
        }
        const AnalysisRange range{TestBook::day(1), TestBook::day(31)};
        const MassPaymentProposal proposal = proposeMassPayment(fresh.bd(), user, c.account, range);
        // The E vouchers just posted do not count towards it: with no T voucher in the book the
        // first number proposed is 1.
        EXPECT_EQ(proposal.folio, 1);
        EXPECT_EQ(proposal.fecha, TestBook::today());
        const MassPaymentResult result =
            payDocuments(fresh.bd(), user, {c.account, range, kCash, proposal.folio});
        EXPECT_EQ(result.tipo, "T");
        EXPECT_EQ(result.folio, 1);
        EXPECT_EQ(fresh.storedLines("T", 1), c.lines);
        EXPECT_EQ(transferAnalysis(fresh), c.analysis);
        // The header takes the gloss of the closing line, which is the last one, not that of a
        // document line.
        EXPECT_EQ(textOf(fresh.valueOf(store::databases::kContabAnual,
                                       "SELECT Glosa FROM comc2024 WHERE Tipo = 'T'")),
                  c.lines.back().descripcion);
        EXPECT_TRUE(bookInvariantsHold(fresh));
        // Everything is settled now.
        EXPECT_TRUE(
            shownDocuments(readDocumentBalances(fresh.session(), c.account, range), false).empty());
        // A second proposal over the same range finds only zero balances and must refuse, so the
        // same documents cannot be paid twice.
        EXPECT_EQ(userErrorOf([&] { proposeMassPayment(fresh.bd(), user, c.account, range); }),
                  kNothingToPay);
        // The payment must leave no lines behind in the working voucher, which voucher entry also
        // uses.
        EXPECT_TRUE(fresh.bd().TRContables().isEmpty());
    }
}

// Invoice 1 has a credit and a debit of 100 and nets to 0, so it gets no line. Line numbers start
// at 1 with invoice 2, and the closing line is 50.
TEST_F(MassPaymentTest, ASettledDocumentIsNeverPaid) {
    record({kSuppliers, kSupplier, "FACTURA", 1, 0, 100});
    record({kSuppliers, kSupplier, "FACTURA", 1, 100, 0}); // paid already
    record({kSuppliers, kSupplier, "FACTURA", 2, 0, 50});
    (void)pay(kSuppliers);
    EXPECT_EQ(book.storedLines("T", 1),
              (std::vector<StoredLine>{{1, kSuppliers, kSupplierPay + "2", 50, 0},
                                       {2, kCash, kPurchasesGloss, 0, 50}}));
    EXPECT_TRUE(bookInvariantsHold(book));
}

// A voucher window that is shown, as voucher entry is while the user types a voucher.
class ShownVoucherWindow : public vouchers::VoucherWindowHooks {
public:
    // This is the answer that matters to the test: a shown window with a voucher in progress makes
    // the payment refuse. The other overrides do nothing or answer false.
    bool isShown() const override { return true; }
    void gridToFirstColumn() override {}
    void focusAmountColumn() override {}
    void refreshDisplay() override {}
    bool asksForAnalysis() const override { return false; }
    bool analysisIncomplete() override { return false; }
    void openAnalysisEntry() override {}
};

TEST_F(MassPaymentTest, RefusalsWriteNothing) {
    record({kSuppliers, kSupplier, "FACTURA", 1, 0, 100});
    (void)book.postVoucher({"T", 7, 2, "Traspaso", {debit(kCash, 10), credit("4.01.001", 10)}});
    // Has the same rights text as the supervisor, so the refusal has to come from the DIGITADOR
    // level. The next user differs the other way: another level, refused for its rights text.
    const common::CurrentUser digitador{"ANA", "DIGITADOR", "1111", book.transactionFolder()};
    const common::CurrentUser noInsert{"LUIS", "CONTADOR", "1101", book.transactionFolder()};
    const AnalysisRange range{TestBook::day(1), TestBook::day(31)};
    const AnalysisRange april{*db::Date::make(2024, 4, 1), *db::Date::make(2024, 4, 30)};
    const std::string noRight = common::missingRightMessage(common::Right::Insert);
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string message;
    };
    // Each case breaks one condition and keeps the rest valid. Number 7 is taken by the transfer
    // posted above and 8 is free, so the cases using 8 cannot be refused for their number.
    const std::vector<Case> cases = {
        {"number taken", [&] { pay(kSuppliers, 7); }, kVoucherExists},
        {"no number", [&] { pay(kSuppliers, 0); }, " Datos Comprobante Incompleto "},
        {"no documents in the range",
         [&] {
             payDocuments(bd, supervisor, {kSuppliers, april, kCash, 8});
         },
         kNothingToPay},
        {"no documents on the account", [&] { pay(kCustomers, 8); }, kNothingToPay},
        {"digitador",
         [&] {
             payDocuments(bd, digitador, {kSuppliers, range, kCash, 8});
         },
         noRight},
        {"digitador before the dialog",
         [&] { proposeMassPayment(bd, digitador, kSuppliers, range); }, noRight},
        {"no insert right",
         [&] {
             payDocuments(bd, noInsert, {kSuppliers, range, kCash, 8});
         },
         noRight},
        {"not a supplier or customer account", [&] { pay(kCash, 8); }, kPaymentAccountsOnly},
        {"no cash account", [&] { pay(kSuppliers, 8, ""); }, kNoCashAccount},
        {"cash account with analysis", [&] { pay(kSuppliers, 8, kCustomers); },
         std::string("La Cuenta Caja ") + kCustomers +
             " lleva análisis: elija una cuenta de caja o de banco"},
        {"cash account not imputable", [&] { pay(kSuppliers, 8, "1.01"); },
         "Cuenta 1.01 no es imputable"},
    };
    // Taken once, before the loop, so a row written by one case also shows up in those after it.
    const std::int64_t headersBefore = headers();
    const std::int64_t analysisBefore = analysisRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(userErrorOf(c.call), c.message);
        EXPECT_EQ(headers(), headersBefore);
        EXPECT_EQ(analysisRows(), analysisBefore);
        EXPECT_TRUE(bd.TRContables().isEmpty());
    }
}

TEST_F(MassPaymentTest, RefusedWhileVoucherEntryHoldsAVoucher) {
    record({kSuppliers, kSupplier, "FACTURA", 1, 0, 100});
    ShownVoucherWindow window;
    // The book keeps a pointer to a local object and outlives it, so the pointer has to be cleared
    // before the test returns. The checks in between are EXPECTs, which let the test run on to
    // that line.
    vouchers::voucherBook(bd).setVoucherWindow(&window);
    writeWorkingVoucher(bd, {"I", 5, 10, "En edición", {debit(kCash, 40), credit("4.01.001", 40)}});
    const std::int64_t before = headers();
    EXPECT_EQ(userErrorOf([&] { pay(kSuppliers, 3); }), kVoucherEntryBusy);
    EXPECT_EQ(headers(), before);
    // The voucher being typed is still there.
    EXPECT_FALSE(bd.TRContables().isEmpty());
    // Number 5 shows that it is the same voucher and not one put there by the refused payment.
    EXPECT_EQ(vouchers::voucherBook(bd).currentVoucher().folio, 5);
    vouchers::voucherBook(bd).setVoucherWindow(nullptr);
}

TEST_F(MassPaymentTest, NumberFollowsTheCompanyNumbering) {
    record({kSuppliers, kSupplier, "FACTURA", 1, 0, 100});
    (void)book.postVoucher({"T", 4, 2, "Traspaso", {debit(kCash, 10), credit("4.01.001", 10)}});
    (void)book.postVoucher(
        {"T", 9, 2, "Traspaso febrero", {debit(kCash, 10), credit("4.01.001", 10)}, 2});
    const AnalysisRange range{TestBook::day(1), TestBook::day(31)};
    // The highest T number in the book is February's 9, so the proposal is 10 even though the
    // payment falls in March.
    EXPECT_EQ(proposeMassPayment(bd, supervisor, kSuppliers, range).folio, 10);

    // Monthly numbering: February's T 9 does not count in March, and 9 is free there.
    store::DataModuleSettings settings = bd.settings();
    settings.voucherNumbering = store::VoucherNumbering::MonthlyPerType;
    bd.setSettings(settings);
    // March on its own has T 4, which gives 5. The payment below still asks for 9, so a number may
    // skip ahead as long as it is free in its month.
    EXPECT_EQ(proposeMassPayment(bd, supervisor, kSuppliers, range).folio, 5);
    const MassPaymentResult result = pay(kSuppliers, 9);
    EXPECT_EQ(result.folio, 9);
    EXPECT_EQ(result.fecha, TestBook::today());
    // Number 4 is taken in March, yet the answer is that nothing is left to pay: that check comes
    // before the one on the number.
    EXPECT_EQ(userErrorOf([&] { pay(kSuppliers, 4); }), kNothingToPay);
    EXPECT_TRUE(bookInvariantsHold(book));
}

// Without the auxiliary's record the name is blank, which leaves two spaces in "PMASIVO  F/1". The
// analysis row still carries its code, so the document is settled all the same.
TEST_F(MassPaymentTest, ADocumentOfADeletedAuxiliaryIsPaidToo) {
    record({kSuppliers, kSupplier, "FACTURA", 1, 0, 100});
    yearConnection(book).execute("DELETE FROM TabAuxiliares WHERE Rut = ?",
                                 {db::Value{std::string(kSupplier)}});
    (void)pay(kSuppliers);
    EXPECT_EQ(book.storedLines("T", 1),
              (std::vector<StoredLine>{{1, kSuppliers, "PMASIVO  F/1", 100, 0},
                                       {2, kCash, kPurchasesGloss, 0, 100}}));
    EXPECT_EQ(transferAnalysis(book),
              (std::vector<AnalysisRow>{{1, kSupplier, "FACTURA", 1, 100, 0}}));
    EXPECT_TRUE(bookInvariantsHold(book));
}

} // namespace
