// The fee receipt windows driven as the user would: a receipt typed with its retention computed
// as the gross is left and accepted whole; a cancelled one stores nothing while a fee earner
// registered on the way stays; the rights on the buttons; a centralized receipt only shown;
// the sworn statement written through the save dialog; the menu entries.
#include "common/widgets/listing_services.h"
#include "forms/kept_windows.h"
#include "forms/menu_actions.h"
#include "output/query_windows/import_result_window.h"
#include "registers/windows/tformhonorarios.h"
#include "store/parameters/company_parameters.h"
#include "taxdocs/windows/menu_actions.h"
#include "taxdocs/windows/tformbolhonorarios.h"
#include "taxdocs/windows/tformdeclaracionhonorarios.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/output/windows/window_fixture.h"
#include "tests/taxdocs/fee_fixture.h"
#include "tests/taxdocs/windows/window_typing.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <fstream>
#include <sstream>

using namespace tesela;
using namespace tesela::taxdocs;
using namespace tesela::taxdocs::testing;

namespace {

// Exercises the fee receipt window and the sworn statement window by calling the methods behind
// their buttons, over a fixture database. A receipt goes through ingresa, the typed header,
// detalles, the items and acepta or cancela, with editingReceipt telling whether it is still open.
// Dialogs are answered by a modal runner or a file dialog script, messages are read from answers
// and printed listings from sink. The results are then checked in the tables, the output files or
// the print jobs.
class FeeWindowsTest : public common::testing::PrintingFixture, public FeeBookFixture {
protected:
    // Opens the receipts table before a test body builds its window; the menu page test also moves
    // this same table's cursor.
    FeeWindowsTest() { bd.BolHonorarios().open(); }

