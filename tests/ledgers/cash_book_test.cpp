// The cash book file on the test book, byte for byte: CR LF, 18 fields, quoting, the formula
// prefix, accents in windows-1252, payment lines replaced by the analysis lines of their own
// voucher (only when some were found), the payment line kept on request, and a failed write
// that leaves the old file whole.
#include "common/config/file_access_error.h"
#include "ledgers/cash_book.h"
#include "tests/ledgers/ledger_test_support.h"
#include "tests/support/book_invariants.h"
#include "tests/support/temp_folder.h"

#include <csignal>
#include <sys/resource.h>

using namespace tesela;
using namespace tesela::ledgers;
using namespace tesela::ledgers::testing;
using namespace tesela::test_support;

namespace {

// The account whose cash book the tests write. The vouchers below all have one line on it.
constexpr const char* kBank = "1.01.002";

LineSpec paidWith(LineSpec line, std::string auxiliary, std::string type, double number) {
    line.analysis = AnalysisSpec{std::move(auxiliary), std::move(type), number};
    return line;
}

// Gives the bank line an analysis of its own, a cheque. Such an analysis must not count as a paid
// document: the line of E 2 has cheque 3 and still appears in the file as a plain bank line.
LineSpec bankLine(LineSpec line, double cheque) {
    return paidWith(std::move(line), kBankCode, "CHEQUE", cheque);
}

//   I 1 05/03  BANCO 1.000 / VENTAS 1.000                    gloss with ";", quotes and accent
//   E 1 10/03  PROVEEDORES 300 (FACTURA 77) / BANCO 300       a supplier payment
//   E 2 12/03  GASTOS 50 / BANCO 50                           "pago proveedor" without documents
//   T 1 20/03  BANCO 10 / CAJA 10                             a formula-like gloss
//   I 5 25/03  BANCO 500 / CLIENTES 500 (FACTURA 10)          a customer payment ...
//   E 5 25/03  PROVEEDORES 200 (FACTURA 78) / BANCO 200       ... and a supplier one, same number
void postBankMonth(TestBook& book) {
    LineSpec expense = debit("3.01.001", 50);
    expense.costCentre = kCostCentre;
    expense.expenseItem = kExpenseItem;
    const VoucherSpec vouchers[] = {
        {"I",
         1,
         5,
         "Depósito; caja \"chica\"",
         {bankLine(debit(kBank, 1000), 1), credit("4.01.001", 1000)}},
        {"E",
         1,
         10,
         "Pago a Proveedor",
         {paidWith(debit("2.01.001", 300), kSupplier, "FACTURA", 77),
          bankLine(credit(kBank, 300), 2)}},
        {"E", 2, 12, "pago proveedor sin documentos", {expense, bankLine(credit(kBank, 50), 3)}},
        {"T", 1, 20, "=HYPERLINK(\"x\")", {bankLine(debit(kBank, 10), 4), credit("1.01.001", 10)}},
        {"I",
         5,
         25,
         "PAGO CLIENTE",
         {bankLine(debit(kBank, 500), 5),
          paidWith(credit("1.01.003", 500), kCustomer, "FACTURA", 10)}},
        {"E",
         5,
         25,
         "Pago proveedor",
         {paidWith(debit("2.01.001", 200), kSupplier, "FACTURA", 78),
          bankLine(credit(kBank, 200), 6)}},
    };
    // The expected file contains the folios, so each voucher must get the one it asks for.
    // ASSERT_EQ leaves this function only; a caller still goes on after a failure.
    for (const VoucherSpec& voucher : vouchers)
        ASSERT_EQ(book.postVoucher(voucher).folio, voucher.folio) << voucher.tipo;
}

class CashBookTest : public BookTest {
protected:
    // The supplier and customer accounts, in that order. Analysis lines on them are what may take
    // the place of a bank line.
    CashBookAccounts accounts{"2.01.001", "1.01.003", ""};

    void SetUp() override {
        // The vouchers must be in place first, because the update below changes an analysis line
        // that posting has created.
        postBankMonth(book);
        // The paid invoice's own text, with a separator the file must quote.
        yearConnection(book).execute("UPDATE Analisis SET Descripcion = ? WHERE Referencia = 77",
                                     {db::Value{std::string("Factura 77; abono")}});
    }

