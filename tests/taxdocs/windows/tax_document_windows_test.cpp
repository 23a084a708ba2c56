// The sales and purchase windows driven as the user would: a document typed, its taxes
// computed as each amount is left, accepted whole; a cancelled one leaves nothing; the purchase
// type selector and correlative; closing refused while a document is open; the menu entries.
#include "common/widgets/listing_services.h"
#include "common/widgets/paper_question.h"
#include "forms/kept_windows.h"
#include "forms/menu_actions.h"
#include "output/query_windows/import_result_window.h"
#include "registers/windows/tformclientes.h"
#include "store/parameters/company_parameters.h"
#include "taxdocs/windows/menu_actions.h"
#include "taxdocs/windows/tformcompras.h"
#include "taxdocs/windows/tformventas.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/output/windows/window_fixture.h"
#include "tests/taxdocs/taxdocs_fixture.h"
#include "tests/taxdocs/windows/window_typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <fstream>

using namespace tesela;
using namespace tesela::taxdocs;
using namespace tesela::taxdocs::testing;

namespace {

// Drives the sales and purchase windows against a test book, with questions answered by a script
// and print jobs caught in memory. The constructor gives the customer and supplier accounts their
// types and opens both books before a window exists. Tests then call the window's operations in
// the order a user would: ingresa() or modifica() opens a document, typing fills the header,
// detalles() moves on to the items, and acepta() or cancela() ends it. Results are read back from
// the database, the audit trail and the texts that the answers recorded.
class TaxDocumentWindowsTest : public common::testing::PrintingFixture, public TaxDocsBook {
protected:
    TaxDocumentWindowsTest() {
        // The sales window proposes the account of type CLIENTES when there is just one, which the
        // first test relies on.
        execute("UPDATE ctas2024 SET TipoCuenta = 'CLIENTES' WHERE Cuenta = '1.01.003'", {});
        execute("UPDATE ctas2024 SET TipoCuenta = 'PROVEEDORES' WHERE Cuenta = '2.01.001'", {});
        bd.Ventas().open();
        bd.COMPRAS().open();
    }

