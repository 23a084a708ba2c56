// "Define Cheques en Impresora" and "Imprime un Cheque" offscreen on the test book's
// empresa.Ini: the layout read, changed row by row, stored and read back; values that are not
// whole numbers stop the storing and the print with nothing written or printed.
#include "common/access/current_user.h"
#include "common/config/ini_file.h"
#include "common/config/program_state.h"
#include "payments/windows/cheque_sample.h"
#include "payments/windows/tformdefcheques.h"
#include "payments/windows/tformuncheque.h"
#include "store/parameters/company_parameters.h"
#include "store/parameters/empresa_ini.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/output/windows/window_fixture.h"
#include "tests/support/book_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace tesela;
using namespace tesela::payments;
using store::testing::TestBook;

namespace {

// The windows are local to each test, so they are destroyed before the book, parameters and
// message log held here, which they may still use while closing.
class ChequeWindowsTest : public common::testing::PrintingFixture {
protected:
    std::filesystem::path iniFile() { return store::empresaIniOf(book.state().companyFolder()); }
    // Loads the file again on each call, so it reports what is on disk and not what a window holds
    // in memory. A key that was never written gives an empty optional.
    std::optional<std::string> stored(const char* key) {
        return common::IniFile::load(iniFile()).value("Cheques", key);
    }

    TestBook book;
    store::CompanyParameters parameters;
    common::CurrentUser accountant{"CONTADOR", "CONTADOR", "1111", {}};
    output::testing::MessageLog messages;
};

TEST_F(ChequeWindowsTest, ARowChangedAndStoredIsReadBack) {
    Tformdefcheques window(book.bd(), parameters, printer);
    window.show();
    // Row 1 is the font row, and its column 2 shows the family.
    EXPECT_EQ(window.gridcheque->item(1, 2)->text(), "Arial") << "no section: the defaults";
    window.gridcheque->setCurrentCell(2, 0); // "Monto"
    window.btoncambia->click();
    EXPECT_TRUE(window.groupcambia->isVisibleTo(&window));
    // While a row is being edited the grid is locked, so the selection cannot move away from the
    // row that the two edits belong to.
    EXPECT_FALSE(window.gridcheque->isEnabled());
    // The sample marks the field under change by its grid row, here 2; -1 below means that none is
    // marked.
    EXPECT_EQ(window.sample->highlighted(), 2);
    window.editcolumna->setText("400");
    window.editfila->setText("12");
    window.btoncambiaok->click();
    EXPECT_TRUE(window.gridcheque->isEnabled());
    EXPECT_EQ(window.sample->highlighted(), -1);
    // Distance, quantity and font are set outside the row group, but are stored by the same button
    // as the rows.
    window.spindistancia->setValue(300);
    window.spincantidad->setValue(3);
    // Stands in for the font dialog, which would otherwise wait for a user. It must be set before
    // the button is clicked.
    window.setFontChooser([](QWidget*, const QFont&) { return QFont("Courier New", 11); });
    window.btonfont->click();
    window.btonalmacena->click();
    // The key joins the coordinate and the row's title, so row 2 is kept as "Col Monto" and "Fila
    // Monto".
    EXPECT_EQ(stored("Col Monto"), "400");
    EXPECT_EQ(stored("Fila Monto"), "12");
    EXPECT_EQ(stored("Font Size"), "11");
    EXPECT_EQ(stored("Distancia entre cheques"), "300");
    EXPECT_EQ(stored("Cantidad de cheques"), "3");

    // A second window on the same book has no memory of the first, so what it shows must come from
    // the stored file.
    Tformdefcheques again(book.bd(), parameters, printer);
    again.show();
    EXPECT_EQ(again.gridcheque->item(2, 1)->text(), "400");
    EXPECT_EQ(again.gridcheque->item(1, 2)->text(), "Courier New");
    EXPECT_EQ(again.spincantidad->value(), 3);
}

TEST_F(ChequeWindowsTest, TheFontRowIsNotChangedThroughTheGroup) {
    Tformdefcheques window(book.bd(), parameters, printer);
    window.show();
    // Row 1 holds a font and not a column and line, so the button must leave the group hidden.
    window.gridcheque->setCurrentCell(1, 0);
    window.btoncambia->click();
    EXPECT_FALSE(window.groupcambia->isVisibleTo(&window));
}

TEST_F(ChequeWindowsTest, AValueThatIsNotANumberStopsStoringAndTheTestSheet) {
    Tformdefcheques window(book.bd(), parameters, printer);
    window.show();
    window.gridcheque->setCurrentCell(3, 0);
    window.btoncambia->click();
    // The edit takes this text and the row accepts it without a message; the check comes when the
    // layout is stored or printed.
    window.editfila->setText("diez");
    window.btoncambiaok->click();
    window.btonalmacena->click();
    // Row 3 is Ciudad. Its key must be absent, not merely unchanged, since this book starts
    // without a cheque section.
    EXPECT_FALSE(stored("Fila Ciudad").has_value()) << "nothing written";
    window.btonprueba->click();
    EXPECT_TRUE(sink.jobs.empty());
    // One message from storing and one from the test sheet, so accepting the row itself added
    // none.
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_EQ(messages.texts().back(), "'diez' no es un valor entero válido");
}

TEST_F(ChequeWindowsTest, OneChequeIsPrintedOnlyWithADateAndAWholeAmount) {
    Tformuncheque window(book.bd(), parameters, accountant, printer);
    window.show();
    // The city is already filled in when the window opens, so the test types the amount, payee and
    // date alone.
    EXPECT_EQ(window.editciudad->text(), "Santiago");
    window.editmonto->setText("11520");
    window.editpaguese->setText("Ferreteria El Perno");
    // Has the right form but names no real day, as February 2024 ends on the 29th, so a check of
    // the pattern alone would let it through.
    window.editfecha->setText("31/02/2024");
    window.btonimprime->click();
    EXPECT_TRUE(sink.jobs.empty());
    ASSERT_FALSE(messages.texts().empty());
    EXPECT_EQ(messages.texts().back(), "'31/02/2024' no es una fecha válida");

    window.editfecha->setText("15/03/2024");
    window.checkorden->setChecked(true);
    window.btonimprime->click();
    // Exactly one job: the refused click above must not have left anything behind in the sink.
    ASSERT_EQ(sink.jobs.size(), 1u);
    const report::Page& page = sink.jobs.front().pages.front();
    EXPECT_NE(page.findText("Ferreteria El Perno"), nullptr);
    EXPECT_NE(page.findText("Marzo"), nullptr);
    EXPECT_EQ(page.lines().size(), 1u) << "the strike over \"la orden de\"";
    // The audit entry quotes the amount as typed, without thousands separators, followed by the
    // payee.
    EXPECT_EQ(book.auditTexts().back(), "Imprime Cheque 11520 Ferreteria El Perno");
}

TEST_F(ChequeWindowsTest, ATypistPrintsNoCheque) {
    const common::CurrentUser typist{"DIGITA", "DIGITADOR", "1111", {}};
    Tformuncheque window(book.bd(), parameters, typist, printer);
    window.show();
    window.editmonto->setText("100");
    // No payee is typed here, yet the last message must be about the user, so the right to print
    // counts ahead of the missing entry.
    window.btonimprime->click();
    EXPECT_TRUE(sink.jobs.empty());
    ASSERT_FALSE(messages.texts().empty());
    EXPECT_EQ(messages.texts().back(), "Usuario DIGITADOR no puede imprimir cheques");
}

} // namespace