    std::string fileOf(const std::string& account, bool includePaymentLine) {
        // The file is built in three steps: the account's lines in March, then the records with
        // payment lines replaced by their documents, then the encoded bytes. Nothing is written to
        // disk here.
        const auto rows = readCashBookRows(book.session(), TestBook::kYear, account,
                                           TestBook::day(1), TestBook::day(31));
        return cashBookFileBytes(
            cashBookRecords(book.session(), rows, accounts, includePaymentLine));
    }
};

TEST_F(CashBookTest, TheBankMonthByteForByte) {
    ASSERT_TRUE(bookInvariantsHold(book));
    // A replaced line shows the document's account and auxiliary but the bank's side of the
    // amount: E 1 debits the supplier 300 and is written as 0;300. On the 25th E comes before I,
    // although I 5 was posted first. Both have folio 5, so documents must be matched by voucher
    // type too, or each would take the other's.
    const std::string expected =
        "05/03/2024;1;I;INGRESO;1.01.002;BANCO;\"Dep\xF3sito; caja "
        "\"\"chica\"\"\";;;;;;;;;;1000;0\r\n"
        "10/03/2024;1;E;EGRESO;2.01.001;Proveedores por pagar;\"Factura 77; abono\";96.512.340-K;"
        "\"Factura 77; abono\";FACTURA;77;10/03/2024;10/03/2024;;;;0;300\r\n"
        "12/03/2024;2;E;EGRESO;1.01.002;BANCO;pago proveedor sin documentos;;;;;;;;;;0;50\r\n"
        "20/03/2024;1;T;TRASPASO;1.01.002;BANCO;\"'=HYPERLINK(\"\"x\"\")\";;;;;;;;;;10;0\r\n"
        "25/03/2024;5;E;EGRESO;2.01.001;Proveedores por pagar;;96.512.340-K;"
        ";FACTURA;78;25/03/2024;25/03/2024;;;;0;200\r\n"
        "25/03/2024;5;I;INGRESO;1.01.003;Clientes por cobrar;;76.543.210-3;"
        ";FACTURA;10;25/03/2024;25/03/2024;;;;500;0\r\n";
    EXPECT_EQ(fileOf(kBank, false), expected);
}

TEST_F(CashBookTest, IncludingThePaymentLineKeepsItAfterItsDocuments) {
    const std::string file = fileOf(kBank, true);
    const std::string documents = "10/03/2024;1;E;EGRESO;2.01.001;Proveedores por pagar;";
    const std::string line =
        "10/03/2024;1;E;EGRESO;1.01.002;BANCO;Pago a Proveedor;;;;;;;;;;0;300\r\n";
    const auto at = file.find(documents);
    ASSERT_NE(at, std::string::npos);
    // E 1 has a single document record, so its payment line must begin right after that record's
    // end; the 2 skips CR LF.
    EXPECT_EQ(file.find(line), file.find("\r\n", at) + 2);
}

TEST_F(CashBookTest, AnAccountWithoutLinesGivesAnEmptyFile) {
    EXPECT_EQ(fileOf("1.02.001", false), "");
    TempFolder folder;
    const auto path = folder / "librocaja.csv";
    // Without records there is no heading line either, and the write still has to create the file,
    // with zero bytes.
    writeCashBookFile(path, {});
    EXPECT_EQ(readFile(path), "");
}

TEST(CashBookFields, TextsAndNumbers) {
    const struct {
        std::string text;
        std::string field;
    } texts[] = {
        {"CAJA", "CAJA"},
        {"a;b", "\"a;b\""},
        {"dice \"sí\"", "\"dice \"\"sí\"\"\""},
        {"línea\r\notra", "\"línea\r\notra\""},
        {"=1+1", "'=1+1"},
        {"+56", "'+56"},
        {"-3", "'-3"},
        {"@SUM", "'@SUM"},
        {"", ""},
    };
    // Quotes are put around a text that holds a separator, a quote or a line break, and inner
    // quotes are doubled. A leading =, +, - or @ gets an apostrophe, which alone doesn't call for
    // quotes.
    for (const auto& c : texts)
        EXPECT_EQ(cashBookTextField(c.text), c.field) << c.text;
    const struct {
        double value;
        std::string field;
    } numbers[] = {{0, "0"},
                   {-0.2, "0"},
                   {1234567, "1234567"},
                   {-45000, "-45000"},
                   {12345678901.0, "12345678901"}};
    // Amounts are written whole, without thousands separators. A small negative such as -0.2 must
    // give 0 and not -0, and 12345678901 shows that values beyond 32 bits are kept.
    for (const auto& c : numbers)
        EXPECT_EQ(cashBookNumberField(c.value), c.field) << c.value;
    EXPECT_EQ(voucherTypeWord("X"), "");
    // The literal is split after \xF1 because the following "a" would be read as another hex
    // digit. The last record ends in CR LF like the first.
    EXPECT_EQ(cashBookFileBytes({"ñandú €", "z"}), "\xF1"
                                                   "and\xFA"
                                                   " \x80\r\nz\r\n");
    // A character that windows-1252 lacks becomes one question mark, counted by character and not
    // by UTF-8 byte.
    EXPECT_EQ(cashBookFileBytes({"日本"}), "??\r\n");
}

// Writes fail past the limit: root writes into read-only folders, but not past it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process. Once it is ignored, a write past the limit fails
        // with an error that the code under test can report, so this comes before the limit is
        // lowered.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Lowers the soft limit alone; with the hard limit unchanged, the destructor can raise it
        // again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST(CashBookFile, AFailedWriteKeepsTheOldFile) {
    TempFolder folder;
    const auto path = folder / "librocaja.csv";
    writeCashBookFile(path, {"01/03/2024;1;I;INGRESO"});
    const std::string old = readFile(path);
    // 200 records of 100 characters, with CR LF, make 20,400 bytes, well past the limit of 4096
    // set below.
    const std::vector<std::string> big(200, std::string(100, 'x'));
    {
        // The limit holds for the whole process, so the block ends it before the files are looked
        // at.
        FileSizeLimit limit(4096);
        EXPECT_THROW(writeCashBookFile(path, big), common::FileAccessError);
    }
    EXPECT_EQ(readFile(path), old);
    // The failed write must also leave no partial or temporary file beside the old one.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"librocaja.csv"});
}

} // namespace