    store::CompanyParameters parameters;
    Answers answers;
};

// Follows a sale from an empty form to the stored document, then reopens it. The amounts are
// chosen so that both the tax and an item line need rounding.
TEST_F(TaxDocumentWindowsTest, ASalesDocumentTypedAndAccepted) {
    Tformventas window(bd, parameters, supervisor, printer);
    // Dialogs the window would run are answered with 0 at once, so the test can't block waiting
    // for a user.
    window.setModalRunner([](QDialog&) { return 0; });
    output::testing::keepScreenshot(window, "tformventas_menu.png");
    window.ingresa();
    ASSERT_TRUE(window.editingDocument());
    EXPECT_FALSE(window.pnelpago->isEnabled()) << "a document not stored yet is not paid";
    EXPECT_EQ(window.pagecontrol->currentIndex(), 1);
    EXPECT_EQ(window.editcuenta->text(), QStringLiteral("1.01.003"))
        << "the only customers account";
    EXPECT_EQ(window.lbldescuenta->text(), QStringLiteral("CLIENTES"));
    EXPECT_EQ(window.datefecha->date(), QDate(2024, 3, 15)) << "today, in the process month";
    // Leaving the date before customer, type and number are filled brings up the message checked
    // next. The due date was already the 15th, later than the new date, so it isn't pulled back to
    // the 14th.
    window.datefecha->setDate(QDate(2024, 3, 14));
    EXPECT_EQ(answers.texts.back(),
              "Identifique el documento con CLIENTE - TIPO DOCUMENTO - NUMERO ");
    EXPECT_EQ(window.datevencimiento->date(), QDate(2024, 3, 15)) << "a later due date stays";
    // The RUT is typed without dots; leaving the field formats it and looks up the customer's
    // name.
    type(window.editrut, QStringLiteral("76543210-3"));
    EXPECT_EQ(window.editrut->text(), QStringLiteral("76.543.210-3"));
    EXPECT_EQ(window.lblnombre->text(), QStringLiteral("FERRETERIA EL PERNO"));
    window.cboxtipo->setCurrentText(QStringLiteral("FACTURA"));
    type(window.editnumero, QStringLiteral("321"));
    // Leaving the net amount computes the tax: 19 % of 1150 is 218.5, shown as 219.
    type(window.editneto, QStringLiteral("1150"));
    EXPECT_EQ(window.editiva->text(), QStringLiteral("219"));
    type(window.editiva, window.editiva->text()); // passing over the VAT adds up the total
    EXPECT_EQ(window.edittotal->text(), QStringLiteral("1.369"));
    // Moving to the items shows the accept button and locks the customer field.
    window.detalles();
    EXPECT_TRUE(window.btonacepta->isVisibleTo(&window));
    EXPECT_FALSE(window.editrut->isEnabled());
    // The two empty cells keep quantity and price in their own columns, the fifth and sixth.
    typeItem(window.griditems, 0,
             {QString::fromLatin1(kSalesAccount), QStringLiteral("Clavos"), QString(), QString(),
              QStringLiteral("3"), QStringLiteral("383,5")});
    // The second line needs its row before cells can be typed into it.
    window.griditems->setRowCount(2);
    // The first line rounds to 1151, so this line of -1 brings the items back to the net amount of
    // 1150.
    typeItem(window.griditems, 1,
             {QString::fromLatin1(kSalesAccount), QStringLiteral("Ajuste"), QString(), QString(),
              QStringLiteral("1"), QStringLiteral("-1")});
    output::testing::keepScreenshot(window, "tformventas_documento.png");
    // On failure the last message the window gave is printed. The check for an empty list keeps
    // back() from being called on nothing.
    ASSERT_TRUE(window.acepta()) << (answers.texts.empty() ? "" : answers.texts.back());
    EXPECT_FALSE(window.editingDocument());
    // Read back from the database rather than from the window, to prove that the document was
    // really stored.
    const auto stored = loadDocument(bd, TaxBook::Sales, {"", "FACTURA", 321});
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->total, 1369);
    EXPECT_EQ(stored->itemsTotal(), 1150) << "3 x 383,5 = 1 150,5 goes up to 1 151, less 1";
    EXPECT_EQ(book.auditTexts().back(), "Ingresa  VENTAS 76.543.210-3 FACTURA 321");

    // The document just accepted is the one reopened, and the payment panel that was disabled for
    // a new document is now enabled.
    window.modifica();
    ASSERT_TRUE(window.editingDocument());
    EXPECT_TRUE(window.pnelpago->isEnabled()) << "a stored document can be paid";
    // Ends the edit before the window goes out of scope, since a window with an open document
    // refuses to close.
    window.cancela(false);
}

// Fills in a complete document, items included, so that the empty tables at the end show that
// cancelling discards it and not that there was nothing to store.
TEST_F(TaxDocumentWindowsTest, CancellingANewDocumentStoresNothingAndClosingWaits) {
    Tformventas window(bd, parameters, supervisor, printer);
    window.ingresa();
    type(window.editrut, QString::fromLatin1(kCustomerRut));
    type(window.editnumero, QStringLiteral("5"));
    type(window.editneto, QStringLiteral("100"));
    window.detalles();
    typeItem(window.griditems, 0,
             {QString::fromLatin1(kSalesAccount), QStringLiteral("x"), QString(), QString(),
              QStringLiteral("1"), QStringLiteral("100")});
    // QWidget::close() returns false when the close event is ignored, and this works even for a
    // window that was never shown.
    EXPECT_FALSE(window.close());
    EXPECT_EQ(answers.texts.back(), " Debe salir por Acepta o Cancela ");
    window.cancela();
    EXPECT_EQ(answers.texts.back(), "Desea Cancelar Ingreso Ventas");
    EXPECT_FALSE(window.editingDocument());
    EXPECT_EQ(rows("FacVentas"), 0);
    // The items live in a table of their own, so an orphan line would not show up in the count of
    // documents.
    EXPECT_EQ(rows("facVentasIt"), 0);
}

