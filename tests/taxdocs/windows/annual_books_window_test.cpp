// The annual books window offscreen: the chosen book's grid alone, by tax period and span,
// "A PDF" after the paper question, "A Planilla" proposing the book's name.
#include "common/access/current_user.h"
#include "common/widgets/listing_services.h"
#include "forms/kept_windows.h"
#include "forms/menu_actions.h"
#include "platform/report/pdf_export.h"
#include "store/parameters/company_parameters.h"
#include "taxdocs/windows/menu_actions.h"
#include "taxdocs/windows/tformlibrosanual.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/output/windows/window_fixture.h"
#include "tests/taxdocs/taxdocs_fixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace tesela;
using namespace tesela::taxdocs;
using namespace tesela::taxdocs::testing;

namespace {

// The job as a PDF in TESELA_KEEP_SCREENSHOTS, when set, to look at.
void keepAnnualPdf(const report::Job& job, const std::string& name) {
    // Without the environment variable nothing is written, so ordinary runs leave no PDF behind.
    if (const char* folder = std::getenv("TESELA_KEEP_SCREENSHOTS"))
        report::renderJobToPdf(job, std::filesystem::path(folder) / name);
}

// Gives one fixed answer to the message boxes raised while it lives. Keep it in a narrow scope
// around the click that asks the question.
class AnnualPaperAnswer {
public:
    explicit AnnualPaperAnswer(ui::MessageAnswer answer)
        : hook_([answer](const ui::MessageRequest&) { return answer; }) {}

private:
    ui::ScopedMessageHook hook_;
};

// Joins the printing fixture, which catches the print jobs, with the tax book, and stores a small
// year: one sale in January, two in March, and one purchase.
class AnnualBooksWindowTest : public common::testing::PrintingFixture, public TaxDocsBook {
protected:
    AnnualBooksWindowTest() {
        for (const auto& [tipo, numero, month] : std::vector<std::tuple<std::string, double, int>>{
                 {"FACTURA", 1, 1}, {"FACTURA", 2, 3}, {"NCREDITO", 3, 3}}) {
            TaxDocument d = documentOf(TaxBook::Sales, tipo, numero, 1000);
            // Only the tax period moves; the document date stays as documentOf set it. A window
            // that filtered by date would not tell the January sale from the others.
            d.mesProceso = month;
            insertDocument(bd, d);
        }
        TaxDocument purchase = documentOf(TaxBook::Purchases, "FACTURA", 9, 500);
        // The purchase keeps the process month of the fixture, which falls inside both spans used
        // below.
        purchase.correlativo = 1;
        insertDocument(bd, purchase);
    }

    store::CompanyParameters parameters;
    output::testing::MessageLog messages;
    output::testing::FileDialogScript files;
    test_support::TempFolder folder;
};

TEST_F(AnnualBooksWindowTest, TheChosenBooksGridOverTheSpan) {
    Tformlibrosanual window(bd, parameters, printer);
    EXPECT_EQ(window.windowTitle(), "Libros Anuales");
    // The window proposes the whole year of the book, so the three sales are listed before
    // anything is touched.
    EXPECT_EQ(window.editdesde->date(), QDate(2024, 1, 1));
    EXPECT_EQ(window.edithasta->date(), QDate(2024, 12, 31));
    // The window has not been shown, so isVisible would be false for both grids. isHidden tells
    // which one was hidden on purpose.
    EXPECT_FALSE(window.Ventas->isHidden());
    EXPECT_TRUE(window.COMPRAS->isHidden());
    EXPECT_EQ(window.Ventas->rowCount(), 3);
    window.editdesde->setDate(QDate(2024, 2, 1));
    // Moving the start to February drops the January sale, 3 rows to 2, without any button: the
    // date change itself refills the grid.
    EXPECT_EQ(window.Ventas->rowCount(), 2);
    window.editlibro->setCurrentIndex(1);
    // The text is pinned as the window displays it, spelling included.
    EXPECT_EQ(window.editlibro->currentText(), "Libo de Compras");
    EXPECT_TRUE(window.Ventas->isHidden());
    EXPECT_FALSE(window.COMPRAS->isHidden());
    // The span chosen for the sales also holds for the purchases, so switching books keeps the
    // dates.
    EXPECT_EQ(window.COMPRAS->rowCount(), 1);
    output::testing::keepScreenshot(window, "tformlibrosanual.png");
}

TEST_F(AnnualBooksWindowTest, PdfPrintsTheBookAndPlanillaProposesItsName) {
    Tformlibrosanual window(bd, parameters, printer);
    {
        // Answers the paper question. The block ends before the spreadsheet click, so this answer
        // does not reach it.
        AnnualPaperAnswer paper(ui::MessageAnswer::Yes);
        window.btonpdf->click();
    }
    const report::Job& job = onlyJob();
    EXPECT_NE(job.pages[0].findText("LIBRO DE VENTAS"), nullptr);
    // The count is looked for on the last page, and 3 matches the full year, credit note included.
    EXPECT_NE(job.pages.back().findText("Cantidad de Documentos  =  3"), nullptr);
    keepAnnualPdf(onlyJob(), "annual_sales.pdf");
    // The scripted dialog needs its answer before the click, because the click asks for the file
    // and writes it in one go.
    files.answer = QString::fromStdString((folder / "ventas.xls").string());
    window.btonplanilla->click();
    ASSERT_EQ(files.asked.size(), 1u);
    // The proposed name comes from the chosen book, while the file lands at the path the dialog
    // answered.
    EXPECT_EQ(files.asked[0].proposedName, "Libro de Ventas");
    EXPECT_TRUE(std::filesystem::exists(folder / "ventas.xls"));
}

TEST_F(AnnualBooksWindowTest, TheMenuEntryReachesItsOneWindow) {
    common::ListingServices listing{common::PrinterSettings{}, [](const common::PrinterSettings&) {
                                    }};
    forms::KeptWindows kept;
    common::CurrentUser login;
    const forms::MenuContext context{.session = book.session(),
                                     .state = book.state(),
                                     .bd = bd,
                                     .parameters = parameters,
                                     .user = login,
                                     .listing = listing,
                                     .runModal = [](QDialog&) { return 0; },
                                     .kept = kept};
    forms::MenuActions actions;
    taxdocs::installMenuActions(actions, context);
    // Serves as the parent of the window, which is how findChildren can count what the action
    // created.
    QWidget main;
    auto action = actions.find(common::MenuCommand::AnnualBooks);
    // The entry must exist before it is called, so a missing registration ends the test here.
    ASSERT_TRUE(action);
    action(&main);
    action(&main); // a second use brings up the same window
    // Lets pending events run before the state of the window is examined.
    output::testing::processEvents();
    // One child after two calls shows that the kept window was reused.
    ASSERT_EQ(main.findChildren<Tformlibrosanual*>().size(), 1);
    EXPECT_TRUE(main.findChild<Tformlibrosanual*>()->isVisible());
    main.findChild<Tformlibrosanual*>()->close();
}

} // namespace
