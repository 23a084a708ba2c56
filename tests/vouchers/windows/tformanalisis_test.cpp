// "Analisis" offscreen: filled on activation from its query, a double click opens the voucher
// kept with the row (never read back from the row's text), the blank and total rows open
// nothing, and "&Imprime" lists the rows.
#include "output/windows/file_dialogs.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/vouchers/auxiliary_ledger_test.h"
#include "tests/vouchers/windows/voucher_window_fixture.h"
#include "vouchers/windows/tformanalisis.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>

namespace tesela::vouchers {
namespace {

using namespace testing;

// Opens the analysis window offscreen over a ledger posted by the constructor and drives it
// through its grid, buttons and activation events. The window's effects on the outside are
// captured instead of carried out: opened vouchers go into a list, print jobs into a collector,
// and the save dialog is answered by a hook. Query, rows and printing share one customer account
// for March 2024.
class AnalisisTest : public VoucherWindowTest {
protected:
    AnalisisTest()
        : engine(std::make_shared<report::FixedFontMetrics>(6.0), sink),
          printer(engine, progress, common::PrinterSettings{}) {
        postAuxiliaryLedger(book);
    }

    // With paid documents included the ledger gives six rows: four vouchers, a blank and a total.
    // Without them two vouchers drop out and four rows remain, so the row count tells which query
    // filled the grid.
    AnalysisQuery customerQuery(bool includePaid) const {
        AnalysisQuery query;
        query.lines = {AnalysisOrder::ByAccount, "1.01.003", "CLIENTES", kCustomer, {}};
        query.grid = {{TestBook::day(1), TestBook::day(31)}, {}, includePaid};
        query.titles = accountPageTitles("1.01.003", "CLIENTES", kCustomer, "FERRETERIA EL PERNO");
        return query;
    }

    std::unique_ptr<Tformanalisis> openWindow(bool includePaid) {
        // Opener and query are set before the window is shown, because activation fills it from
        // the query. The direct fill() at the end makes the rows present whether or not the
        // platform delivered an activation. The opener captures the fixture, so the window must
        // not outlive the test.
        auto window = std::make_unique<Tformanalisis>(bd, printer);
        window->setVoucherOpener([this](const VoucherKey& key) { opened.push_back(key); });
        window->setQuery(customerQuery(includePaid));
        window->show();
        QApplication::setActiveWindow(window.get());
        processEvents();
        window->fill();
        return window;
    }

    // Members are initialized in the order they are declared: the engine takes the collector, and
    // the line printer takes the engine and the progress object. Moving one above what it depends
    // on would hand over an object not yet constructed.
    report::JobCollector sink;
    report::ReportPrinter engine;
    common::testing::ScriptedProgress progress;
    common::LinePrinter printer;
    std::vector<VoucherKey> opened;
};

TEST_F(AnalisisTest, ADoubleClickOpensTheVoucherKeptWithTheRow) {
    auto window = openWindow(true);
    QTableWidget& grid = *window->gridanalisis;
    ASSERT_EQ(grid.rowCount(), 6);
    // The text of a row is only shown: changing it does not change the voucher opened.
    grid.item(1, 2)->setText("X 999 01/01/2000 ");
    // Rows 0 to 3 are vouchers and open in grid order, not date order: the 18th, 4th, 20th and
    // 10th. Row 1 must still give I-2 of the 4th despite its altered text.
    for (int row = 0; row < grid.rowCount(); ++row)
        emit grid.cellDoubleClicked(row, 3);
    EXPECT_EQ(opened, (std::vector<VoucherKey>{{TestBook::day(18), 4, "I"},
                                               {TestBook::day(4), 2, "I"},
                                               {TestBook::day(20), 5, "I"},
                                               {TestBook::day(10), 3, "I"}}))
        << "the blank and the total rows open nothing";

    grid.setCurrentCell(3, 0);
    grid.setFocus();
    enter();
    EXPECT_EQ(opened.back(), (VoucherKey{TestBook::day(10), 3, "I"})) << "Enter as a double click";
}

TEST_F(AnalisisTest, FilledOnActivationWithAmountsInTheScreensFormat) {
    auto window = openWindow(false);
    QTableWidget& grid = *window->gridanalisis;
    EXPECT_EQ(window->windowTitle(), "Analisis");
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), "Documento - Vencimiento");
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.item(0, 0)->text(), "FACTURA");
    // Amounts use a dot for thousands and end in four spaces, which the comparison includes. The
    // last amount is the first less the second: 0 - 100.000 = -100.000.
    EXPECT_EQ(grid.item(0, 4)->text(), "0    ");
    EXPECT_EQ(grid.item(0, 5)->text(), "100.000    ");
    EXPECT_EQ(grid.item(0, 6)->text(), "-100.000    ");
    EXPECT_EQ(grid.item(3, 3)->text(), "T O T A L");

    window->setIncludePaid(true);
    // The window has to lose activation first, since making an already active window active again
    // brings no new event.
    QApplication::setActiveWindow(nullptr);
    processEvents();
    QApplication::setActiveWindow(window.get());
    processEvents();
    window->fill();
    EXPECT_EQ(grid.rowCount(), 6);
}