// Enters a purchase, which differs from a sale in three ways seen here: the type comes from a
// selector in the window, the document gets a correlative number, and other taxes can be added.
TEST_F(TaxDocumentWindowsTest, PurchasesTakeTheSelectorTypeAndTheCorrelative) {
    Tformcompras window(bd, parameters, supervisor, printer);
    window.setModalRunner([](QDialog&) { return 0; });
    window.ingresa();
    EXPECT_FALSE(window.editingDocument()) << "nothing happens while the selector is empty";
    // The selector shows the type padded with blanks and followed by its code, while the document
    // takes just the name. A combo box that isn't editable selects by exact text, so the blanks
    // matter.
    window.cboxtipodocumento->setCurrentText(QStringLiteral("FELECTRON      (33)"));
    window.ingresa();
    ASSERT_TRUE(window.editingDocument());
    EXPECT_EQ(window.cboxtipo->currentText(), QStringLiteral("FELECTRON"));
    // The book holds no purchases yet, so numbering starts at 1.
    EXPECT_EQ(window.spincorrelativo->value(), 1);
    type(window.editrut, QString::fromLatin1(kSupplierRut));
    EXPECT_EQ(window.lblempresa->text(), QStringLiteral("DISTRIBUIDORA SUR"));
    type(window.editnumero, QStringLiteral("900"));
    type(window.editneto, QStringLiteral("1000"));
    type(window.editotros, QStringLiteral("50"));
    // The tax is 19 % of the net 1000; the other 50 stays out of that base. The total is 1000 + 50
    // + 190 = 1240.
    type(window.editiva, QStringLiteral("190"));
    EXPECT_EQ(window.edittotal->text(), QStringLiteral("1.240"));
    window.detalles();
    // QTableWidget::item() returns null for a cell never filled, so this must stop the test before
    // the text is read.
    ASSERT_TRUE(window.griditems->item(0, 0));
    EXPECT_EQ(window.griditems->item(0, 0)->text(), QStringLiteral("1.02.001"))
        << "the supplier's account";
    // The item amounts to 1050, the net 1000 plus the 50 of other taxes.
    typeItem(window.griditems, 0,
             {QStringLiteral("1.02.001"), QStringLiteral("Silla"), QString(), QString(),
              QStringLiteral("1"), QStringLiteral("1050")});
    output::testing::keepScreenshot(window, "tformcompras_documento.png");
    ASSERT_TRUE(window.acepta());
    // A purchase is looked up with the supplier's RUT besides type and number.
    const auto stored = loadDocument(bd, TaxBook::Purchases, {kSupplierRut, "FELECTRON", 900});
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->correlativo, 1);
    EXPECT_EQ(stored->impuestos, 50);
    // The audit text is compared blank by blank: here two spaces follow the book's name, in the
    // sales text one.
    EXPECT_EQ(book.auditTexts().back(), "Ingresa  COMPRAS  96.512.340-7 FELECTRON 900");
}

// Changes both the net amount and an item of a stored document, then cancels. Header and items are
// checked separately, as each could have been written without the other.
TEST_F(TaxDocumentWindowsTest, CancellingAnEditLeavesTheStoredDocumentAsItWas) {
    const TaxDocument d = documentOf(TaxBook::Sales, "FACTURA", 44, 1000);
    store(d);
    Tformventas window(bd, parameters, supervisor, printer);
    window.show();
    // modifica() is given no key and works on the record the book stands on, so an empty book
    // would make the rest meaningless.
    ASSERT_FALSE(bd.Ventas().isEmpty()) << "the month's document is current";
    window.modifica();
    ASSERT_TRUE(window.editingDocument());
    // The number is part of the document's key, so it can't be changed in an edit.
    EXPECT_FALSE(window.editnumero->isEnabled());
    type(window.editneto, QStringLiteral("5000"));
    typeItem(window.griditems, 0,
             {QString::fromLatin1(kSalesAccount), QStringLiteral("otro"), QString(), QString(),
              QStringLiteral("1"), QStringLiteral("5000")});
    window.cancela();
    EXPECT_EQ(answers.texts.back(), "Desea Cancelar Modificación Ventas");
    // Each check loads the document again, so it sees what the database holds and not what was
    // typed.
    EXPECT_EQ(loadDocument(bd, TaxBook::Sales, d.key())->neto, 1000);
    EXPECT_EQ(loadDocument(bd, TaxBook::Sales, d.key())->items, d.items);
    window.close();
}

