// The ledgers' windows offscreen on the fixture year: what each shows, that its prints reach
// the printer, that "A Excel" writes its file, and the behaviour that keeps data safe (the
// shared chart's marks untouched, stored totals left by "&Actualiza", the process period put
// back when "Totales" closes unconfirmed).
#include "common/config/program_state.h"
#include "common/core/month.h"
#include "common/widgets/paper_question.h"
#include "ledgers/chart_totals.h"
#include "ledgers/totals_recompute.h"
#include "ledgers/windows/tformbalances.h"
#include "ledgers/windows/tformlibrodiario.h"
#include "ledgers/windows/tformlibromayor.h"
#include "ledgers/windows/tformmayor.h"
#include "ledgers/windows/tformmovcuentas.h"
#include "platform/report/pdf_export.h"
#include "store/parameters/company_parameters.h"
#include "store/parameters/company_parameters_load.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/ledgers/ledger_test_support.h"
#include "tests/output/windows/window_fixture.h"
#include "tests/support/book_invariants.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

using namespace tesela;
using namespace tesela::ledgers;
using namespace tesela::ledgers::testing;

namespace {

// The job as a PDF in TESELA_KEEP_SCREENSHOTS, when set, to look at.
void keepPdf(const report::Job& job, const std::string& name) {
    // getenv gives null when the variable is unset, and the tests then leave no PDF behind.
    if (const char* folder = std::getenv("TESELA_KEEP_SCREENSHOTS"))
        report::renderJobToPdf(job, std::filesystem::path(folder) / name);
}

class LedgerWindowsTest : public common::testing::PrintingFixture {
protected:
    // The vouchers go in before recomputeYear, because the stored month totals are rebuilt from
    // the lines; the balance and "Totales" tests read those totals. The members are declared
    // further down but are already built when this body runs, so the book and the folder can be
    // used here.
    LedgerWindowsTest() {
        postFixtureYear(book);
        recomputeYear(book.bd(), 2024);
        files.answer = QString::fromStdString((folder.path() / "salida.xls").string());
    }

    // QTableWidget gives a null item for a cell that was never filled. It reads as an empty string
    // here, so a blank cell passes whether its item is missing or has no text.
    std::string cell(QTableWidget* table, int row, int column) {
        const QTableWidgetItem* item = table->item(row, column);
        return item ? item->text().toStdString() : std::string();
    }
    // Looks for the name the constructor put in files.answer; both must change together.
    bool exported() const { return std::filesystem::exists(folder.path() / "salida.xls"); }

