// The due-date listings on analysis rows of the test book: groups per cheque or document, the
// rows each listing keeps, the order, and the printed days and totals (golden/).
#include "payments/due_date_listing.h"
#include "payments/due_date_print.h"
#include "platform/db/connection.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/support/book_fixture.h"
#include "tests/support/golden.h"

using namespace tesela;
using namespace tesela::payments;
using namespace tesela::store::testing;

namespace {

struct AnalysisRow {
    const char* cuenta;
    const char* tipoAuxiliar;
    const char* auxiliar;
    const char* tipoReferencia;
    double referencia;
    int issueDay; // of March 2024
    int dueDay;
    double debe;
    double haber;
    double folio = 1;
    const char* descripcion = "";
};

constexpr const char* kBank = "1.01.002";
constexpr const char* kCustomers = "1.01.003";
constexpr const char* kSuppliers = "2.01.001";
constexpr const char* kUnknownCustomer = "11.111.111-1";

class DueDateListingTest : public common::testing::PrintingFixture {
protected:
    DueDateListingTest() {
        const AnalysisRow rows[] = {
            // Cheques issued on the bank: 100 in two lines, 101 cancelled by its reversal.
            {kBank, "BANCO", "BCH", "CHEQUES", 100, 1, 20, 0, 300, 1, "Pago Ferreteria"},
            {kBank, "BANCO", "BCH", "CHEQUES", 100, 2, 22, 0, 200, 2, "Pago Ferreteria"},
            {kBank, "BANCO", "BCH", "CHEQUES", 101, 3, 10, 0, 500, 3, "Pago luz"},
            {kBank, "BANCO", "BCH", "CHEQUES", 101, 3, 10, 500, 0, 4, "Reversa pago luz"},
            {kBank, "BANCO", "BCH", "DEPOSITOS", 7, 4, 15, 800, 0, 5, "Deposito cliente"},
            {kBank, "BANCO", "BCH", "CHEQUES", 102, 4, 30, 0, 50, 6, "Fuera del rango"},
            // Customer documents: 120 partly paid, 121 paid, 122 of an auxiliary not registered.
            {kCustomers, "CLIENTES", kCustomer, "FACTURA", 120, 1, 15, 1000, 0, 7},
            {kCustomers, "CLIENTES", kCustomer, "FACTURA", 120, 8, 18, 0, 400, 8},
            {kCustomers, "CLIENTES", kCustomer, "FACTURA", 121, 2, 15, 700, 0, 9},
            {kCustomers, "CLIENTES", kCustomer, "FACTURA", 121, 9, 16, 0, 700, 10},
            {kCustomers, "CLIENTES", kUnknownCustomer, "FACTURA", 122, 3, 15, 250, 0, 11},
            {kCustomers, "CLIENTES", kCustomer, "FACTURA", 123, 3, 20, 90, 0, 12},
            // A supplier's invoice, owed on the credit side.
            {kSuppliers, "PROVEEDORES", kSupplier, "FACTURA", 900, 5, 25, 100, 1100, 13},
        };
        db::Table& analysis = book.bd().Analisis();
        int linea = 0;
        for (const AnalysisRow& row : rows)
            analysis.connection().execute(
                "INSERT INTO " + analysis.tableName() +
                    " (Fecha, Folio, Tipo, Linea, Cuenta, Descripcion, TipoAuxiliar, Auxiliar,"
                    " TipoReferencia, Referencia, FechaReferencia, FechaVencimiento, Debe, Haber)"
                    " VALUES (?, ?, 'E', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {db::Value{TestBook::day(row.issueDay).toIso()}, db::Value{row.folio},
                 db::Value{static_cast<double>(++linea)}, db::Value{std::string(row.cuenta)},
                 db::Value{std::string(row.descripcion)}, db::Value{std::string(row.tipoAuxiliar)},
                 db::Value{std::string(row.auxiliar)}, db::Value{std::string(row.tipoReferencia)},
                 db::Value{row.referencia}, db::Value{TestBook::day(row.issueDay).toIso()},
                 db::Value{TestBook::day(row.dueDay).toIso()}, db::Value{row.debe},
                 db::Value{row.haber}});
    }

    std::vector<DueDateRow> rowsOf(DueDateListing listing, const char* cuenta) {
        return readDueDateRows(book.bd(), listing, cuenta, TestBook::day(1), TestBook::day(29));
    }

    TestBook book;
};

std::vector<double> numbersOf(const std::vector<DueDateRow>& rows) {
    std::vector<double> numbers;
    for (const DueDateRow& row : rows)
        numbers.push_back(row.referencia);
    return numbers;
}

TEST_F(DueDateListingTest, EachListingOffersItsAccounts) {
    const std::pair<DueDateListing, std::vector<std::string>> cases[] = {
        {DueDateListing::ChequesToPay, {}}, // the book has no bank account on the liability side
        {DueDateListing::ChequesOnHand, {kBank}},
        {DueDateListing::DocumentsToCollect, {kCustomers}},
        {DueDateListing::DocumentsToPay, {kSuppliers}},
    };
    for (const auto& [listing, expected] : cases) {
        std::vector<std::string> codes;
        for (const ListingAccount& account : dueDateAccounts(book.bd(), listing))
            codes.push_back(account.cuenta);
        EXPECT_EQ(codes, expected) << dueDateListingKind(listing).caption;
    }
}