TEST_F(AnalisisTest, ImprimeListsTheRows) {
    auto window = openWindow(false);
    window->btonimprime->click();
    processEvents();
    ASSERT_EQ(sink.jobs.size(), 1u);
    const report::Page& page = sink.jobs[0].pages.at(0);
    // The account heading comes from the query's titles and the dates from its grid period, so the
    // page shows that both reach the printer along with the rows.
    EXPECT_TRUE(page.findText("Cuenta Nº : 1.01.003   CLIENTES"));
    EXPECT_TRUE(page.findText("01/03/2024  al   31/03/2024"));
    EXPECT_TRUE(page.findText("T O T A L"));
    EXPECT_TRUE(page.findText("-100.000"));
}

TEST_F(AnalisisTest, AExcelWritesTheRowsToTheChosenFile) {
    auto window = openWindow(false);
    const std::filesystem::path file = book.root() / "analisis.xls";
    std::vector<QString> proposed;
    // The hook answers while it is in scope, so it must be created before the click. It notes the
    // name the window proposes and returns a path inside the test's own folder.
    output::ScopedFileDialogHook dialog([&](const output::FileDialogRequest& request) {
        proposed.push_back(request.proposedName);
        return std::optional<QString>(QString::fromStdString(file.string()));
    });
    window->btonexcel->click();
    processEvents();
    ASSERT_EQ(proposed.size(), 1u);
    EXPECT_TRUE(proposed[0].startsWith("Analisis"));
    // file_size throws when the file does not exist, so this covers both a missing and an empty
    // file.
    EXPECT_TRUE(std::filesystem::file_size(file) > 0);
    EXPECT_TRUE(messageSeen("Nombre de la planilla : "));
}

TEST_F(AnalisisTest, AFailedFillIsToldOnceNotAtEachActivation) {
    auto window = openWindow(false);
    // Renaming the table makes the window's query fail, and the rows can be brought back by the
    // reverse rename.
    bd.Analisis().connection().execute("ALTER TABLE Analisis RENAME TO AnalisisDanado");
    window->fill();
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers at once, so the two activations have been handled before the messages are
    // counted. The one message is from the fill() above.
    QApplication::sendEvent(window.get(), &activate);
    QApplication::sendEvent(window.get(), &activate);
    EXPECT_EQ(messages.size(), 1u);
    bd.Analisis().connection().execute("ALTER TABLE AnalisisDanado RENAME TO Analisis");
    // With the table back and a new query set, one activation fills the grid again. Asking for
    // paid documents makes the result six rows instead of the earlier four, so old rows cannot
    // pass for new ones.
    window->setQuery(customerQuery(true));
    QApplication::sendEvent(window.get(), &activate);
    EXPECT_EQ(window->gridanalisis->rowCount(), 6);
    EXPECT_EQ(messages.size(), 1u);
}

} // namespace
} // namespace tesela::vouchers