// Checks rights twice over: the buttons are disabled, and the operations refuse even when called
// directly, as another path into them could do.
TEST_F(TaxDocumentWindowsTest, ButtonsFollowTheRightsAndTheOperationsCheckThemAgain) {
    Tformcompras window(bd, parameters, userOf("DIGITADOR", "1001"), printer);
    EXPECT_FALSE(window.btoningresa->isEnabled());
    EXPECT_FALSE(window.btoneliminames->isEnabled());
    EXPECT_FALSE(window.btonreasigna->isEnabled());
    EXPECT_FALSE(window.btonsii->isEnabled());
    EXPECT_FALSE(window.btoncentraliza->isEnabled());
    // With the selector empty ingresa() does nothing and says nothing. A type is chosen so that
    // the refusal below can come from the missing right.
    window.cboxtipodocumento->setCurrentIndex(0);
    window.ingresa();
    EXPECT_FALSE(window.editingDocument());
    EXPECT_EQ(answers.texts.back(), "No tiene permiso para ingresar");
    window.eliminaMesCompleto(false);
    EXPECT_EQ(answers.texts.back(), "No tiene permiso para eliminar");
}

// The paper question must come up before the job goes out; the sink then holds one job, whose
// first page carries the book's title, and the printing is entered in the audit trail.
TEST_F(TaxDocumentWindowsTest, TheBookPrintsFromTheWindowAfterThePaperQuestion) {
    store(documentOf(TaxBook::Sales, "FACTURA", 1, 1000));
    Tformventas window(bd, parameters, supervisor, printer);
    window.chkunalinea->setChecked(true);
    window.printBook(false);
    EXPECT_EQ(answers.texts.back(), common::kPaperQuestion);
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_TRUE(sink.jobs[0].pages.front().findText("DOCUMENTOS DE VENTAS SIN CENTRALIZAR"));
    EXPECT_EQ(book.auditTexts().back(), "Imprime  Documentos de Ventas Sin Centralizar Marzo");
}

// Types a valid RUT that no customer has, which makes the window open the customer register. The
// modal runner plays the user there, and the sales window must then show the new name.
TEST_F(TaxDocumentWindowsTest, AnUnknownCustomerIsRegisteredOnTheSpot) {
    Tformventas window(bd, parameters, supervisor, printer);
    bool registerShown = false;
    // Runs in place of the dialog, while the sales window is still handling the RUT. Dialogs other
    // than the customer register are left alone.
    window.setModalRunner([&](QDialog& dialog) {
        if (auto* customers = dynamic_cast<registers::Tformclientes*>(&dialog)) {
            registerShown = true;
            // The register already stands on a record with the formatted RUT, so the user has just
            // the names to fill in.
            EXPECT_EQ(bd.Clientes().field("Rut").asString(), "11.111.111-1");
            bd.Clientes().field("Nombre").setAsString("COMERCIAL NUEVA");
            bd.Clientes().field("Empresa").setAsString("COMERCIAL NUEVA");
            customers->acepta();
        }
        return 0;
    });
    window.ingresa();
    type(window.editrut, QStringLiteral("11111111-1"));
    // The checks inside the runner prove nothing if it is never called, hence this flag.
    EXPECT_TRUE(registerShown);
    EXPECT_EQ(window.editrut->text(), QStringLiteral("11.111.111-1"));
    EXPECT_EQ(window.lblnombre->text(), QStringLiteral("COMERCIAL NUEVA"));
    // The check digit is wrong: weights 2 to 7, repeated from the right, give 32 for eight ones,
    // 32 mod 11 is 10, and 11 - 10 = 1. So -1 is accepted and -2 is refused, which empties the
    // field.
    type(window.editrut, QStringLiteral("11.111.111-2"));
    EXPECT_EQ(answers.texts.back(), " RUT INVALIDO ");
    EXPECT_TRUE(window.editrut->text().isEmpty());
    window.cancela(false);
}