TEST_F(DueDateListingTest, ChequesAreGroupedByNumberAndOnlyChequesToPayKeepAZeroSum) {
    const auto toPay = rowsOf(DueDateListing::ChequesToPay, kBank);
    EXPECT_EQ(numbersOf(toPay), (std::vector<double>{101, 100})) << "by due date; 102 is later";
    ASSERT_EQ(toPay.size(), 2u);
    EXPECT_EQ(toPay[0].monto, 0) << "a cheque cancelled by its reversal is still listed";
    EXPECT_EQ(toPay[1].monto, -500);
    EXPECT_EQ(toPay[1].fechaVencimiento, TestBook::day(20)) << "the earliest due date";
    EXPECT_EQ(toPay[1].fecha, TestBook::day(1));
    EXPECT_EQ(toPay[1].folio, 1);

    const auto onHand = rowsOf(DueDateListing::ChequesOnHand, kBank);
    EXPECT_EQ(numbersOf(onHand), (std::vector<double>{7}));
}

TEST_F(DueDateListingTest, OpenDocumentsAreListedWithTheirBalanceEvenWithoutARegisteredName) {
    const auto toCollect = rowsOf(DueDateListing::DocumentsToCollect, kCustomers);
    EXPECT_EQ(numbersOf(toCollect), (std::vector<double>{122, 120, 123}))
        << "by due date then auxiliary; 121 is paid";
    ASSERT_EQ(toCollect.size(), 3u);
    EXPECT_EQ(toCollect[0].nombre, "");
    EXPECT_EQ(toCollect[0].monto, 250);
    EXPECT_EQ(toCollect[1].nombre, "FERRETERIA EL PERNO");
    EXPECT_EQ(toCollect[1].monto, 600);

    const auto toPay = rowsOf(DueDateListing::DocumentsToPay, kSuppliers);
    ASSERT_EQ(toPay.size(), 1u);
    EXPECT_EQ(toPay[0].monto, 1000) << "credit minus debit for documents to pay";
}

TEST_F(DueDateListingTest, AColumnOrderKeepsTheListingOrderAmongEqualValues) {
    const auto rows = readDueDateRows(book.bd(), DueDateListing::DocumentsToCollect, kCustomers,
                                      TestBook::day(1), TestBook::day(29), DueDateOrder::Monto);
    EXPECT_EQ(numbersOf(rows), (std::vector<double>{123, 122, 120}));
}

TEST_F(DueDateListingTest, ThePrintTotalsEachDayAndTheWhole) {
    const auto rows = rowsOf(DueDateListing::DocumentsToCollect, kCustomers);
    const DueDateListingTotals totals =
        printDueDateListing(printer, DueDateListing::DocumentsToCollect, "CLIENTES",
                            TestBook::day(1), TestBook::day(29), rows);
    EXPECT_EQ(totals.total, 940);
    EXPECT_EQ(totals.rows, 3);
    const report::Job& job = onlyJob();
    const report::Page& page = job.pages.front();
    EXPECT_NE(page.findText("viernes, 15 de marzo de 2024"), nullptr);
    EXPECT_NE(page.findText("miércoles, 20 de marzo de 2024"), nullptr);
    EXPECT_NE(page.findText("Cuenta : CLIENTES"), nullptr);
    EXPECT_NE(page.findText("01/03/2024  al  29/03/2024"), nullptr);
    EXPECT_TRUE(test_support::matchesGoldenFile(
        job, std::filesystem::path(TESELA_PAYMENTS_GOLDEN_DIR) / "documentos_por_cobrar.txt"));
}

TEST_F(DueDateListingTest, ChequeListsCloseTheirLastDayEvenAtZero) {
    std::vector<DueDateRow> rows = rowsOf(DueDateListing::ChequesToPay, kBank);
    rows.resize(1); // only the cancelled cheque: its day sums 0
    printDueDateListing(printer, DueDateListing::ChequesToPay, "BANCO", TestBook::day(1),
                        TestBook::day(29), rows);
    const report::Page& page = onlyJob().pages.front();
    EXPECT_NE(page.findText("Total día"), nullptr);
    EXPECT_NE(page.findText("TOTAL"), nullptr);

    sink.jobs.clear();
    std::vector<DueDateRow> documents = rowsOf(DueDateListing::DocumentsToCollect, kCustomers);
    documents.back().monto = -90; // the last day's sum is not above zero
    printDueDateListing(printer, DueDateListing::DocumentsToCollect, "CLIENTES", TestBook::day(1),
                        TestBook::day(29), documents);
    int dayTotals = 0;
    for (const report::TextRun& run : onlyJob().pages.front().texts())
        dayTotals += run.text == "Total día" ? 1 : 0;
    EXPECT_EQ(dayTotals, 1) << "only the 15th's; the 20th sums -90";
}

TEST_F(DueDateListingTest, AStopEndsTheListingEarly) {
    progress.stopAtStep = 2;
    const DueDateListingTotals totals = printDueDateListing(
        printer, DueDateListing::DocumentsToCollect, "CLIENTES", TestBook::day(1),
        TestBook::day(29), rowsOf(DueDateListing::DocumentsToCollect, kCustomers));
    EXPECT_TRUE(totals.stopped);
    EXPECT_NE(onlyJob().pages.back().findText(std::string(common::LinePrinter::kInterrupted)),
              nullptr);
}

} // namespace
