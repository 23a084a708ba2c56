// The daily sales book on the recorded canvas: groups by type and branch with their totals, the
// grand totals and the count of rows, the book and the rows not yet centralized taking
// complementary rows, the branch above the headings. Whole jobs are compared with
// golden/daily_*.txt.
#include "platform/report/job.h"
#include "taxdocs/daily_book.h"
#include "taxdocs/daily_receipt_store.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/support/golden.h"
#include "tests/taxdocs/taxdocs_fixture.h"

#include <algorithm>

using namespace tesela;
using namespace tesela::taxdocs;
using namespace tesela::taxdocs::testing;

namespace {

// Stores a small month of daily receipts, prints it through the fixture's printer and checks the
// result at three depths: the totals returned, single texts on the pages, and the whole job
// against a golden file. The rows take the same way as typed ones, through dailyTotalLeft and
// storeDailyRow, and are then marked as centralized by a direct update. One request drives both
// the reading of the rows and the headings, so the two cannot disagree on month or branch.
std::vector<std::string> textsOf(const report::Job& job) {
    std::vector<std::string> texts;
    for (const report::Page& page : job.pages)
        for (const report::TextRun& run : page.texts())
            texts.push_back(run.text);
    return texts;
}

// Compares whole text runs, so a wanted text that is just part of a longer run does not count as
// printed.
bool printed(const std::vector<std::string>& texts, const std::string& wanted) {
    return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

class DailyBookTest : public common::testing::PrintingFixture, public TaxDocsBook {
protected:
    void day(std::string tipo, std::string sucursal, int dayOfMonth, double desde, double hasta,
             double monto, double valor2, double valor3, double procesado) {
        DailyReceiptRow row;
        row.tipo = std::move(tipo);
        row.sucursal = std::move(sucursal);
        row.fecha = TestBook::day(dayOfMonth);
        row.desde = desde;
        row.hasta = hasta;
        row.monto = monto;
        row.valor2 = valor2;
        row.valor3 = valor3;
        row.cuenta = "1.01.001";
        row.anoProceso = TestBook::kYear;
        row.mesProceso = TestBook::kMonth;
        // Must come before the item below, which is built from the net computed here.
        dailyTotalLeft(row, *common::ExactDecimal::fromText("19"));
        // storeDailyRow refuses a row whose items do not add up to net plus exempt, so the single
        // item carries that sum.
        row.items.push_back({kSalesAccount, "Ventas", "", "", 0, 0, row.neto + row.valor3});
        storeDailyRow(bd, supervisor, row, std::nullopt);
        // Storage leaves a new row uncentralized, so the mark is set afterwards. The row is found
        // by Desde alone, which means first numbers must not repeat within a test.
        if (procesado != 0)
            execute("UPDATE BolVentas SET Procesado = ? WHERE Desde = ?",
                    {db::Value{procesado}, db::Value{desde}});
    }

    void month() {
        day("BOLETA", "CENTRO", 4, 1001, 1250, 11900, 0, 0, 12);
        // With 2380 sold without receipts, 23800 + 2380 = 26180 splits into a net of 22000 and VAT
        // of 4180; the exempt 500 stays outside that split.
        day("BOLETA", "CENTRO", 5, 1251, 1300, 23800, 2380, 500, 12);
        day("BOLETA", "NORTE", 4, 1, 40, 5950, 0, 0, 12);
        day("BOLEXENTA", "CENTRO", 6, 501, 510, 5000, 0, 0, 12);
        day("BOLETA", "CENTRO", 7, 1301, 1310, 1190, 0, 0, 0); // not yet centralized
    }

    DailyBookTotals print(bool centralized, std::optional<std::string> branch = std::nullopt) {
        const DailyBookRequest request{centralized,
                                       {TestBook::kYear, TestBook::kMonth, std::move(branch)}};
        return printDailyBook(printer, request, readDailyBookRows(bd, request), &book.audit());
    }

    static ::testing::AssertionResult matchesGolden(const report::Job& job,
                                                    const std::string& name) {
        return test_support::matchesGoldenFile(job, std::filesystem::path(TESELA_DAILY_GOLDEN_DIR) /
                                                        (name + ".txt"));
    }
};

TEST_F(DailyBookTest, BookGroupsByTypeAndBranch) {
    month();
    const DailyBookTotals totals = print(true);
    EXPECT_EQ(totals.rows, 4);
    EXPECT_EQ(totals.grand.receipts, 250 + 50 + 40 + 10);
    EXPECT_EQ(totals.grand.neto, 10000 + 22000 + 5000 + 5000);
    EXPECT_EQ(totals.grand.iva, 1900 + 4180 + 950);
    // The gross total leaves out the 2380 and the 500, which have their own columns. Net plus VAT,
    // 42000 + 7030 = 49030, is therefore 2380 above the gross of 46650.
    EXPECT_EQ(totals.grand.bruto, 11900 + 23800 + 5950 + 5000);
    EXPECT_EQ(totals.grand.sinBoletas, 2380);
    EXPECT_EQ(totals.grand.exento, 500);
    const auto texts = textsOf(onlyJob());
    EXPECT_TRUE(printed(texts, "LIBRO DE VENTAS DIARIAS"));
    EXPECT_TRUE(printed(texts, "Mes de Marzo de 2024"));
    EXPECT_TRUE(printed(texts, "Total CENTRO"));
    EXPECT_TRUE(printed(texts, "Total NORTE"));
    EXPECT_TRUE(printed(texts, "Cantidad de Registros  =  4"));
    EXPECT_FALSE(printed(texts, "1301")) << "not yet centralized";
    EXPECT_EQ(book.auditTexts().back(), "Imprime  Libro de Ventas Diarias  Marzo");
    EXPECT_TRUE(matchesGolden(onlyJob(), "daily_libro_ventas_diarias"));
}

TEST_F(DailyBookTest, RowsNotCentralizedOfOneBranch) {
    month();
    // Of the four CENTRO rows just the one of day 7 has no folio, hence one row with 1190.
    const DailyBookTotals totals = print(false, "CENTRO");
    EXPECT_EQ(totals.rows, 1);
    EXPECT_EQ(totals.grand.bruto, 1190);
    const auto texts = textsOf(onlyJob());
    EXPECT_TRUE(printed(texts, "LIBRO DE VENTAS DIARIAS SIN CENTRALIZAR"));
    EXPECT_TRUE(printed(texts, "Sucursal : CENTRO"));
    EXPECT_TRUE(matchesGolden(onlyJob(), "daily_ventas_diarias_sin_centralizar"));
}

} // namespace
