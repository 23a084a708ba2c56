// The accounts window offscreen on the test book: the grid with every flag, a new account typed
// through the masked code and the level's up/down button, the flags shown where they mean
// something, the rights, closing with a pending account, the questions of the chart rules, the
// plan print and the round trip through "A Excel" and "Desde Excel".
#include "output/query_windows/import_result_window.h"
#include "platform/report/pdf_export.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"
#include "registers/windows/tformcuentas.h"
#include "tests/registers/windows/chart_window_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <cstdlib>

namespace tesela::registers {
namespace {

using namespace testing;

// Opens the accounts window on the test chart and offers helpers that type, choose and move as a
// user would. Each helper processes events before returning, so a test can check the controls
// straight away.
class TformcuentasTest : public ChartWindowTest {
protected:
    // The window belongs to the caller, but works on the fixture's bd and printer. The rights
    // string is passed on to the user, and the default is the one with every digit set.
    std::unique_ptr<Tformcuentas> open(const std::string& rights = "1111") {
        auto window = std::make_unique<Tformcuentas>(bd, userWith(rights), &printer);
        showActive(*window);
        return window;
    }
    static void typeDescription(Tformcuentas& window, const QString& text) {
        window.editdescripcion->setText(text);
        // Must follow setText, which clears the flag in QLineEdit; otherwise commit() would see a
        // text nobody typed.
        window.editdescripcion->setModified(true);
        window.editdescripcion->commit();
        processEvents();
    }
    static void choose(ui::DBComboBox* combo, const QString& text) {
        const int index = combo->findText(text);
        // A missing text ends this helper only, and the calling test continues with the old
        // choice.
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, the signal Qt reserves for the user's
        // choice, so it is sent by hand.
        emit combo->activated(index);
        processEvents();
    }
    // Takes digits without dots: inserted from position 0, they fill the mask's free places and
    // skip its separators. With the three-level mask, "202001" becomes 2.02.001. The level must be
    // set first, because it decides how many digits fit.
    static void typeCode(Tformcuentas& window, const QString& digits) {
        window.editcodigo->setFocus();
        window.editcodigo->setCursorPosition(0);
        window.editcodigo->insert(digits);
        processEvents();
    }
    // Moves the chart table that the window shares; the events let the window's fields follow to
    // the new account.
    bool goTo(const std::string& code) {
        const bool found = bd.Cuentas().locate("Cuenta", {db::Value{code}});
        processEvents();
        return found;
    }
};

TEST_F(TformcuentasTest, TheGridShowsTheWholeChartWithEveryFlag) {
    auto window = open();
    EXPECT_EQ(window->windowTitle(), "Cuentas Contables");
    QStringList titles;
    auto& model = window->gridcuentas->dataModel();
    for (int column = 0; column < model.columnCount(); ++column)
        titles << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Cuenta", "Descripción", "Nivel", "Imputable", "TipoAuxiliar",
                                   "Auxiliar", "CentroCosto", "Habilitada", "Clasificación",
                                   "TipoCuenta", "Item de Gasto"}));
    // The test book's chart has 17 accounts; the import tests further down count from this number.
    EXPECT_EQ(model.rowCount(), 17);
    EXPECT_TRUE(window->gridcuentas->isReadOnly());
    // While nothing is being edited, the panel for entering is shown and the one for accepting is
    // hidden.
    EXPECT_TRUE(window->pnelingresa->isVisible());
    EXPECT_FALSE(window->pnelacepta->isVisible());
    keepScreenshot(*window, "tformcuentas.png");
}