    store::CompanyParameters parameters;
    // Holds the messages in order, so back() is the one the last step caused. Questions are
    // answered so that cancelling and deleting go ahead.
    Answers answers;
};

TEST_F(FeeWindowsTest, AReceiptTypedAndAccepted) {
    Tformbolhonorarios window(bd, parameters, supervisor, printer);
    // Returns at once for whatever dialog the window runs, so the test cannot hang waiting for a
    // user.
    window.setModalRunner([](QDialog&) { return 0; });
    output::testing::keepScreenshot(window, "tformbolhonorarios_menu.png");
    window.ingresa();
    ASSERT_TRUE(window.editingReceipt());
    EXPECT_EQ(window.pagecontrol->currentIndex(), 1);
    // A new receipt comes with its kind and payable account filled in; the account is the one the
    // chart marks as payable, and without it there is no entry.
    EXPECT_EQ(window.cboxtipo->currentText(), QStringLiteral("BELECTRON"));
    EXPECT_EQ(window.editcuenta->text(), QString::fromLatin1(kPayableAccount));
    EXPECT_EQ(window.lbldescuenta->text(), QStringLiteral("HONORARIOS POR PAGAR"));
    // No receipt is stored yet, so numbering starts at 1.
    EXPECT_EQ(window.spincorrelativo->value(), 1);
    EXPECT_EQ(window.lblretencion->text(), QStringLiteral("10,75% Retención"));
    // Typed without dots; leaving the field rewrites it as 12.345.678-5, the form used in the key,
    // and looks up the name.
    type(window.editrut, QStringLiteral("12345678-5"));
    EXPECT_EQ(window.editrut->text(), QString::fromLatin1(kEarnerRut));
    EXPECT_EQ(window.lblnombre->text(), QStringLiteral("MARÍA JOSÉ ÑUÑEZ"));
    type(window.editnumero, QStringLiteral("4501"));
    type(window.editbruto, QStringLiteral("100000"));
    // The retention is 10,75% of the gross, 100.000 x 0,1075 = 10.750, and what is paid is the
    // rest, 89.250.
    EXPECT_EQ(window.editretencion->text(), QStringLiteral("10.750"));
    EXPECT_EQ(window.editliquido->text(), QStringLiteral("89.250"));
    window.detalles();
    // Opening the items locks the RUT, which is part of the receipt's key.
    EXPECT_FALSE(window.editrut->isEnabled());
    EXPECT_TRUE(window.btonacepta->isVisibleTo(&window));
    // The item carries the gross of 100.000, not the 89.250 left after the retention.
    typeItem(window.griditems, 0,
             {QString::fromLatin1(kExpenseAccount), QStringLiteral("Asesoría"),
              QStringLiteral("ADM"), QStringLiteral("LUZ"), QStringLiteral("100.000")});
    output::testing::keepScreenshot(window, "tformbolhonorarios_boleta.png");
    ASSERT_TRUE(window.acepta()) << (answers.texts.empty() ? "" : answers.texts.back());
    EXPECT_FALSE(window.editingReceipt());
    // A receipt is found by kind, RUT and number together; the number alone does not identify it.
    const auto stored = loadFeeReceipt(bd, {"BELECTRON", kEarnerRut, 4501});
    ASSERT_TRUE(stored);
    // In a fee receipt valorIva holds the retention and total the amount after it, not the gross.
    EXPECT_EQ(stored->valorIva, 10750);
    EXPECT_EQ(stored->total, 89250);
    EXPECT_EQ(stored->correlativo, 1);
    EXPECT_EQ(stored->items.size(), 1u);
    EXPECT_EQ(book.auditTexts().back(), "Ingresa  BOLHONORARIOS  12.345.678-5 4501");
}

TEST_F(FeeWindowsTest, CancellingStoresNothingButTheFeeEarnerRegisteredOnTheWayStays) {
    Tformbolhonorarios window(bd, parameters, supervisor, printer);
    bool registerShown = false;
    // Plays the user inside the register that opens for an unknown RUT. The new record already has
    // the RUT, formatted, so only the name is missing before it is accepted. The flag proves that
    // the register did open, since the checks in here would otherwise be skipped unnoticed.
    window.setModalRunner([&](QDialog& dialog) {
        if (auto* earners = dynamic_cast<registers::Tformhonorarios*>(&dialog)) {
            registerShown = true;
            EXPECT_EQ(bd.Honorarios().field("Rut").asString(), "11.111.111-1");
            bd.Honorarios().field("Nombre").setAsString("ANA NUEVA");
            earners->acepta();
        }
        return 0;
    });
    window.ingresa();
    type(window.editrut, QStringLiteral("11111111-1"));
    EXPECT_TRUE(registerShown);
    EXPECT_EQ(window.lblnombre->text(), QStringLiteral("ANA NUEVA"));
    type(window.editnumero, QStringLiteral("9"));
    type(window.editbruto, QStringLiteral("600"));
    window.detalles();
    typeItem(window.griditems, 0,
             {QString::fromLatin1(kExpenseAccount), QStringLiteral("x"), QStringLiteral("ADM"),
              QStringLiteral("LUZ"), QStringLiteral("600")});
    // An open receipt holds the window: close returns false and the receipt stays as it was until
    // cancela.
    EXPECT_FALSE(window.close());
    EXPECT_EQ(answers.texts.back(), " Debe salir por Acepta o Cancela ");
    window.cancela();
    EXPECT_EQ(answers.texts.back(), "Desea Cancelar Ingreso Boletas");
    EXPECT_FALSE(window.editingReceipt());
    // Header and items live in separate tables, and neither may keep anything of the cancelled
    // receipt.
    EXPECT_EQ(rows("bolhonorarios"), 0);
    EXPECT_EQ(rows("bolhonorariosit"), 0);
    // The fee earner was accepted in the register's own window, so cancelling the receipt does not
    // take it back.
    EXPECT_EQ(feeEarnerName(bd, "11.111.111-1"), "ANA NUEVA");
}

TEST_F(FeeWindowsTest, NoEntryWithoutAPayableAccountInTheChart) {
    // The payable account is recognized by its TipoCuenta. Blanking it leaves the account in the
    // chart but none that serves for fees.
    execute("UPDATE ctas2024 SET TipoCuenta = '' WHERE Cuenta = ?",
            {db::Value{std::string(kPayableAccount)}});
    Tformbolhonorarios window(bd, parameters, supervisor, printer);
    window.ingresa();
    EXPECT_EQ(answers.texts.back(), kFeeAccountMissing);
    EXPECT_FALSE(window.editingReceipt());
}

TEST_F(FeeWindowsTest, ATakenNumberIsEmptiedAsItIsLeft) {
    // Kind and fee earner are those the window will have when the number is left, so 77 completes
    // a key that is already taken.
    store(receiptOf(77, 1000));
    Tformbolhonorarios window(bd, parameters, supervisor, printer);
    window.ingresa();
    type(window.editrut, QString::fromLatin1(kEarnerRut));
    type(window.editnumero, QStringLiteral("77"));
    EXPECT_EQ(answers.texts.back(), kFeeDuplicate);
    // With the number emptied, the taken key cannot be carried on to the items.
    EXPECT_TRUE(window.editnumero->text().isEmpty());
    window.cancela(false);
}

TEST_F(FeeWindowsTest, ACentralizedReceiptIsOnlyShown) {
    const FeeReceipt r = receiptOf(5, 1000);
    store(r);
    centralize(r.key());
    Tformbolhonorarios window(bd, parameters, supervisor, printer);
    window.show();
    window.modifica();
    ASSERT_TRUE(window.editingReceipt());
    // The receipt opens as if for editing, but with the notice shown, the fields disabled and no
    // way to accept or delete.
    EXPECT_EQ(window.lblcentralizado->text(), QString::fromLatin1(kFeeCentralized));
    EXPECT_FALSE(window.btonacepta->isVisibleTo(&window));
    EXPECT_FALSE(window.btonelimina->isEnabled());
    EXPECT_FALSE(window.editbruto->isEnabled());
    // Even a receipt that is only shown counts as open, and close is refused until it has been
    // left.
    window.cancela(false);
    window.close();
}

TEST_F(FeeWindowsTest, ButtonsFollowTheRightsAndTheOperationsCheckThemAgain) {
    store(receiptOf(1, 1000));
    Tformbolhonorarios window(bd, parameters, feeUser("DIGITADOR", "1111"), printer);
    EXPECT_FALSE(window.btoncentraliza->isEnabled());
    EXPECT_FALSE(window.btoneliminames->isEnabled());
    EXPECT_TRUE(window.btoningresa->isEnabled());
    // Called directly, as if the disabled button were not there: the operation checks the right
    // itself and the stored receipt remains.
    window.eliminaMesCompleto(false);
    EXPECT_EQ(answers.texts.back(), "No tiene permiso para eliminar el mes completo");
    EXPECT_EQ(rows("bolhonorarios"), 1);
    window.centraliza();
    EXPECT_EQ(answers.texts.back(), "No tiene permiso para centralizar");
    // This user may not even enter receipts, and ingresa called directly opens none.
    Tformbolhonorarios reader(bd, parameters, feeUser("CONTADOR", "0000"), printer);
    EXPECT_FALSE(reader.btoningresa->isEnabled());
    EXPECT_FALSE(reader.btonmodifica->isEnabled());
    reader.ingresa();
    EXPECT_FALSE(reader.editingReceipt());
}

TEST_F(FeeWindowsTest, TheBookAndTheCertificatesPrintFromTheWindow) {
    const FeeReceipt r = receiptOf(5, 100000);
    store(r);
    centralize(r.key());
    // Factors of 1 leave the amounts unadjusted and are valid numbers, so the certificates can
    // print.
    parameters.factors.fill("1");
    Tformbolhonorarios window(bd, parameters, supervisor, printer);
    window.printBook(true);
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_TRUE(sink.jobs[0].pages.front().findText("LIBRO DE HONORARIOS"));
    // The number typed here is given to the first certificate, as its text shows below.
    window.editprimernumero->setText(QStringLiteral("31"));
    window.certificados();
    ASSERT_EQ(sink.jobs.size(), 2u);
    EXPECT_TRUE(sink.jobs[1].pages.front().findText("Certificado Nª 31"));
    // Changed after the window was built and still noticed, so the window reads the factors when
    // the listing is asked for and not once at the start. A text that is not a number stops the
    // summary before anything is printed.
    parameters.factors[4] = "x";
    window.resumen();
    EXPECT_EQ(answers.texts.back(), kSummaryFactorsMessage);
    EXPECT_EQ(sink.jobs.size(), 2u) << "nothing printed with a bad factor";
}

TEST_F(FeeWindowsTest, TheStatementGoesToTheChosenFileOrNowhere) {
    store(receiptOf(5, 100000, 4, kOtherEarnerRut));
    parameters.factors.fill("1");
    // Index 2 is March. The retention of 10.750 times 1,035 is 11.126,25, written as 11126 in the
    // line below.
    parameters.factors[2] = "1,035";
    Tformdeclaracionhonorarios window(bd, parameters);
    window.editprimernumero->setText(QStringLiteral("3"));
    window.prepara();
    // The line ends with the 3 typed as first number.
    EXPECT_EQ(window.memolineas->toPlainText(),
              QStringLiteral("98765433;11126;0;0;;;X;;;;;;;;;;3"));
    output::testing::TempFolder folder;
    // Without an answer the script acts as a cancelled dialog: aCsv returns false and must leave
    // no file behind.
    output::testing::FileDialogScript dialogs;
    EXPECT_FALSE(window.aCsv()) << "Cancelar";
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    // Given without an extension; aCsv adds ".csv", and both the file read back and the final
    // message carry the completed name.
    dialogs.answer = QString::fromStdString((folder.path() / "dj").string());
    ASSERT_TRUE(window.aCsv());
    EXPECT_EQ(dialogs.asked.back().proposedName, QStringLiteral("DJ1879.csv"));
    // Read as binary so that the "\r\n" ending the line is compared as written.
    std::ifstream in(folder.path() / "dj.csv", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), "98765433;11126;0;0;;;X;;;;;;;;;;3\r\n");
    EXPECT_EQ(answers.texts.back(),
              "La declaració Jurada se encuentra en " + (folder.path() / "dj.csv").string());
}