    TestBook book;
    // Refers into book, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    store::TBD& bd = book.bd();
    store::CompanyParameters parameters;
    output::testing::MessageLog messages;
    output::testing::FileDialogScript files;
    output::testing::TempFolder folder;
};

TEST_F(LedgerWindowsTest, JournalWindowShowsPrintsAndExportsTheRange) {
    Tformlibrodiario window(bd, printer);
    EXPECT_EQ(window.windowTitle(), "Libro Diario");
    EXPECT_EQ(window.datedesde->date(), QDate(2024, 3, 1));
    EXPECT_EQ(window.griddiario->rowCount(), 4) << "March's lines";
    // Only the start date moves, from March to January, and the grid goes from 4 to 9 lines
    // without any button being pressed.
    window.datedesde->setDate(QDate(2024, 1, 1));
    EXPECT_EQ(window.griddiario->rowCount(), 9);
    // Each click sends a job of its own, in click order, so jobs[0] is the journal and jobs[1] the
    // vouchers.
    window.btonimprime->click();
    window.btonvouchers->click();
    ASSERT_EQ(sink.jobs.size(), 2u);
    EXPECT_TRUE(sink.jobs[0].pages[0].findText("L I B R O  D I A R I O"));
    keepPdf(sink.jobs[0], "libro_diario.pdf");
    EXPECT_TRUE(window.btonimprime->isEnabled()) << "controls come back after the print";
    window.btonexcel->click();
    EXPECT_TRUE(exported());
    ASSERT_FALSE(messages.texts().empty());
    EXPECT_TRUE(messages.texts().back().startsWith("Nombre de la planilla : "));
    output::testing::keepScreenshot(window, "libro_diario.png");
}

TEST_F(LedgerWindowsTest, LedgerWindowKeepsItsMarksAndPrintsTheMarkedAccounts) {
    TformLibroMayor window(bd, printer);
    EXPECT_EQ(window.windowTitle(), "Libro Mayor");
    EXPECT_EQ(window.gridcuentas->rowCount(), 17);
    window.rbtonimputables->setChecked(true);
    EXPECT_EQ(window.gridcuentas->rowCount(), 8);
    // The full list has to come back before rows are addressed by number: row 1 is "1.01" only
    // when the accounts that are not imputable are listed too.
    window.rbtontodos->setChecked(true);
    // Marking "1.01" marks its three accounts and nothing past them.
    window.toggleRow(1);
    // Rows 2 to 4 are the three accounts under "1.01". Row 4 is the last that must take the mark
    // and row 5 the first that must not, so these checks hold both the group itself and its lower
    // edge.
    EXPECT_EQ(cell(window.gridcuentas, 1, 2), "S");
    EXPECT_EQ(cell(window.gridcuentas, 4, 2), "S");
    EXPECT_EQ(cell(window.gridcuentas, 5, 2), "");
    // Reads the table itself rather than the grid: four rows carry "S" in the window while the
    // chart's Considerar column still has none.
    EXPECT_EQ(book.valueOf(store::databases::kContabAnual,
                           "SELECT count(*) FROM ctas2024 WHERE Considerar = 'S'"),
              db::Value{std::int64_t{0}})
        << "the shared chart's marks are left alone";
    window.datedesde->setDate(QDate(2024, 1, 1));
    window.btonimprime->click();
    ASSERT_EQ(sink.jobs.size(), 1u);
    // Three accounts of the last level are marked but one page comes out, so an account without
    // lines in the range takes no page.
    EXPECT_EQ(sink.jobs[0].pages.size(), 1u) << "only CAJA has lines among the marked";
    EXPECT_TRUE(sink.jobs[0].pages[0].findText("Cuenta 1.01.001    CAJA"));
    keepPdf(sink.jobs[0], "libro_mayor.pdf");
    window.btonninguna->click();
    EXPECT_EQ(cell(window.gridcuentas, 1, 2), "");
    // The marks were just cleared, so they are set again to give the export something to write.
    window.btontodas->click();
    window.btonexcel->click();
    EXPECT_TRUE(exported());
    output::testing::keepScreenshot(window, "libro_mayor.png");
}

TEST_F(LedgerWindowsTest, LedgerWindowRefusesAYearWithoutLines) {
    // Only the lines are deleted; the statement does not touch the totals the fixture stored in
    // the chart. The refusal therefore has to come from the missing lines.
    book.session()
        .database(store::databases::kContabAnual)
        .connection()
        .execute("DELETE FROM comd2024");
    // The error leaves the constructor, so no window is ever left half built. The blanks around
    // the text are part of what is compared.
    EXPECT_EQ(userErrorOf([&] { TformLibroMayor window(bd, printer); }), " Sin Movimientos ");
}

TEST_F(LedgerWindowsTest, BalancesOnScreenAndOnPaper) {
    Tformbalances window(bd, parameters, printer);
    EXPECT_EQ(window.subtitle(), "Al mes de : Marzo de 2024");
    EXPECT_EQ(window.spinnivel->value(), 3);
    // The chosen destination decides what the report buttons do: with rbtonimpresora they send a
    // job to the printer, with rbtonpantalla they fill gridbalance on page 1.
    window.rbtonimpresora->setChecked(true);
    window.btongeneral->click();
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_TRUE(sink.jobs[0].pages[0].findText("BALANCE GENERAL"));
    // The accountant's line belongs to the end of the report, so it is sought on the last page
    // however many pages there are.
    EXPECT_TRUE(sink.jobs[0].pages.back().findText("Rut Contador :  9.876.543-3"));
    keepPdf(sink.jobs[0], "balance_general.pdf");

    window.rbtonpantalla->setChecked(true);
    window.btonresultados->click();
    EXPECT_EQ(window.pages->currentIndex(), 1);
    EXPECT_GT(window.gridbalance->rowCount(), 0);
    window.btonexcel->click();
    EXPECT_TRUE(exported());
    output::testing::keepScreenshot(window, "balances_pantalla.png");
    // Going back also empties the grid, so the figures of one report are not left behind for the
    // next.
    window.btonvuelve->click();
    EXPECT_EQ(window.pages->currentIndex(), 0);
    EXPECT_EQ(window.gridbalance->rowCount(), 0);

    // The list counts from 0, so index 4 is May, and the subtitle turns from a single month into a
    // range starting in Enero.
    window.cboxhasta->setCurrentIndex(4);
    EXPECT_EQ(window.subtitle(), "Rango  : Enero a Mayo de 2024");
    output::testing::keepScreenshot(window, "balances.png");
}

TEST_F(LedgerWindowsTest, ActualizaWithACostCentreLeavesTheStoredTotals) {
    Tformbalances window(bd, parameters, printer);
    window.cboxcentro->setChecked(true);
    window.editccostos->setText(QString::fromUtf8(kCostCentre));
    window.datedesde->setDate(QDate(2024, 1, 1));
    window.datehasta->setDate(QDate(2024, 5, 31));
    // The month is chosen before the click on purpose. A month range picked after "&Actualiza"
    // goes back to the stored totals, as the end of this test shows with cboxdesde.
    window.cboxhasta->setCurrentIndex(4);
    window.btonactualiza->click();
    EXPECT_TRUE(window.usingDateTotals());
    EXPECT_EQ(window.subtitle(), "Desde  : 01/01/2024   al   31/05/2024");
    window.rbtonpantalla->setChecked(true);
    window.btonresultados->click();
    // The whole grid is searched, since a row's position depends on which accounts have amounts.
    // VENTAS has movement in the year but none on this cost centre, so finding it would mean the
    // filter was ignored.
    bool sales = false;
    for (int r = 0; r < window.gridbalance->rowCount(); ++r)
        sales = sales || cell(window.gridbalance, r, 1) == "VENTAS";
    EXPECT_FALSE(sales) << "only the cost centre's lines";
    // Compares the stored totals with all the lines of the book. It would fail if "&Actualiza" had
    // written the cost centre's partial sums over them.
    EXPECT_TRUE(ledgerInvariantsHold(book)) << "the stored totals are still the lines'";
    window.btonvuelve->click();
    window.cboxdesde->setCurrentIndex(1);
    EXPECT_FALSE(window.usingDateTotals()) << "a month range goes back to the stored totals";
}

TEST_F(LedgerWindowsTest, TotalsWindowClosesMonthsAndPutsThePeriodBack) {
    {
        // The inner block ends the window's life before the process period is checked, so the
        // check sees what closing left behind.
        Tformmayor window(bd, parameters, printer);
        EXPECT_EQ(window.windowTitle(), "Totales");
        EXPECT_EQ(window.chosenMonth(), 3);
        output::testing::keepScreenshot(window, "totales.png");
        // The button ids are the month numbers, so button(5) is May. Clicking it already moves the
        // process month in memory, before anything is confirmed.
        window.rgrpmes->button(5)->click();
        EXPECT_EQ(book.state().process.month(), 5) << "the month in memory";
        // Spoils May's debit in every account with a 1. The 2000000 read after the close can then
        // only come from a fresh sum of the lines, not from the total the fixture had stored.
        book.session()
            .database(store::databases::kContabAnual)
            .connection()
            .execute("UPDATE ctas2024 SET MayoDebe = 1");
        window.btoncierra->click();
        EXPECT_EQ(storedColumn(book, "3", "MayoDebe"), 2000000);
        EXPECT_EQ(book.auditTexts().back(), "Cierre Mes  Mayo");

        // Setting the number is followed by an explicit changeYear(), the step that carries the
        // year into the process period. 2025 has no tables, which is what the next close has to
        // report.
        window.editanoproceso->setValue(2025);
        window.changeYear();
        EXPECT_EQ(book.state().process.year(), 2025);
        // Earlier messages are dropped so that the count of one below covers this click alone.
        messages.asked.clear();
        window.btoncierra->click();
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_EQ(messages.texts().front(), " Año Contable NO Definido ");
        window.close();
    }
    // Month and year had both been moved in memory, and btoncambia was never pressed, so both must
    // return to their starting values.
    EXPECT_EQ(book.state().process, common::ProcessPeriod(2024, 3)) << "closing restores it";
}

TEST_F(LedgerWindowsTest, CambiaDeMesKeepsTheNewPeriod) {
    {
        Tformmayor window(bd, parameters, printer);
        window.rgrpmes->button(4)->click();
        // This click confirms April: from here on it is the period that closing goes back to,
        // instead of the March the window opened with.
        window.btoncambia->click();
        EXPECT_EQ(book.auditTexts().back(), "Mes en uso Abril");
        // A year without tables is told and not kept: closing goes back to April 2024.
        window.editanoproceso->setValue(2026);
        window.changeYear();
        messages.asked.clear();
        window.btoncambia->click();
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_EQ(messages.texts().front(), "2026 : Año Contable NO Definido ");
        window.close();
    }
    EXPECT_EQ(book.state().process, common::ProcessPeriod(2024, 4));
    // Loads the parameters again from the company's folder into a fresh object, so the checks
    // concern what was stored and not what is in memory. The year must still be 2024, since the
    // attempt with 2026 was turned down.
    store::CompanyParameters stored;
    (void)store::leeempresa(book.companyFolder(), stored);
    EXPECT_EQ(stored.processMonth, 4);
    EXPECT_EQ(stored.processYear, 2024);
}

TEST_F(LedgerWindowsTest, TheMayorPageShowsAnAccountsMonths) {
    Tformmayor window(bd, parameters, printer);
    window.showPage(Tformmayor::kLedgerPage);
    window.lboxcuenta->setCurrentIndex(2); // 1.01.001 CAJA
    EXPECT_EQ(window.chosenAccount(), "1.01.001");
    ASSERT_EQ(window.gridmayor->rowCount(), 12);
    EXPECT_EQ(cell(window.gridmayor, 0, 1), "1.000.000");
    // Rows are months counted from 0, so row 4 is May. The column carries the balance forward:
    // debits of 1.400.000 less credits of 2.250.000 up to May give -850.000.
    EXPECT_EQ(cell(window.gridmayor, 4, 4), "-850.000") << "Saldo Acumulado of May";
    EXPECT_EQ(cell(window.gridmayor, 5, 1), "") << "zero blank";
    EXPECT_TRUE(window.btonmovimientos->isEnabled());
    messages.asked.clear();
    window.showMovements(6);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts().front(), "Sin movimientos");
    window.btonimprime->click();
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_TRUE(sink.jobs[0].pages[0].findText("Cuenta 1.01.001    CAJA"));
    // The audit entry names the process month, Marzo, although the page shows all twelve months.
    EXPECT_EQ(book.auditTexts().back(), "Imprime  M A Y O R   Marzo");
    output::testing::keepScreenshot(window, "mayor.png");
    // An account that is not imputable takes no lines of its own, so there are no movements to
    // open.
    window.lboxcuenta->setCurrentIndex(0); // "1", not imputable
    EXPECT_FALSE(window.btonmovimientos->isEnabled());
}

