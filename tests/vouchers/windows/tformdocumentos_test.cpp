// "Documentos" offscreen on the subsidiary ledger of the test book: the dates and boxes each
// menu entry sets, the lists each choice fills, the boxes that exclude or enable each other,
// the grid window reached by "&Análisis" and "A&nálisis", the report buttons (doing nothing
// without their choice) and the report mode kept across windows.
#include "common/widgets/listing_services.h"
#include "forms/kept_windows.h"
#include "forms/menu_actions.h"
#include "forms/screen_reference.h"
#include "platform/report/pdf_export.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/vouchers/auxiliary_ledger_test.h"
#include "tests/vouchers/windows/voucher_window_fixture.h"
#include "vouchers/windows/menu_actions.h"
#include "vouchers/windows/tformanalisis.h"
#include "vouchers/windows/tformdocumentos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

namespace tesela::vouchers {
namespace {

using namespace testing;

// A cell that was never given an item reads as an empty text, so blank rows can be compared like
// the others and no null pointer is followed.
std::vector<std::string> columnTexts(const QTableWidget& table, int column) {
    std::vector<std::string> texts;
    for (int r = 0; r < table.rowCount(); ++r)
        texts.push_back(table.item(r, column) ? table.item(r, column)->text().toStdString() : "");
    return texts;
}

// Flattens the pages into one list, in page order and then in the order of the runs. A run is kept
// whole and never joined to its neighbour.
std::vector<std::string> jobTexts(const report::Job& job) {
    std::vector<std::string> texts;
    for (const report::Page& page : job.pages)
        for (const report::TextRun& run : page.texts())
            texts.push_back(run.text);
    return texts;
}

// The comparison is with a whole run, not a part of it, so a heading is found only if it was
// printed as a single text with exactly these spaces.
bool has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// TESELA_SCREENSHOTS=<folder> keeps the printed job as a PDF for a look by eye.
void keepPdf(const report::Job& job, const std::string& name) {
    const QString folder = qEnvironmentVariable("TESELA_SCREENSHOTS");
    if (!folder.isEmpty())
        report::renderJobToPdf(job, std::filesystem::path(folder.toStdString()) / name);
}

// The ledger, the printer and the mode memory belong to the fixture, so two windows opened in one
// test share them. That is what lets a test see a mode outlive the window that set it.
class DocumentosTest : public VoucherWindowTest {
protected:
    // The company is set on the printer and the ledger is posted before any window exists, so each
    // window finds its accounts and auxiliaries already there.
    DocumentosTest()
        : engine(std::make_shared<report::FixedFontMetrics>(6.0), sink),
          printer(engine, progress, common::PrinterSettings{}) {
        printer.setCompany(common::testing::sampleCompany());
        postAuxiliaryLedger(book);
    }

    // The tests rely on this for a fixed day and an active window; a window built directly, as in
    // the dates test, must set its own day.
    std::unique_ptr<Tformdocumentos> openWindow(Tformdocumentos::Page page) {
        auto window = std::make_unique<Tformdocumentos>(bd, parameters, printer, modes);
        // The day has to be fixed before openPage, which works out the dates from it. January 2027
        // lies outside the process month, so the windows open on the whole of March 2024 and do
        // not depend on the machine's clock.
        window->setToday([] { return *db::Date::make(2027, 1, 4); });
        window->openPage(page);
        window->show();
        // Keyboard focus is given only within the active window, and the tests on focus and on
        // Enter need it.
        QApplication::setActiveWindow(window.get());
        processEvents();
        return window;
    }

    // Matching the start is enough because the entries go on after the code or name, and the first
    // that fits is taken.
    static void choose(QComboBox& box, const QString& startingWith) {
        const int index = box.findText(startingWith, Qt::MatchStartsWith);
        // findText gives -1 when nothing fits. The ASSERT stops before that index is used, but it
        // leaves only this helper.
        ASSERT_GE(index, 0) << startingWith.toStdString();
        box.setCurrentIndex(index);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is raised by hand to make the window react as it would to a click.
        emit box.activated(index);
        processEvents();
    }

