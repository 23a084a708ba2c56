// "Libro mayor a Excel" on a posted book: the imputable accounts, the dates of the process
// year, the lines of one account between two dates, their export, and the shared datasets
// left as they were.
#include "ledgers/windows/tformaexcel.h"
#include "platform/sheet/spreadsheet_reader.h"
#include "platform/ui/data_grid.h"
#include "tests/output/windows/window_fixture.h"
#include "tests/support/book_fixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

namespace tesela::ledgers {
namespace {

using store::testing::credit;
using store::testing::debit;
using store::testing::TestBook;

constexpr const char* kCaja = "1.01.001";

class LedgerToSpreadsheet : public store::testing::BookTest {
protected:
    // Each voucher balances, as in 119000 = 100000 + 19000. Together they leave 3 + 2 + 2 = 7
    // lines, three of them on CAJA: debits of 119000 and 30000 and a credit of 50000. The counts
    // in the tests below rest on these figures.
    void SetUp() override {
        // CAJA moves on the 5th, 12th and 25th of March.
        (void)book.postVoucher(
            {"I",
             1,
             5,
             "Venta al contado",
             {debit(kCaja, 119000), credit("4.01.001", 100000), credit("2.01.002", 19000)}});
        (void)book.postVoucher(
            {"E", 2, 12, "Compra de muebles", {debit("1.02.001", 50000), credit(kCaja, 50000)}});
        (void)book.postVoucher(
            {"T", 3, 25, "Venta de contado", {debit(kCaja, 30000), credit("4.01.001", 30000)}});
    }

    // Pending events run before the count, so a refresh queued by a change of account or date has
    // reached the grid's model.
    static int rows(Tformaexcel& window) {
        output::testing::processEvents();
        return window.grid->model()->rowCount();
    }

    output::testing::MessageLog messages;
    output::testing::FileDialogScript files;
    output::testing::TempFolder folder;
};

TEST_F(LedgerToSpreadsheet, ListsImputableAccountsAndStartsAtTheProcessMonth) {
    Tformaexcel window(bd);
    EXPECT_EQ(window.windowTitle(), "Libro mayor a Excel");
    ASSERT_EQ(window.lboxcuenta->count(), 8);
    EXPECT_EQ(window.lboxcuenta->itemText(0), "1.01.001 - CAJA");
    EXPECT_EQ(window.lboxcuenta->itemText(7), "4.01.001 - VENTAS");
    EXPECT_EQ(window.account(), "");
    EXPECT_EQ(rows(window), 0) << "no account chosen: no lines";
    EXPECT_EQ(window.editdesde->date(), QDate(2024, 3, 1));
    EXPECT_EQ(window.edithasta->date(), QDate(2024, 3, 31));
    // Both pickers are held to the process year, 1 January to 31 December, so neither end of the
    // range can leave it.
    for (QDateEdit* picker : {window.editdesde, window.edithasta}) {
        EXPECT_EQ(picker->minimumDate(), QDate(2024, 1, 1));
        EXPECT_EQ(picker->maximumDate(), QDate(2024, 12, 31));
    }
    EXPECT_FALSE(window.chooseAccount("1.01")) << "not imputable";
    output::testing::keepScreenshot(window, "tformaexcel-inicial.png");
}

TEST_F(LedgerToSpreadsheet, ShowsAndExportsTheLinesOfTheAccountBetweenTheDates) {
    Tformaexcel window(bd);
    ASSERT_TRUE(window.chooseAccount(kCaja));
    EXPECT_EQ(window.lbeldescripcion->text(), "CAJA");
    // The starting dates span all of March, so the three movements of CAJA are shown.
    EXPECT_EQ(rows(window), 3);
    output::testing::keepScreenshot(window, "tformaexcel-caja.png");

    // Both ends belong to the range: from the 10th to the 25th it keeps the movements of the 12th
    // and the 25th. Moving the end to the 24th drops the latter and leaves one line.
    window.editdesde->setDate(QDate(2024, 3, 10));
    window.edithasta->setDate(QDate(2024, 3, 25));
    EXPECT_EQ(rows(window), 2);
    window.edithasta->setDate(QDate(2024, 3, 24));
    EXPECT_EQ(rows(window), 1);

    // The dialog answers "caja" without an extension while the file expected is "caja.xlsx": the
    // export adds the extension, and its message must name the completed path.
    const auto file = folder.file("caja.xlsx");
    files.answer = QString::fromStdString(folder.file("caja").string());
    window.btonplanilla->click();
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].title, "Exportar Datos");
    EXPECT_EQ(files.asked[0].proposedName, "Libro mayor a Excel");
    EXPECT_EQ(messages.texts(), std::vector<QString>{QString::fromStdString(
                                    "Nombre de la planilla : " + file.string())});