TEST_F(LedgerWindowsTest, MovementsOpenTheVoucherOfTheChosenLineByItsKey) {
    output::QueryWindowServices services;
    services.session = &book.session();
    output::takeProgramState(services, book.state());
    services.printer = &printer;
    // Declared before the window because the callback below holds it by reference and must not
    // outlive it.
    std::vector<vouchers::VoucherKey> opened;
    const auto march = common::monthBounds(2024, 3);
    // The last argument is what the window calls to open a voucher. The test passes a function
    // that only records the key, so the choice of voucher is checked without opening a second
    // window. The services are moved in and must not be used again here.
    Tformmovcuentas window(
        std::move(services), 2024, "1.01.001", march->first, march->last,
        QStringLiteral("Movimientos Marzo"),
        [&](const vouchers::VoucherKey& key, QWidget*) { opened.push_back(key); });
    EXPECT_EQ(window.windowTitle(), "Movimientos Marzo");
    // No line is selected first, so the click acts on the line the window starts on. The key
    // handed over is made of type, folio and date, and all three are compared.
    window.btonvercomprobante->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].tipo, "E");
    EXPECT_EQ(opened[0].folio, 1);
    EXPECT_EQ(opened[0].fecha, *db::Date::make(2024, 3, 5));
}

TEST_F(LedgerWindowsTest, EveryPrintedBookAsksThePaperQuestion) {
    Tformbalances balances(bd, parameters, printer);
    Tformlibrodiario journal(bd, printer);
    TformLibroMayor ledger(bd, printer);
    ledger.markAll();
    Tformmayor totals(bd, parameters, printer);
    // The page and the account are chosen before the loop, so that btonimprime has an account's
    // ledger to print when its turn comes.
    totals.showPage(Tformmayor::kLedgerPage);
    totals.lboxcuenta->setCurrentIndex(2);
    // The prints are kept as functions and not run here, so each one starts inside its own turn of
    // the loop, after the messages have been cleared.
    const std::pair<const char*, std::function<void()>> prints[] = {
        {"balance",
         [&] {
             balances.btongeneral->click();
         }},
        {"diario",
         [&] {
             journal.printJournal();
         }},
        {"mayor",
         [&] {
             totals.btonimprime->click();
         }},
    };
    for (const auto& [name, print] : prints) {
        SCOPED_TRACE(name);
        // Without this, front() would keep returning the question of the first print, and the
        // later ones would pass without asking anything.
        messages.asked.clear();
        print();
        ASSERT_FALSE(messages.texts().empty());
        EXPECT_EQ(messages.texts().front(), common::kPaperQuestion);
    }
}

} // namespace
