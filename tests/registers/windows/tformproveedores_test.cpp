// The supplier window offscreen on the test book: order and search, the RUT on leaving its
// field and on "&Acepta", the messages with the focus on the field to correct, the grid held
// while a row is open, the expense account button, "Lee Excel" with its result window, and
// "&Elimina" and "&Sale".
#include "output/query_windows/import_result_window.h"
#include "platform/db/table.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_mask_edit.h"
#include "registers/windows/register_search_panel.h"
#include "registers/windows/tformproveedores.h"
#include "tests/output/windows/window_fixture.h"
#include "tests/platform/sheet/sheet_test_support.h"
#include "tests/support/book_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace tesela::registers {
namespace {

using output::testing::FileDialogScript;
using output::testing::keepScreenshot;
using output::testing::MessageLog;
using output::testing::processEvents;

// Opens the supplier window on the test book with the rights a test asks for. Helpers work through
// the window's own edits and actions, while results are read from its table or straight from the
// book's databases.
class TformproveedoresTest : public store::testing::BookTest {
protected:
    // The window is made active because the focus checks ask QApplication for its focus widget,
    // which exists only in an active window. The last argument is the account mask, which the
    // account edit later shows as "0.00.000;1;_".
    std::unique_ptr<Tformproveedores> open(const std::string& rights = "1111") {
        auto window = std::make_unique<Tformproveedores>(
            bd, common::CurrentUser("ANA", "CONTADOR", rights, {}), "0.00.000");
        window->show();
        QApplication::setActiveWindow(window.get());
        processEvents();
        return window;
    }
    // EXPECT is used because ASSERT cannot return from a function that has a result; a missing
    // control is reported by name and null is still returned.
    template <class T> static T* child(QWidget& window, const char* name) {
        T* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Types into an edit and leaves it, as the user does: the text is written, then the edit
    // says it is finished.
    static void type(QWidget& window, const char* edit, const QString& text) {
        auto* control = child<ui::DBEdit>(window, edit);
        control->setText(text);
        control->setModified(true);
        control->commit();
        emit control->editingFinished();
        processEvents();
    }
    // Goes through the same steps as a user, so the RUT check and the other validations run;
    // callers look at their message log to learn whether the row was refused.
    void addSupplier(Tformproveedores& window, const QString& rut, const QString& empresa,
                     const QString& name) {
        window.ingresa();
        type(window, "editrut", rut);
        type(window, "editempresa", empresa);
        type(window, "editnombre", name);
        window.acepta();
    }
    // Joins the company names in the table's current order, which makes one string show both
    // content and order. The walk ends past the last row, so a test that needs a current supplier
    // must locate it again.
    std::string supplierNames() {
        std::vector<std::string> names;
        db::Table& suppliers = bd.Proveedores();
        for (suppliers.first(); !suppliers.eof(); suppliers.next())
            names.push_back(suppliers.field("Empresa").asString());
        std::string joined;
        for (const auto& name : names)
            joined += (joined.empty() ? "" : ",") + name;
        return joined;
    }
};

TEST_F(TformproveedoresTest, ListsByCompanyNameAndSearchesAsTheUserTypes) {
    auto window = open();
    MessageLog boxes;
    addSupplier(*window, "11.111.111-1", "ZETA", "ZETA LIMITADA");
    addSupplier(*window, "22.222.222-2", "ALFA", "ALFA S.A.");
    addSupplier(*window, " 7.654.321-6", "MEDIO", "MEDIO Y CIA");
    ASSERT_TRUE(boxes.asked.empty()) << boxes.texts().front().toStdString();
    EXPECT_EQ(window->windowTitle(), "PROVEEDORES");
    // Company name is the order the window starts with, although its button is the second one.
    EXPECT_TRUE(window->searchPanel()->orderButton(1)->isChecked());
    EXPECT_EQ(window->searchPanel()->orderButton(1)->text(), "Nombre de empresa");
    EXPECT_EQ(supplierNames(), "ALFA,MEDIO,ZETA");

    // Two letters are enough to move to MEDIO, the first name that begins with them.
    window->searchPanel()->searchEdit()->setText("ME");
    EXPECT_EQ(bd.Proveedores().field("Empresa").asString(), "MEDIO");

    window->searchPanel()->orderButton(0)->click();
    EXPECT_EQ(supplierNames(), "MEDIO,ZETA,ALFA"); // " 7.654..." < "11..." < "22..."
    // The search follows the chosen order: it now runs on the RUT, and "2" reaches 22.222.222-2,
    // which is ALFA.
    window->searchPanel()->searchEdit()->setText("2");
    EXPECT_EQ(bd.Proveedores().field("Empresa").asString(), "ALFA");
    window->pages()->setCurrentIndex(0);
    keepScreenshot(*window, "tformproveedores_grid.png");
}

TEST_F(TformproveedoresTest, ARutIsCheckedOnLeavingItsFieldAndPutBackFormatted) {
    auto window = open();
    MessageLog boxes;
    window->ingresa();
    EXPECT_EQ(window->stateLabel()->text(), "INGRESANDO");
    EXPECT_EQ(window->pages()->currentWidget(), window->dataPanel());
    // A new row starts with this value already chosen.
    EXPECT_EQ(window->permanenceCombo()->currentText(), "Temporal");

    // The check digit is right: the digits from the right times 2 to 7 and then 2 and 3 again add
    // up to 138, which leaves 6 when divided by 11, and 11 - 6 = 5. The dots are added both in the
    // field and in the edit.
    type(*window, "editrut", "12345678-5");
    EXPECT_EQ(bd.Proveedores().field("Rut").asString(), "12.345.678-5");
    EXPECT_EQ(child<ui::DBEdit>(*window, "editrut")->text(), "12.345.678-5");
    EXPECT_TRUE(boxes.asked.empty());

    // Same number with check digit 9 where 5 is due, so it is refused and the focus returns to the
    // edit.
    type(*window, "editrut", "12.345.678-9");
    processEvents();
    ASSERT_EQ(boxes.texts(), std::vector<QString>{" RUT INVALIDO "});
    EXPECT_EQ(boxes.asked.front().kind, ui::MessageKind::Error);
    EXPECT_EQ(QApplication::focusWidget(), child<ui::DBEdit>(*window, "editrut"));
}

TEST_F(TformproveedoresTest, ARefusedRowKeepsTheFocusOnItsFieldAndTheGridHeld) {
    auto window = open();
    MessageLog boxes;
    window->ingresa();
    // While a row is open neither the grid nor the search may move the table to another supplier.
    EXPECT_FALSE(window->grid()->isEnabled());
    EXPECT_FALSE(window->searchPanel()->isEnabled());
    type(*window, "editrut", "11.111.111-1");
    // Empresa is left blank on purpose; the RUT is valid, so the missing company name is what
    // stops the row.
    type(*window, "editnombre", "SIN NOMBRE CORTO");
    window->acepta();
    ASSERT_EQ(boxes.texts(), std::vector<QString>{" Debe ingresar Empresa Proveedor "});
    EXPECT_EQ(QApplication::focusWidget(), child<ui::DBEdit>(*window, "editempresa"));
    keepScreenshot(*window, "tformproveedores_ingresando.png");
    // The refusal leaves the insert open, so what was typed is kept and the user adds just the
    // missing field.
    EXPECT_EQ(bd.Proveedores().state(), db::DataSetState::Insert);

    type(*window, "editempresa", "CORTO");
    window->acepta();
    // Still the one message from the first attempt: the second acceptance raised none.
    EXPECT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(bd.Proveedores().state(), db::DataSetState::Browse);
    EXPECT_TRUE(window->grid()->isEnabled());
    EXPECT_TRUE(window->searchPanel()->isEnabled());
    // Accepting a supplier also writes an auxiliary of type PROVEEDORES in another database, under
    // the same RUT and with the supplier's Nombre, not its Empresa.
    EXPECT_EQ(std::get<std::string>(book.valueOf(
                  "CONTABILIDAD",
                  "SELECT Nombre FROM TabAuxiliares WHERE Tipo = 'PROVEEDORES' AND Rut = ?",
                  {db::Value{std::string("11.111.111-1")}})),
              "SIN NOMBRE CORTO");
}

TEST_F(TformproveedoresTest, TheAccountButtonOffersOnlyImputableEnabledAccounts) {
    auto window = open();
    MessageLog boxes;
    addSupplier(*window, "11.111.111-1", "UNO", "UNO LIMITADA");
    std::vector<std::string> offered;
    // Takes the place of the chooser window: it records the accounts handed over and answers with
    // a fixed one.
    window->setAccountChooser([&](db::DataSet& accounts, QWidget*) -> std::optional<std::string> {
        for (accounts.first(); !accounts.eof(); accounts.next())
            offered.push_back(accounts.field("Cuenta").asString());
        return "3.01.001";
    });
    window->eligeCuenta();
    // Accounts of the upper levels are left out. 2.01.002 is present because nothing in this test
    // disables it.
    EXPECT_EQ(offered, (std::vector<std::string>{"1.01.001", "1.01.002", "1.01.003", "1.02.001",
                                                 "2.01.001", "2.01.002", "3.01.001", "4.01.001"}));
    // Choosing an account opens the current row for editing but does not store it; that waits for
    // acepta().
    EXPECT_EQ(bd.Proveedores().state(), db::DataSetState::Edit);
    EXPECT_EQ(window->stateLabel()->text(), "MODIFICANDO");
    window->acepta();
    EXPECT_TRUE(boxes.asked.empty());
    // The expense account is kept in the field named Region.
    EXPECT_EQ(bd.Proveedores().field("Region").asString(), "3.01.001");
    EXPECT_EQ(window->accountEdit()->editMask(), "0.00.000;1;_");
    keepScreenshot(*window, "tformproveedores_datos.png");
}

TEST_F(TformproveedoresTest, LeeExcelReadsTheProveedoresSheetAndShowsWhatWasRefused) {
    auto window = open();
    MessageLog boxes;
    output::testing::TempFolder folder;
    // Writes the text inside the cell itself, so the workbook needs no shared string table.
    auto cell = [](const char* ref, const char* text) {
        return std::string("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
    };
    // A heading and four suppliers: a formatted RUT, one without dots and with an account in
    // column D, one with a wrong check digit, and a seven-digit one. The refused row stands before
    // a good one to show that reading goes on after it.
    const std::string rows =
        "<row r=\"1\">" + cell("A1", "RUT") + cell("B1", "NOMBRE") + "</row>" + "<row r=\"2\">" +
        cell("A2", "11.111.111-1") + cell("B2", "PRIMERO") + cell("C2", "CALLE 1") + "</row>" +
        "<row r=\"3\">" + cell("A3", "22222222-2") + cell("B3", "SEGUNDO") +
        cell("D3", "3.01.001") + "</row>" + "<row r=\"4\">" + cell("A4", "12.345.678-9") +
        cell("B4", "TERCERO") + "</row>" + "<row r=\"5\">" + cell("A5", "7654321-6") +
        cell("B5", "CUARTO") + "</row>";
    const auto file = folder.file("libro.xlsx");
    // The suppliers are on the second sheet, behind an empty one, so the sheet has to be found by
    // its name and not by its position.
    sheet::testing::writeXlsx(
        file, sheet::testing::XlsxParts({{"Hoja1", sheet::testing::worksheet("")},
                                         {"proveedores", sheet::testing::worksheet(rows)}}));
    FileDialogScript dialogs;
    dialogs.answer = QString::fromStdString(file.string());
    window->excelButton()->click();
    processEvents();

    ASSERT_EQ(dialogs.asked.size(), 1u);
    ASSERT_NE(window->importResultWindow(), nullptr);
    // The row number is the sheet's own, with the heading as row 1, so the third supplier is
    // reported as row 4.
    EXPECT_EQ(window->importResultWindow()->lines(),
              (QStringList{"Proveedores ingresados : 3", "Filas rechazadas : 1",
                           "Fila 4, Rut 12.345.678-9 : Error en rut 12.345.678-9"}));
    // Three of the four rows were stored, among them the one after the refusal.
    EXPECT_EQ(book.rowCount("COMPRAS", "tabProveedores"), 3);
    EXPECT_TRUE(boxes.asked.empty());
    EXPECT_EQ(supplierNames(), "CUARTO,PRIMERO,SEGUNDO");
}

TEST_F(TformproveedoresTest, LeeExcelNeedsTheInsertRightAndAnUnreadableFileIsTold) {
    // With the third right at 0 the window offers no import.
    auto noInsert = open("1101");
    EXPECT_FALSE(noInsert->excelButton()->isEnabled());
    MessageLog boxes;
    FileDialogScript dialogs;
    // Called directly, past the disabled button: the method checks the right itself, and does so
    // before it asks for a file.
    noInsert->leeExcel();
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(boxes.texts(), std::vector<QString>{"No tiene permiso para ingresar"});
    // The first window is gone before a second one opens on the same tables.
    noInsert.reset();

    auto window = open();
    output::testing::TempFolder folder;
    // Starts with the letters that begin a zip file, which an xlsx is, but no archive follows.
    test_support::writeFile(folder.file("roto.xlsx"), "PK esto no es un libro");
    dialogs.answer = QString::fromStdString(folder.file("roto.xlsx").string());
    window->leeExcel();
    // The log still holds the permission message, so the unreadable file added one.
    EXPECT_EQ(boxes.asked.size(), 2u);
    EXPECT_EQ(book.rowCount("COMPRAS", "tabProveedores"), 0);
}

TEST_F(TformproveedoresTest, EliminaAsksByCompanyNameAndASupplierOnAPurchaseStays) {
    auto window = open();
    addSupplier(*window, "11.111.111-1", "UNO", "UNO LIMITADA");
    addSupplier(*window, "22.222.222-2", "DOS", "DOS LIMITADA");
    // The purchase refers to the second supplier by RUT, which is what must keep that supplier
    // from being deleted.
    db::Table& purchases = bd.COMPRAS();
    purchases.append();
    purchases.field("Rut").setAsString("22.222.222-2");
    purchases.field("TipoDocumento").setAsString("FACTURA");
    purchases.field("Documento").setAsFloat(10);
    purchases.post();

    MessageLog boxes;
    // elimina() works on the current row, so each case first places the table on its supplier.
    ASSERT_TRUE(bd.Proveedores().locate("Rut", {db::Value{std::string("22.222.222-2")}}));
    window->elimina();
    ASSERT_EQ(boxes.texts(), std::vector<QString>{" Existen documentos asociados "});
    EXPECT_EQ(boxes.asked.front().kind, ui::MessageKind::Warning);

    ASSERT_TRUE(bd.Proveedores().locate("Rut", {db::Value{std::string("11.111.111-1")}}));
    window->elimina();
    // The supplier without purchases is asked about by company name, and the row count then falls
    // from two to one; the one in use was refused with no question.
    ASSERT_EQ(boxes.asked.size(), 2u);
    EXPECT_EQ(boxes.asked.back().text, "¿ Desea eliminar Proveedor UNO ? ");
    EXPECT_EQ(boxes.asked.back().buttons, ui::MessageButtons::OkCancel);
    EXPECT_EQ(book.rowCount("COMPRAS", "tabProveedores"), 1);
}

TEST_F(TformproveedoresTest, LeavingWithAPendingRowStoresItOrStaysToCorrectIt) {
    auto window = open();
    MessageLog boxes;
    window->ingresa();
    type(*window, "editrut", "11.111.111-1");
    // Leaving tries to store the open row. Empresa is missing, so the window stays visible with
    // the row still open.
    window->sale();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(boxes.texts(), std::vector<QString>{" Debe ingresar Empresa Proveedor "});

    type(*window, "editempresa", "UNO");
    type(*window, "editnombre", "UNO LIMITADA");
    // Closing the window takes the pending row along as well: it is complete now, so it is stored
    // and the window goes.
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(book.rowCount("COMPRAS", "tabProveedores"), 1);
}

} // namespace
} // namespace tesela::registers