    // Page "Cuenta" on the customers' account, its only customer current.
    std::unique_ptr<Tformdocumentos> customersAccount() {
        auto window = openWindow(Tformdocumentos::kAccountPage);
        choose(*window->lboxcuentas, "1.01.003");
        return window;
    }

    // Page "Auxiliar" on the customer's RUT as a supplier... or as a customer.
    std::unique_ptr<Tformdocumentos> auxiliaryOf(const QString& type, const QString& name) {
        // The type must be chosen first: the list of auxiliaries is empty until then, and the name
        // would not be found.
        auto window = openWindow(Tformdocumentos::kAuxiliaryPage);
        choose(*window->cboxtipoauxiliar, type);
        choose(*window->lboxauxiliar, name);
        return window;
    }

    // The order matters for construction: the sink feeds the engine, and the engine and progress
    // feed the printer.
    report::JobCollector sink;
    report::ReportPrinter engine;
    common::testing::ScriptedProgress progress;
    common::LinePrinter printer;
    // Each window is handed this same object, so the last report mode is held here and not in a
    // window.
    ReportModeMemory modes;
};

TEST_F(DocumentosTest, EachPageOpensWithItsDatesAndNothingChosen) {
    struct Case {
        db::Date today;
        QDate hasta, dueFrom, dueTo;
    };
    // With a day outside March 2024 the dates cover the month, 1 to 31. With the book's own day,
    // the 15th, the query runs up to the 15th and both due dates are the 15th.
    const Case cases[] = {
        {*db::Date::make(2027, 1, 4), {2024, 3, 31}, {2024, 3, 1}, {2024, 3, 31}},
        {TestBook::today(), {2024, 3, 15}, {2024, 3, 15}, {2024, 3, 15}},
    };
    // Two days by two pages make four windows, none of them shown; the dates and boxes must be
    // right after openPage alone.
    for (const Case& c : cases) {
        for (const auto page : {Tformdocumentos::kAccountPage, Tformdocumentos::kAuxiliaryPage}) {
            Tformdocumentos window(bd, parameters, printer, modes);
            window.setToday([&] { return c.today; });
            window.openPage(page);
            // Both pages carry the same set of controls, so the checks below are written once for
            // the two.
            const QueryControls& q =
                page == Tformdocumentos::kAccountPage ? window.cuenta : window.auxiliar;
            // The starting date is the first of the month in both cases; only the end and the due
            // dates move with the day.
            EXPECT_EQ(q.datedesde->date(), QDate(2024, 3, 1));
            EXPECT_EQ(q.datehasta->date(), c.hasta);
            EXPECT_EQ(q.datevencedesde->date(), c.dueFrom);
            EXPECT_EQ(q.datevencehasta->date(), c.dueTo);
            EXPECT_FALSE(q.cboxvencimientos->isChecked());
            // Disabled though already filled: the due dates count only once their box is ticked.
            EXPECT_FALSE(q.datevencedesde->isEnabled());
            EXPECT_FALSE(q.cboxdocumentos->isChecked());
            EXPECT_FALSE(q.cboxtipodocumento->isEnabled());
            EXPECT_TRUE(q.cboxtodos->isChecked());
            // The page constants double as the tab indexes, so reordering the tabs without them
            // would fail here.
            EXPECT_EQ(window.notebook->currentIndex(), page);
        }
    }
    auto account = openWindow(Tformdocumentos::kAccountPage);
    // The reference is read through a free function, not from a window, so it has to be checked
    // before the next window opens and replaces it.
    EXPECT_EQ(forms::screenReference(), "AnalisisCuentaAuxiliar");
    EXPECT_EQ(account->lboxauxiliares->rowCount(), 0) << "no auxiliary before an account";
    EXPECT_EQ(account->lboxcuentas->currentIndex(), -1);
    auto auxiliary = openWindow(Tformdocumentos::kAuxiliaryPage);
    EXPECT_EQ(forms::screenReference(), "AnalisisAuxiliarCuenta");
    EXPECT_EQ(auxiliary->cboxtipoauxiliar->currentIndex(), -1);
    EXPECT_EQ(auxiliary->lboxauxiliar->count(), 0);
}

TEST_F(DocumentosTest, AnAccountListsTheAuxiliariesOfItsType) {
    auto window = openWindow(Tformdocumentos::kAccountPage);
    EXPECT_EQ(window->lboxcuentas->count(), 4) << "the accounts with auxiliaries";
    choose(*window->lboxcuentas, kStock);
    EXPECT_EQ(window->lbeldescripcion->text(), "EXISTENCIAS");
    EXPECT_EQ(columnTexts(*window->lboxauxiliares, 0),
              (std::vector<std::string>{"PERNOS", "TORNILLOS", "TUERCAS"}));
    // Column 0 changes from names to codes and the rows are sorted again by what it shows, so the
    // order of the codes need not match that of the names above.
    window->rbtonrut->click();
    processEvents();
    EXPECT_EQ(columnTexts(*window->lboxauxiliares, 0),
              (std::vector<std::string>{kQuotedCode, kCodeA, kCodeB}));
    EXPECT_EQ(QApplication::focusWidget(), window->lboxauxiliares);

    // Coming back to the window reads the list again and keeps the auxiliary stood on.
    window->lboxauxiliares->setCurrentCell(2, 0);
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers the event before it returns, so the list has been read again by the next
    // line, with no need to process events.
    QApplication::sendEvent(window.get(), &activate);
    EXPECT_EQ(window->lboxauxiliares->currentRow(), 2);
    // Checks the choice behind the row too: the row number could be kept by chance, while the code
    // proves that row 2 is still the same auxiliary.
    EXPECT_EQ(window->accountChoice().auxiliary->rut, kCodeB);
}

TEST_F(DocumentosTest, BoxesThatExcludeOrEnableEachOther) {
    for (const auto page : {Tformdocumentos::kAccountPage, Tformdocumentos::kAuxiliaryPage}) {
        auto window = openWindow(page);
        const QueryControls& q =
            page == Tformdocumentos::kAccountPage ? window->cuenta : window->auxiliar;
        q.cboxdocumentos->click();
        EXPECT_FALSE(q.cboxtodos->isChecked());
        EXPECT_TRUE(q.editdesdenumero->isEnabled());
        q.cboxtodos->click();
        EXPECT_FALSE(q.cboxdocumentos->isChecked());
        EXPECT_FALSE(q.editdesdenumero->isEnabled());
        q.cboxvencimientos->click();
        EXPECT_TRUE(q.datevencehasta->isEnabled());
    }
    auto window = openWindow(Tformdocumentos::kAuxiliaryPage);
    EXPECT_TRUE(window->btondetalleauxiliar->isEnabled());
    choose(*window->cboxtipoauxiliar, "CLIENTES");
    choose(*window->lboxauxiliar, "FERRETERIA");
    EXPECT_EQ(window->lbelrut->text().toStdString(), kCustomer);
    // Choosing the auxiliary is what clears the box; nothing here clicks it. The two report
    // buttons depend on it and go off together.
    EXPECT_FALSE(window->auxiliar.cboxtodos->isChecked()) << "an auxiliary chosen: one account";
    EXPECT_FALSE(window->btondetalleauxiliar->isEnabled());
    EXPECT_FALSE(window->btonsaldoauxiliar->isEnabled());
    // Ticking the box again by hand, with the auxiliary still chosen, brings the button back.
    window->auxiliar.cboxtodos->click();
    EXPECT_TRUE(window->btonsaldoauxiliar->isEnabled());
}

TEST_F(DocumentosTest, AnalysisShowsTheGridAndFollowsIncluyePagados) {
    auto window = customersAccount();
    window->cuenta.btonanalisis->click();
    processEvents();
    // The pointer is null until the analysis has been asked for, so the ASSERT must come before
    // any use of the grid.
    Tformanalisis* grid = window->analysisWindowIfMade();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->lbeltitulo->text(), "Cuenta Nº : 1.01.003   CLIENTES");
    EXPECT_EQ(grid->lbelsubtitulo->text(), "Auxiliar Nº: 76.543.210-3   FERRETERIA EL PERNO");
    // Four rows: two open documents, a blank row and the total at index 3. The last two have
    // nothing in this column.
    EXPECT_EQ(columnTexts(*grid->gridanalisis, 2),
              (std::vector<std::string>{"I 4 18/03/2024 ", "I 3 10/03/2024 ", "", ""}));
    EXPECT_EQ(grid->gridanalisis->item(3, 3)->text(), "T O T A L");
    EXPECT_EQ(grid->gridanalisis->item(3, 6)->text(), "200.000    ");