    const sheet::SheetData sheet = sheet::readSheet(file, "");
    // One row of titles plus the single line left by the dates above, so the export follows the
    // range on screen and not the whole account.
    ASSERT_EQ(sheet.rowCount(), 2);
    std::vector<std::string> titles;
    std::vector<std::string> line;
    for (int c = 0; c < sheet.columnCount(); ++c) {
        titles.push_back(sheet::cellText(sheet.cell(0, c)));
        line.push_back(sheet::cellText(sheet.cell(1, c)));
    }
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Fecha", "Tipo", "Folio", "Linea", "Descripcion",
                                        "CentroCosto", "ItemGasto", "Documento", "Debe", "Haber"}));
    // The line left is voucher E 2 of the 12th, which credits CAJA: Haber holds 50000, and Debe is
    // written as "0" rather than left blank.
    EXPECT_EQ(line.at(0), "12/03/2024");
    EXPECT_EQ(line.at(1), "E");
    EXPECT_EQ(line.at(2), "2");
    EXPECT_EQ(line.at(8), "0");
    EXPECT_EQ(line.at(9), "50000");
}

TEST_F(LedgerToSpreadsheet, CancelledDialogOrUnwritableFolderWritesNothing) {
    Tformaexcel window(bd);
    ASSERT_TRUE(window.chooseAccount(kCaja));
    // An answer without a value stands for a cancelled dialog. The export must then end silently,
    // with neither a success nor an error message.
    files.answer = std::nullopt;
    window.exportToSpreadsheet();
    EXPECT_TRUE(messages.asked.empty());

    // The folder "no-existe" is never created, so the file cannot be opened for writing. One error
    // naming the full path is expected, and no file afterwards.
    const auto missing = folder.file("no-existe") / "caja.xls";
    files.answer = QString::fromStdString(missing.string());
    window.exportToSpreadsheet();
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].kind, ui::MessageKind::Error);
    EXPECT_EQ(messages.asked[0].text,
              QString::fromStdString("No se pudo crear el\r\nfichero EXCEL " + missing.string()));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(LedgerToSpreadsheet, PutsTheSharedDatasetsBackWhenItGoes) {
    // These are references to the tables the window itself works on, so they show its changes
    // while it is open and what it leaves when it goes.
    db::Table& chart = bd.Cuentas();
    db::Table& lines = bd.ItContables();
    // The filter has a text but is switched off, so text and switch must be put back separately.
    // Merely clearing the filter, or restoring the text with the filter on, would fail the checks
    // at the end.
    chart.setFilterText("Nivel = 3");
    chart.setFiltered(false);
    {
        // The block destroys the window at its end, and the datasets are restored by then. While
        // it lives, the chart is filtered and the lines are indexed by account with a range set.
        Tformaexcel window(bd);
        ASSERT_TRUE(window.chooseAccount(kCaja));
        EXPECT_TRUE(chart.filtered());
        EXPECT_EQ(lines.indexName(), "Cuenta");
        EXPECT_TRUE(lines.hasRange());
    }
    EXPECT_EQ(chart.filterText(), "Nivel = 3");
    EXPECT_FALSE(chart.filtered());
    EXPECT_EQ(lines.indexName(), "");
    EXPECT_FALSE(lines.hasRange());
    // All seven lines of the three vouchers are visible again, so no range or filter is still
    // hiding some.
    EXPECT_EQ(lines.recordCount(), 7);
}

} // namespace
} // namespace tesela::ledgers
