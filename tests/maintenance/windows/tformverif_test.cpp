// Tformverif offscreen on a damaged test book: its tabs and help labels, a check run from its
// button into the memo, the question before deletions nobody ticked, and the memo printed.
#include "common/access/current_user.h"
#include "common/printing/line_printer.h"
#include "common/widgets/listing_services.h"
#include "forms/kept_windows.h"
#include "forms/menu_actions.h"
#include "maintenance/windows/tformverif.h"
#include "maintenance/windows/verification_menu_actions.h"
#include "platform/db/connection.h"
#include "platform/report/job_sink.h"
#include "platform/report/pdf_export.h"
#include "platform/report/report_printer.h"
#include "store/parameters/company_parameters.h"
#include "tests/support/golden.h"
#include "tests/support/user_error_of.h"
#include "tests/taxdocs/centralization_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace tesela::maintenance {
namespace {

// Each test damages the book with one record, clicks a button by its caption and reads the memo of
// the tab it writes to. The window gets its outside services as callbacks: questions, notices and
// help topics are stored in lists, and answer decides every question. Printing runs from the
// window through printer and engine into sink, where the finished job can be compared.
class TformverifTest : public ::testing::Test, public taxdocs::testing::CentralizationBook {
protected:
    // The members are built in the order they depend on each other: sink, engine, printer, window.
    // Fixed character widths keep the page layout independent of the fonts installed on the
    // machine.
    TformverifTest()
        : engine(std::make_shared<report::FixedFontMetrics>(6.0), sink),
          printer(engine, progress, common::PrinterSettings{}) {
        // Printed pages can carry the date and time, so the clock is held at 15/03/2024 10:30:00
        // to keep the output the same on every run.
        printer.setClock([] {
            return common::PrintStamp{*db::Date::make(2024, 3, 15), db::Time{10, 30, 0}};
        });
        Tformverif::Services services;
        services.ask = [this](const QString& text) {
            questions.push_back(text);
            return answer;
        };
        services.inform = [this](const QString& text) {
            messages.push_back(text);
        };
        services.openHelp = [this](const QString& topic) {
            topics.push_back(topic);
        };
        window = std::make_unique<Tformverif>(bd, parameters, printer, services);
        window->show();
    }
    // The memo as lines. An empty memo gives a list with one empty string, not an empty list.
    QStringList memo(int tab) const { return window->memo(tab)->toPlainText().split('\n'); }
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after a
    // missing button still run and may fail too.
    void click(const QString& caption) {
        QPushButton* button = window->button(caption);
        ASSERT_NE(button, nullptr) << caption.toStdString();
        button->click();
    }