    window->cuenta.cboxpagados->click();
    // fill is called directly to read the ledger again under the new state of the box, without
    // pressing the button a second time.
    grid->fill();
    EXPECT_EQ(grid->gridanalisis->rowCount(), 6) << "the settled invoice 120 is back";
    // Two rows more move the total from index 3 to 5, yet it stays at 200.000: the settled invoice
    // and its payment cancel out.
    EXPECT_EQ(grid->gridanalisis->item(5, 6)->text(), "200.000    ");
    keepScreenshot(*window, "documentos.png");
    keepScreenshot(*grid, "analisis.png");
}

TEST_F(DocumentosTest, TheAuxiliaryPageShowsTheDocumentsOfTheCurrentAccount) {
    auto window = auxiliaryOf("PROVEEDORES", "FERRETERIA");
    const auto accounts = columnTexts(*window->lboxcuentasauxiliar, 0);
    // The row is looked up, not fixed, so the test does not depend on the order of the accounts.
    // If the account is missing, the result equals the row count and the ASSERT below stops the
    // test.
    const int row = static_cast<int>(std::find(accounts.begin(), accounts.end(), "2.01.001") -
                                     accounts.begin());
    ASSERT_LT(row, window->lboxcuentasauxiliar->rowCount());
    window->lboxcuentasauxiliar->setCurrentCell(row, 0);
    // The current cell is set first and the double click raised by hand, as setCurrentCell does
    // not emit it.
    emit window->lboxcuentasauxiliar->cellDoubleClicked(row, 0);
    processEvents();
    Tformanalisis* grid = window->analysisWindowIfMade();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->lbeltitulo->text(), "Auxiliar Nº : 76.543.210-3   FERRETERIA EL PERNO");
    EXPECT_EQ(grid->lbelsubtitulo->text(), "Cuenta Contable : 2.01.001   PROVEEDORES");
    EXPECT_EQ(columnTexts(*grid->gridanalisis, 2),
              (std::vector<std::string>{"E 1 22/03/2024 ", "", ""}));
    keepScreenshot(*window, "documentos_auxiliar.png");
}