TEST_F(TformcuentasTest, FlagsShowOnlyWhereTheyMeanSomething) {
    auto window = open();
    // For each account, whether the window shows the two groups of flags.
    struct Case {
        std::string code;
        bool lineFlags; // Auxiliar, Centro de Costo, Item de Gasto
        bool auxTypes;  // Tipo Auxiliar, Es Fac/Hon.
    };
    // 1 and 1.01 are group accounts and show no flags. 1.01.001 shows the line flags, but has no
    // auxiliary, so its types stay hidden; 1.01.003 shows both groups.
    for (const Case& c : std::vector<Case>{{"1", false, false},
                                           {"1.01", false, false},
                                           {"1.01.001", true, false},
                                           {"1.01.003", true, true}}) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(goTo(c.code));
        EXPECT_EQ(window->editcuenta->text().toStdString(), c.code);
        EXPECT_EQ(window->cboxauxiliar->isVisible(), c.lineFlags);
        EXPECT_EQ(window->cboxcentrocosto->isVisible(), c.lineFlags);
        EXPECT_EQ(window->cboxitemgasto->isVisible(), c.lineFlags);
        EXPECT_EQ(window->cboxtipoauxiliar->isVisible(), c.auxTypes);
        EXPECT_EQ(window->cboxtipocuenta->isVisible(), c.auxTypes);
    }
    ASSERT_TRUE(goTo("1.01.003"));
    keepScreenshot(*window, "tformcuentas-auxiliar.png");
    // Ticking "Auxiliar" shows the types at once.
    ASSERT_TRUE(goTo("1.01.001"));
    // The click also starts an edit of the account, which is why the accept panel appears.
    window->cboxauxiliar->click();
    processEvents();
    EXPECT_TRUE(window->cboxtipoauxiliar->isVisible());
    EXPECT_TRUE(window->pnelacepta->isVisible());
    // Cancelling drops the tick, and the types are hidden again with it.
    window->cancela();
    processEvents();
    EXPECT_FALSE(window->cboxtipoauxiliar->isVisible());
}

TEST_F(TformcuentasTest, ANewAccountIsTypedThroughTheMaskOfItsLevel) {
    auto window = open();
    window->ingresa();
    processEvents();
    EXPECT_TRUE(window->pnelacepta->isVisible());
    // During entry the masked editor takes the place of the plain code field, and the level can be
    // changed; both go back once the account is accepted.
    EXPECT_TRUE(window->editcodigo->isVisible());
    EXPECT_FALSE(window->editcuenta->isVisible());
    EXPECT_TRUE(window->spinnivel->isEnabled());
    EXPECT_EQ(window->spinnivel->value(), 1);
    EXPECT_EQ(window->spinnivel->maximum(), 3);

    // The level comes before the code: at level 1 the mask would have no room for six digits.
    window->spinnivel->setValue(3);
    processEvents();
    typeCode(*window, "202001");
    EXPECT_EQ(window->typedCode(), "2.02.001");
    // Down to level 2: the mask is cut and keeps what still fits.
    window->spinnivel->stepDown();
    processEvents();
    EXPECT_EQ(window->spinnivel->value(), 2);
    EXPECT_EQ(window->typedCode(), "2.02");
    typeDescription(*window, "OTROS PASIVOS");
    choose(window->cboxclasificacion, "PASIVO");
    keepScreenshot(*window, "tformcuentas-ingresa.png");
    window->acepta();
    processEvents();

    // The stream after << runs only if a box was shown, so front() always has an element to
    // return.
    EXPECT_TRUE(boxes.asked.empty()) << boxes.asked.front().toStdString();
    EXPECT_TRUE(stored("2.02"));
    EXPECT_EQ(book.auditTexts().back(), "Ingresa Cuenta 2.02");
    EXPECT_TRUE(window->pnelingresa->isVisible());
    EXPECT_FALSE(window->editcodigo->isVisible());
    EXPECT_FALSE(window->spinnivel->isEnabled());

    // The next one starts at level 2, as PASIVO, with the mask "0.00".
    window->ingresa();
    processEvents();
    EXPECT_EQ(window->spinnivel->value(), 2);
    EXPECT_EQ(window->cboxclasificacion->currentText(), "PASIVO");
    // Under "0.00" the digits 101 read as 1.01, an account the chart already has.
    typeCode(*window, "101");
    // Inserting text from code does not make Qt emit editingFinished, so the signal that leaving
    // the field would give is sent here to trigger the check for duplicates.
    emit window->editcodigo->editingFinished();
    processEvents();
    ASSERT_FALSE(boxes.asked.empty());
    EXPECT_EQ(boxes.asked.back(), "Cuenta 1.01 ya existe");
    window->cancela();
    processEvents();
    EXPECT_TRUE(window->pnelingresa->isVisible());
}

