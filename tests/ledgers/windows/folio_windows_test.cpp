// The foliated sheets and folio control windows offscreen: "&Acepta" prints one sheet a folio
// with its audit entry, the control shows the month's runs, prints and exports them.
#include "common/config/program_state.h"
#include "ledgers/windows/tformfolios.h"
#include "ledgers/windows/tformverfolios.h"
#include "platform/report/pdf_export.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/ledgers/ledger_test_support.h"
#include "tests/output/windows/window_fixture.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace tesela;
using namespace tesela::ledgers;
using namespace tesela::ledgers::testing;

namespace {

// The job as a PDF in TESELA_KEEP_SCREENSHOTS, when set, to look at.
void keepFolioPdf(const report::Job& job, const std::string& name) {
    // With the variable unset getenv gives null and nothing is rendered, so an ordinary run writes
    // no PDF.
    if (const char* folder = std::getenv("TESELA_KEEP_SCREENSHOTS"))
        report::renderJobToPdf(job, std::filesystem::path(folder) / name);
}

class FolioWindowsTest : public common::testing::PrintingFixture {
protected:
    TestBook book;
    output::testing::MessageLog messages;
    output::testing::FileDialogScript files;
    test_support::TempFolder folder;
};

TEST_F(FolioWindowsTest, AceptaPrintsTheSheets) {
    Tformfolios window(book.bd(), printer);
    EXPECT_EQ(window.windowTitle(), "Imprime Hojas Foliadas");
    window.spindesde->setValue(10);
    window.spinhasta->setValue(12);
    window.spindigito->setValue(3);
    // The range counts both ends: 10 to 12 gives 12 - 10 + 1 = 3 pages, so page index 2 is the
    // last folio, and the three digits chosen pad it to "012".
    window.btonacepta->click();
    EXPECT_EQ(onlyJob().pages.size(), 3u);
    EXPECT_NE(onlyJob().pages[2].findText("Folio : 012"), nullptr);
    EXPECT_EQ(book.auditTexts().back(), "Imprime   Hojas Foliadas   Desde 10   Hasta 12");
    // QSpinBox clamps a value past its maximum, so 40 reads back as 10. Nothing is printed
    // afterwards, so onlyJob() below still holds the sheets of the click above.
    window.spindigito->setValue(40);
    EXPECT_EQ(window.spindigito->value(), 10);
    keepFolioPdf(onlyJob(), "foliated_sheets.pdf");
    output::testing::keepScreenshot(window, "tformfolios.png");
}

TEST_F(FolioWindowsTest, TheControlShowsPrintsAndExportsTheRuns) {
    // Folio 4 is skipped on purpose: the posted folios fall into two runs, 1 to 3 and 5 to 5. That
    // gives the two rows checked below, with "3" as the end of the first run and "5" as the start
    // of the second.
    for (int folio : {1, 2, 3, 5}) {
        const auto posted = book.postVoucher(
            {"I", folio, 5, "Venta", {debit("1.01.001", 10), credit("4.01.001", 10)}});
        (void)posted;
    }
    Tformverfolios window(book.bd(), printer);
    EXPECT_EQ(window.windowTitle(), "Control de Folios");
    ASSERT_EQ(window.gridfolios->rowCount(), 2);
    EXPECT_EQ(window.gridfolios->horizontalHeaderItem(0)->text(), "Desde");
    EXPECT_EQ(window.gridfolios->item(0, 1)->text(), "3");
    EXPECT_EQ(window.gridfolios->item(1, 0)->text(), "5");
    window.BitBtn2->click();
    EXPECT_NE(onlyJob().pages[0].findText("CONTROL DE FOLIOS DE COMPROBANTES"), nullptr);
    // The scripted dialog answers with this path, so it has to be set before the click that
    // exports.
    files.answer = QString::fromStdString((folder / "folios.xls").string());
    window.btonexcel->click();
    EXPECT_TRUE(std::filesystem::exists(folder / "folios.xls"));
    output::testing::keepScreenshot(window, "tformverfolios.png");
}

TEST_F(FolioWindowsTest, AnEmptyMonthLeavesOnlyTheHeading) {
    // This test posts no voucher, so there is no run to list, yet the two columns must still be
    // laid out.
    Tformverfolios window(book.bd(), printer);
    EXPECT_EQ(window.gridfolios->rowCount(), 0);
    EXPECT_EQ(window.gridfolios->columnCount(), 2);
}

} // namespace