    store::CompanyParameters parameters;
    report::JobCollector sink;
    report::ReportPrinter engine;
    common::SilentProgress progress;
    common::LinePrinter printer;
    std::unique_ptr<Tformverif> window;
    std::vector<QString> questions, messages, topics;
    bool answer = true;
};

TEST_F(TformverifTest, NineTabsButtonsAndHelpLabels) {
    EXPECT_EQ(window->windowTitle(), "Verificación de la Información");
    QStringList tabs;
    for (int i = 0; i < window->tabs()->count(); ++i)
        tabs << window->tabs()->tabText(i);
    // The order matters beyond this test, because memo() and printTab() take the tab's index: 3 is
    // "Boletas de Ventas" and 5 is "Comprobantes".
    EXPECT_EQ(tabs, (QStringList{"Ventas", "Compras", "Boletas de Honorarios", "Boletas de Ventas",
                                 "Comprobantes sin Análisis", "Comprobantes",
                                 "Análisis sin Comprobante", "Cuentas Contables", "Auxiliares"}));
    // Captions are the keys that click() looks buttons up by, so changing one here means changing
    // the tests that use it.
    for (const char* caption :
         {"Ventas", "Compras", "Boletas Honorarios", "Tipo boletas", "Boletas", "Sus Análisis",
          "Comprobante", "Verifica análisis", "Lee Comprobante", "Ver sus Comprobantes",
          "Cuentas Contables", "Auxiliares", "Imprime"})
        EXPECT_NE(window->button(caption), nullptr) << caption;
    EXPECT_EQ(window->rebuildBox()->text(), "Reconstruye análisis");
    EXPECT_EQ(window->deleteOrphansBox()->text(), "Elimina líneas sin comprobantes");
    for (const char* label : {"Recostruye Tablas", "Errores Frecuentes"}) {
        auto* help = window->findChild<QLabel*>(label);
        ASSERT_NE(help, nullptr) << label;
        // Takes the text between the first and second quotation marks, which is the link's target:
        // from <a href="CreaBase"> it gives CreaBase.
        const QString topic = help->text().section('"', 1, 1);
        // Emitting the signal directly does what a click on the link would, without having to find
        // its position on the screen.
        emit help->linkActivated(topic);
    }
    EXPECT_EQ(topics, (std::vector<QString>{"CreaBase", "Errores"}));
}

TEST_F(TformverifTest, RefusedDeletionChangesNothing) {
    // Written straight into comd2024 with no header added to comc2024, which makes it a line
    // without a voucher.
    year().execute("INSERT INTO comd2024 (Fecha, Folio, Tipo, Linea, Cuenta, Debe, Haber) VALUES "
                   "('2024-03-09', 9, 'I', 1, '1.01.001', 10, 0)");
    answer = false;
    click("Comprobante");
    ASSERT_EQ(questions.size(), 1u);
    // The question has to show what would be deleted, built from the row: its date, 2024-03-09,
    // then folio 9 and type I.
    EXPECT_TRUE(questions.front().contains("09/03/2024  9  I    Linea eliminada "));
    // The memo lists the line as "eliminada" even though the answer was no; the closing "No se
    // hicieron cambios" is what tells the user that nothing was written, and the count below
    // confirms it.
    EXPECT_EQ(memo(5),
              (QStringList{"09/03/2024  9  I    Linea eliminada ", "No se hicieron cambios"}));
    EXPECT_EQ(db::numberOf(year().scalar("SELECT count(*) FROM comd2024")), 1);
}

TEST_F(TformverifTest, TipoBoletasAsksWithTheCountFirst) {
    // The amounts agree with each other, 1000 less 100 leaving 900, so the receipt is sound and
    // only its document type is in question.
    addFee({10, 1000, 100, 900, {{"3.01.001", 1000}}});
    answer = false;
    click("Tipo boletas");
    ASSERT_EQ(questions.size(), 1u);
    // The number in front is the count of receipts concerned, here the single one added above.
    // After the refusal its type must still read BELECTRON.
    EXPECT_TRUE(questions.front().startsWith("1 boletas de honorarios"));
    EXPECT_EQ(db::textOf(year().scalar("SELECT tipodocumento FROM bolhonorarios")), "BELECTRON");
}

TEST_F(TformverifTest, ReceiptsTabPrintsItsMemo) {
    // The receipt's own amounts add up, 1000 + 190 = 1190, but its account line carries 900
    // instead of 1000. That gap of 100 is why the check reports it as "Descuadrada".
    addDaily({"BOLETA", 1001, 1250, 1190, 0, 0, 1000, 190, {{"4.01.001", 900}}});
    click("Boletas");
    EXPECT_EQ(memo(3),
              (QStringList{"06/03/2024  Sucursal   Bol. Desde 1001   Descuadrada", "FIN"}));
    window->printTab(3);
    // One print call must give one job, and that job is then compared with the stored page.
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_TRUE(test_support::matchesGoldenFile(
        sink.jobs.front(), std::filesystem::path(TESELA_TFORMVERIF_GOLDEN_DIR) / "boletas.txt"));
    // TESELA_SCREENSHOTS=<folder> keeps the page as a PDF, to look at.
    if (const char* folder = std::getenv("TESELA_SCREENSHOTS"))
        report::renderJobToPdf(sink.jobs.front(),
                               std::filesystem::path(folder) / "verificacion_boletas.pdf");
}

TEST_F(TformverifTest, MenuEntryRefusesDigitador) {
    common::ListingServices listing(common::PrinterSettings{},
                                    [](const common::PrinterSettings&) {});
    forms::KeptWindows kept;
    common::CurrentUser login("ANA", "CONTADOR", "1111", {});
    std::vector<QString> shown;
    const forms::MenuContext context{.session = book.session(),
                                     .state = book.state(),
                                     .bd = bd,
                                     .parameters = parameters,
                                     .user = login,
                                     .listing = listing,
                                     .runModal =
                                         [&](QDialog& dialog) {
                                             // The dialog is examined here, while the entry is
                                             // running it. Returning 0 at once replaces the event
                                             // loop, which would otherwise wait for a user.
                                             EXPECT_NE(qobject_cast<Tformverif*>(&dialog), nullptr);
                                             shown.push_back(dialog.windowTitle());
                                             return 0;
                                         },
                                     .kept = kept};
    forms::MenuActions actions;
    installVerificationMenuAction(actions, context);
    const forms::MenuAction open = actions.find(common::MenuCommand::Verification);
    ASSERT_TRUE(open);
    QWidget main;
    open(&main);
    EXPECT_EQ(shown, (std::vector<QString>{"Verificación de la Información"}));
    // The context was built with login, so the new user takes effect without installing the action
    // again.
    login = common::CurrentUser("LUIS", "DIGITADOR", "1111", {});
    EXPECT_EQ(test_support::userErrorOf([&] { open(&main); }), kVerificationRefused);
    // Still 1 from the first call: the refusal comes before any dialog is run.
    EXPECT_EQ(shown.size(), 1u);
}

} // namespace
} // namespace tesela::maintenance