TEST_F(TformcuentasTest, WithoutTheRightsTheAccountsAreOnlyLookedAt) {
    // With only the first digit set, the buttons to enter, delete and import are disabled.
    auto window = open("1000");
    EXPECT_FALSE(window->btoningresa->isEnabled());
    EXPECT_FALSE(window->btonelimina->isEnabled());
    EXPECT_FALSE(window->btondesdeexcel->isEnabled());
    ASSERT_TRUE(goTo("1.01.001"));
    EXPECT_FALSE(window->cboxhabilitada->isEnabled());
    window->ingresa(); // reached some other way than the button
    processEvents();
    EXPECT_EQ(boxes.asked.back(), "No tiene permiso para ingresar");
    // The refusal comes before the table starts a new row, so there is nothing left to cancel.
    EXPECT_EQ(bd.Cuentas().state(), db::DataSetState::Browse);
}

TEST_F(TformcuentasTest, ClosingRunsAceptaAndARefusedAccountKeepsTheWindowOpen) {
    auto window = open();
    window->ingresa();
    processEvents();
    // Level 2 makes 202 read as 2.02. The description is left out on purpose, so that accepting on
    // close fails.
    window->spinnivel->setValue(2);
    typeCode(*window, "202");
    window->sale();
    processEvents();
    EXPECT_TRUE(window->isVisible()) << "no description: the account stays to be corrected";
    EXPECT_EQ(boxes.asked.back(), "Debe ingresar Descripción");

    // The pending account survived the refused close, so completing its missing data is enough;
    // the code is not typed again. The second sale() stores it and closes the window.
    choose(window->cboxclasificacion, "PASIVO");
    typeDescription(*window, "OTROS PASIVOS");
    window->sale();
    processEvents();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(stored("2.02"));
    EXPECT_EQ(book.auditTexts().back(), "Ingresa Cuenta 2.02");
}

// The voucher is posted first so that 1.01.001 has movements, while 1.02.001 has none and can be
// deleted.
TEST_F(TformcuentasTest, TheChartRulesAskAndWarnThroughTheWindow) {
    (void)book.postVoucher(
        {"I",
         1,
         5,
         "Venta",
         {store::testing::debit("1.01.001", 10), store::testing::credit("4.01.001", 10)}});
    auto window = open();
    ASSERT_TRUE(goTo("1.01.001"));
    typeDescription(*window, "CAJA CHICA");
    // The box is a warning, not a refusal: the change is then accepted and audited.
    EXPECT_EQ(boxes.asked.back(), "Cuenta Contable con movimientos ");
    window->acepta();
    processEvents();
    EXPECT_EQ(book.auditTexts().back(), "Modifica Cuenta 1.01.001");

    ASSERT_TRUE(goTo("1.02.001"));
    // The one scripted No keeps the account. The second elimina() finds no answer left, gets Yes
    // and deletes it.
    boxes.answers = {ui::MessageAnswer::No};
    window->elimina();
    processEvents();
    EXPECT_EQ(boxes.asked.back(), "¿Seguro que desea eliminar cuenta : 1.02.001 ?");
    EXPECT_TRUE(stored("1.02.001"));
    window->elimina();
    processEvents();
    EXPECT_FALSE(stored("1.02.001"));
    EXPECT_EQ(book.auditTexts().back(), "Elimina  Cuenta 1.02.001");
}

TEST_F(TformcuentasTest, ThePlanIsPrintedAndRendersToPdf) {
    // The heading is set before the window prints, as the job is recorded at that moment.
    printer.setCompany(
        common::CompanyHeading{"COMERCIAL LOS ANDES LTDA.", "76.111.222-3", "", "", "", "", ""});
    auto window = open();
    window->imprime();
    processEvents();
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_EQ(sink.jobs[0].pages.size(), 4u);
    EXPECT_EQ(book.auditTexts().back(), "Imprime   Plan de Cuentas ");
    // With TESELA_KEEP_PDF set, the file goes to that folder and can be looked at after the run;
    // otherwise it goes to the test's temporary folder.
    const char* keep = std::getenv("TESELA_KEEP_PDF");
    const auto pdf =
        (keep != nullptr ? std::filesystem::path(keep) : folder.path()) / "plan-de-cuentas.pdf";
    report::renderJobToPdf(sink.jobs[0], pdf);
    // Only shows that a PDF of some size was written; its layout is not checked.
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
}