TEST_F(FeeWindowsTest, DesdeEscelListsWhatWentInAndWhatNotAndAEscelWritesTheMonth) {
    output::testing::TempFolder folder;
    const auto file = folder.path() / "boletas.csv";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the import reads it. The second receipt names an account the chart lacks; with the
    // heading as row 1 it is reported as "Fila 3".
    std::ofstream(file, std::ios::binary)
        << "Documento;Rut;Fecha;Neto;CuentaGasto;CentroCosto;Item\n"
        << "61;12.345.678-5;04/03/2024;200;3.01.001;ADM;LUZ\n"
        << "62;12.345.678-5;04/03/2024;200;9.99.999;;\n";
    output::testing::FileDialogScript dialogs;
    dialogs.answer = QString::fromStdString(file.string());
    QStringList shown;
    Tformbolhonorarios window(bd, parameters, supervisor, printer);
    // Copies the lines while the result window exists; shown stays empty if no such window is run.
    window.setModalRunner([&shown](QDialog& dialog) {
        if (auto* result = dynamic_cast<output::ImportResultWindow*>(&dialog))
            shown = result->lines();
        return 0;
    });
    EXPECT_FALSE(window.btondesdeexcel->toolTip().isEmpty()) << "the layout is stated";
    window.desdeExcel();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Lista la Importación de Boletas de Honorarios"),
                                  QStringLiteral("Boletas ingresadas : 1"),
                                  QStringLiteral("Filas no ingresadas : 1"),
                                  QStringLiteral("Fila 3 : Cuenta Contable No Definida")}));
    // The sheet gives only the net of 200; the retention is 200 x 0,1075 = 21,5, rounded up to 22.
    // It has no column for the kind either, and the receipt is stored as BELECTRON.
    EXPECT_EQ(loadFeeReceipt(bd, {"BELECTRON", kEarnerRut, 61})->valorIva, 22);

    const auto sheet = folder.path() / "libro.xls";
    // The same script now answers the save dialog, so its answer has to be replaced before aExcel.
    dialogs.answer = QString::fromStdString(sheet.string());
    window.show();
    window.aExcel();
    EXPECT_EQ(dialogs.asked.back().proposedName, QStringLiteral("Boletas de Honorarios Recibidas"));
    EXPECT_TRUE(std::filesystem::exists(sheet));
    window.close();
}