TEST_F(DocumentosTest, EnterOnTheAuxiliariesShowsTheirDocuments) {
    auto window = customersAccount();
    // The list must have the focus before Enter, and the customer must already be current, which
    // customersAccount sees to.
    window->lboxauxiliares->setFocus();
    enter();
    Tformanalisis* grid = window->analysisWindowIfMade();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->lbelsubtitulo->text(), "Auxiliar Nº: 76.543.210-3   FERRETERIA EL PERNO");
}

// Neither window has an account or an auxiliary chosen, and the clicks must pass silently: no job
// in the sink and no message either.
TEST_F(DocumentosTest, ReportButtonsWithoutTheirChoiceDoNothing) {
    auto account = openWindow(Tformdocumentos::kAccountPage);
    account->cuenta.btondetalles->click();
    account->cuenta.btonsaldos->click();
    auto auxiliary = openWindow(Tformdocumentos::kAuxiliaryPage);
    auxiliary->auxiliar.btondetalles->click();
    auxiliary->btondetalleauxiliar->click();
    processEvents();
    EXPECT_TRUE(sink.jobs.empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(DocumentosTest, ReportsPrintAndTheModeIsKept) {
    auto account = customersAccount();
    account->cuenta.btonsaldos->click();
    processEvents();
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_TRUE(has(jobTexts(sink.jobs[0]), "SALDOS DE MOVIMIENTOS DE AUXILIARES"));
    EXPECT_TRUE(messageSeen("Utilizará papel sin foliar ( en blanco ) ?"));
    // The window only passes the mode on; it is read from the fixture's object, where the next
    // window will find it.
    EXPECT_EQ(modes.last(), AuxiliaryReportMode::AuxiliaryBalances);
    keepPdf(sink.jobs[0], "saldos.pdf");

    auto auxiliary = auxiliaryOf("CLIENTES", "FERRETERIA");
    // Choosing the auxiliary cleared this box and disabled the report button, and click on a
    // disabled button does nothing, so without this line no second job would appear.
    auxiliary->auxiliar.cboxtodos->click();
    auxiliary->btondetalleauxiliar->click();
    processEvents();
    // The sink goes on collecting, so the second report is at index 1 and the first is still at 0.
    ASSERT_EQ(sink.jobs.size(), 2u);
    const auto texts = jobTexts(sink.jobs[1]);
    EXPECT_TRUE(has(texts, "MAYOR ANALITICO DE AUXILIARES"));
    // The same RUT is a customer in one account and a supplier in the other. With all accounts
    // asked for, the report must have a heading for each, though the window was opened on
    // CLIENTES.
    EXPECT_TRUE(has(texts, "Cuenta Contable : 1.01.003   CLIENTES"));
    EXPECT_TRUE(has(texts, "Cuenta Contable : 2.01.001   PROVEEDORES"));
    EXPECT_EQ(modes.last(), AuxiliaryReportMode::AccountDetail);
    keepPdf(sink.jobs[1], "mayor_analitico.pdf");
    EXPECT_EQ(book.auditTexts().back(), "Imprime  MAYOR ANALITICO DE AUXILIARES  Auxiliar  : " +
                                            std::string(kCustomer) + "   FERRETERIA EL PERNO");
}

// Unlike the library entry these open no modal window, so the context gives no runner, and the
// window must be found as a child of the one passed to the action.
TEST_F(DocumentosTest, TheMenuEntriesOpenOneWindowOnTheirPage) {
    common::ListingServices listing(common::PrinterSettings{},
                                    [](const common::PrinterSettings&) {});
    forms::KeptWindows kept;
    const common::CurrentUser login = userWith("1111");
    const forms::MenuContext context{.session = book.session(),
                                     .state = book.state(),
                                     .bd = bd,
                                     .parameters = parameters,
                                     .user = login,
                                     .listing = listing,
                                     .runModal = {},
                                     .kept = kept};
    forms::MenuActions actions;
    installMenuActions(actions, context);
    QWidget main;
    actions.find(common::MenuCommand::AccountThenAuxiliary)(&main);
    processEvents();
    auto* window = main.findChild<Tformdocumentos*>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Documentos");
    EXPECT_EQ(window->page(), Tformdocumentos::kAccountPage);
    actions.find(common::MenuCommand::AuxiliaryThenAccount)(&main);
    processEvents();
    // Still one child: the second entry turned the page of the existing window, so the pointer
    // found above remains good for the next check.
    EXPECT_EQ(main.findChildren<Tformdocumentos*>().size(), 1);
    EXPECT_EQ(window->page(), Tformdocumentos::kAuxiliaryPage);
    // The window is closed and its events handled while main, its parent, is still alive.
    window->close();
    processEvents();
}

} // namespace
} // namespace tesela::vouchers