TEST_F(TformcuentasTest, TheExportReadBackRefusesEveryAccountAlreadyInTheChart) {
    auto window = open();
    FileDialogScript dialogs;
    // One answer serves both dialogs: the export writes this file and the import then reads the
    // same one.
    dialogs.answer = QString::fromStdString((folder / "Cuentas Contables.xls").string());
    window->aExcel();
    processEvents();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].proposedName, "Cuentas Contables");
    ASSERT_TRUE(std::filesystem::exists(folder / "Cuentas Contables.xls"));

    window->desdeExcel();
    processEvents();
    // The result window is a child of the accounts window, so it is looked up there and goes away
    // with it.
    auto* result = window->findChild<output::ImportResultWindow*>();
    ASSERT_NE(result, nullptr);
    const QStringList lines = result->lines();
    EXPECT_EQ(lines.value(0), "Cuentas importadas : 0");
    EXPECT_EQ(lines.value(1), "Filas rechazadas : 17");
    // Row 1 holds the column titles, so the first account of the export is reported as row 2.
    EXPECT_EQ(lines.value(2), "Fila 2  Cuenta 1  : Cuenta 1 ya existe");
    keepScreenshot(*result, "importa-plan.png");
    // None of the 17 accounts read back was added a second time.
    EXPECT_EQ(bd.Cuentas().recordCount(), 17);
}

TEST_F(TformcuentasTest, AnImportReportListsEachRefusedRowWithItsReason) {
    const auto file = folder / "plan.csv";
    // The rows are ordered so that each meets a different rule. Parents stand before their
    // children, so 5 is already accepted when 5.01 asks for its upper level.
    test_support::writeFile(file, "Cuenta;Descripción;Nivel;Clasificación;Auxiliar;Tipo Auxiliar\n"
                                  "5;OTROS ACTIVOS;1;ACTIVO;;\n"
                                  "5.1;MAL FORMATO;2;ACTIVO;;\n"
                                  "6.01;HUERFANA;2;PASIVO;;\n"
                                  "6.01.001;HIJA;3;PASIVO;;\n"
                                  "5.02;RARA;2;ACTIVOS;;\n"
                                  "1.01.001;CAJA;3;ACTIVO;;\n"
                                  "5.01;DEUDORES;2;ACTIVO;;\n"
                                  "5.01.001;CLIENTES;3;ACTIVO;Si;\n");
    auto window = open();
    FileDialogScript dialogs;
    dialogs.answer = QString::fromStdString(file.string());
    window->desdeExcel();
    processEvents();
    auto* result = window->findChild<output::ImportResultWindow*>();
    ASSERT_NE(result, nullptr);
    // Rows 2 and 8, accounts 5 and 5.01, are imported. 5.1 has one digit where the second level
    // needs two; 6.01 has no account 6 above it, and 6.01.001 is then refused because its parent
    // was refused in this same file. The others fail on an unknown class, an existing code and an
    // auxiliary without its type.
    EXPECT_EQ(
        result->lines(),
        (QStringList{"Cuentas importadas : 2", "Filas rechazadas : 6",
                     "Fila 3  Cuenta 5.1  : Cuenta 5.1 no completa el formato 0.00 del nivel 2",
                     "Fila 4  Cuenta 6.01  : Cuenta sin nivel anterior",
                     "Fila 5  Cuenta 6.01.001  : Cuenta superior 6.01 rechazada",
                     "Fila 6  Cuenta 5.02  : Clasificación desconocida : ACTIVOS",
                     "Fila 7  Cuenta 1.01.001  : Cuenta 1.01.001 ya existe",
                     "Fila 9  Cuenta 5.01.001  : Debe ingresar Tipo Auxiliar"}));
    keepScreenshot(*result, "importa-plan-rechazos.png");
    // The 17 accounts of the book plus the two imported; refused rows do not undo the accepted
    // ones.
    EXPECT_EQ(bd.Cuentas().recordCount(), 19);
}

} // namespace
} // namespace tesela::registers