TEST_F(FeeWindowsTest, TheMenuPageDeletesTheCurrentReceiptAndRenumbers) {
    store(receiptOf(1, 1000, 9));
    FeeReceipt second = receiptOf(2, 1000, 3);
    // A correlative out of sequence on the receipt with the earlier day, 3 against 9: renumbering
    // follows the date, so this one becomes 1 although it was stored last.
    second.correlativo = 7;
    store(second);
    Tformbolhonorarios window(bd, parameters, supervisor, printer);
    window.show();
    window.reasignaCorrelativo();
    EXPECT_EQ(loadFeeReceipt(bd, second.key())->correlativo, 1);
    ASSERT_FALSE(bd.BolHonorarios().isEmpty());
    // eliminaActual deletes the record the table stands on, so the cursor is placed first; in
    // correlative order that is the renumbered receipt.
    bd.BolHonorarios().first();
    window.eliminaActual();
    EXPECT_EQ(answers.texts.back(), "Desea Eliminar Boleta de Honorarios");
    EXPECT_EQ(rows("bolhonorarios"), 1);
    EXPECT_FALSE(feeReceiptExists(bd, second.key())) << "the first by correlative went";
    window.close();
}

TEST_F(FeeWindowsTest, TheMenuEntriesReachTheWindowsAndTheBook) {
    common::ListingServices listing{common::PrinterSettings{}, [](const common::PrinterSettings&) {
                                    }};
    forms::KeptWindows kept;
    // runModal returns at once, so a dialog run by an entry would not block the test.
    const forms::MenuContext context{.session = book.session(),
                                     .state = book.state(),
                                     .bd = bd,
                                     .parameters = parameters,
                                     .user = supervisor,
                                     .listing = listing,
                                     .runModal = [](QDialog&) { return 0; },
                                     .kept = kept};
    forms::MenuActions actions;
    installMenuActions(actions, context);
    // The three entries must be registered; FeeBook is only looked up, while the other two are run
    // below.
    for (auto command : {common::MenuCommand::FeeReceipts, common::MenuCommand::FeeBook,
                         common::MenuCommand::FeeStatement1879})
        EXPECT_TRUE(actions.find(command)) << static_cast<int>(command);
    QWidget main;
    actions.find(common::MenuCommand::FeeReceipts)(&main);
    auto* receipts = main.findChild<Tformbolhonorarios*>();
    ASSERT_TRUE(receipts);
    EXPECT_EQ(receipts->windowTitle(), QStringLiteral("Boletas de Honorarios Recibidas"));
    actions.find(common::MenuCommand::FeeStatement1879)(&main);
    auto* statement = main.findChild<Tformdeclaracionhonorarios*>();
    ASSERT_TRUE(statement);
    EXPECT_EQ(statement->windowTitle(), QStringLiteral("Declaración Jurada 1879 "));
    // Both windows are closed while kept and the context they were opened with still exist.
    receipts->close();
    statement->close();
}

} // namespace