// Imports a file with a title line, one good purchase and one with an unknown document code. The
// good one is stored even though the other fails, and the result window tells about both.
TEST_F(TaxDocumentWindowsTest, LeeDesdeSiiListsWhatWentInAndWhatNot) {
    output::testing::TempFolder folder;
    const auto file = folder.path() / "registro_compras.csv";
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the window reads it.
    std::ofstream(file, std::ios::binary)
        << "titulos\n1;33;;" << kSupplierRut
        << ";DISTRIBUIDORA SUR;70;04/03/2024;;;0;1000;190;;;1190\n"
        << "2;99;;" << kSupplierRut << ";DISTRIBUIDORA SUR;71;04/03/2024;;;0;1000;190;;;1190\n";
    output::testing::FileDialogScript dialogs;
    dialogs.answer = QString::fromStdString(file.string());
    QStringList shown;
    Tformcompras window(bd, parameters, supervisor, printer);
    // Keeps the lines of the result window, which can't be read once leeDesdeSii() has returned
    // and the dialog is gone.
    window.setModalRunner([&shown](QDialog& dialog) {
        if (auto* result = dynamic_cast<output::ImportResultWindow*>(&dialog))
            shown = result->lines();
        return 0;
    });
    window.leeDesdeSii();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(dialogs.asked[0].folder.isEmpty()) << "the folder where the last dialog closed";
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("Lista la Importación de Compras"),
                           QStringLiteral("Documentos ingresados : 1"),
                           QStringLiteral("Líneas no ingresadas : 1"),
                           QStringLiteral("Línea 3 : código de documento desconocido (99)")}));
    // Code 33 in the file became the type FELECTRON, the name the document is stored under.
    EXPECT_TRUE(loadDocument(bd, TaxBook::Purchases, {kSupplierRut, "FELECTRON", 70}));
}

// Exports the month on screen through a scripted save dialog. The proposed name has no extension,
// and the file must exist and hold something; its content isn't examined.
TEST_F(TaxDocumentWindowsTest, AExcelWritesTheMonthShown) {
    store(documentOf(TaxBook::Sales, "FACTURA", 1, 1000));
    output::testing::TempFolder folder;
    output::testing::FileDialogScript dialogs;
    const auto file = folder.path() / "ventas.xls";
    dialogs.answer = QString::fromStdString(file.string());
    Tformventas window(bd, parameters, supervisor, printer);
    window.show();
    window.aExcel();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].proposedName, QStringLiteral("Documentos de Ventas"));
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    window.close();
}

// Checks that the four commands have an action, then runs one to see that it really creates its
// window.
TEST_F(TaxDocumentWindowsTest, TheMenuEntriesReachTheWindowsAndTheBooks) {
    common::ListingServices listing{common::PrinterSettings{}, [](const common::PrinterSettings&) {
                                    }};
    forms::KeptWindows kept;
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
    for (auto command : {common::MenuCommand::SalesInvoices, common::MenuCommand::SalesBook,
                         common::MenuCommand::PurchaseInvoices, common::MenuCommand::PurchaseBook})
        EXPECT_TRUE(actions.find(command)) << static_cast<int>(command);
    // Declared last and so destroyed first: its child windows go before the context and the
    // services they were opened with.
    QWidget main;
    actions.find(common::MenuCommand::SalesInvoices)(&main);
    // The window is found because the action made it a child of the widget it was given.
    Tformventas* sales = main.findChild<Tformventas*>();
    ASSERT_TRUE(sales);
    EXPECT_EQ(sales->windowTitle(), QStringLiteral("Documentos de Ventas"));
    sales->close();
}

} // namespace
