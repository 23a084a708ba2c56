// "Concilia Documentos Bancarios" and the statement reader offscreen: marks with and without a
// statement number and the processes right, the views, the prints; a statement file shown
// movement by movement.
#include "common/access/current_user.h"
#include "payments/windows/tformconciliacheques.h"
#include "payments/windows/tformleecartolas.h"
#include "store/parameters/company_parameters.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/output/windows/window_fixture.h"
#include "tests/payments/due_date_fixture.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <fstream>

using namespace tesela;
using namespace tesela::payments;
using namespace tesela::payments::testing;

namespace {

// The constructor body runs once all members exist, so book can be filled there; printer and sink
// come from the base fixture.
class ReconciliationWindowTest : public common::testing::PrintingFixture {
protected:
    ReconciliationWindowTest() { insertDueDateFixture(book); }

    // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so the
    // signal is sent by hand. A failed ASSERT here returns from this helper only; the calling test
    // goes on.
    void chooseBank(Tformconciliacheques& window) {
        window.show();
        ASSERT_EQ(window.lboxcuenta->count(), 1);
        window.lboxcuenta->setCurrentIndex(0);
        emit window.lboxcuenta->activated(0);
    }

    TestBook book;
    store::CompanyParameters parameters;
    common::CurrentUser accountant{"CONTADOR", "CONTADOR", "1111", {}};
    output::testing::MessageLog messages;
    output::testing::FileDialogScript files;
    output::testing::TempFolder folder;
};

TEST_F(ReconciliationWindowTest, ALineIsMarkedWithItsStatementAndShownByState) {
    Tformconciliacheques window(book.bd(), parameters, accountant, printer);
    chooseBank(window);
    ASSERT_EQ(window.grid->rowCount(), 6);
    window.grid->setCurrentCell(0, 0);
    // spincartola has not been set yet, so this click has to end in the message asking for a
    // number.
    window.btonconciliado->click();
    ASSERT_FALSE(messages.texts().empty());
    EXPECT_EQ(messages.texts().back(), "Ingrese número de cartola");
    window.spincartola->setValue(7);
    window.grid->setCurrentCell(0, 0);
    window.btonconciliado->click();
    window.radioconciliado->click();
    EXPECT_EQ(window.labeltitulo->text(), "Movimientos Conciliados");
    ASSERT_EQ(window.grid->rowCount(), 1);
    EXPECT_EQ(window.grid->item(0, 12)->text(), "7");
    window.radiocartola->click();
    EXPECT_EQ(window.labeltitulo->text(), "Movimientos Cartola 7");
    EXPECT_EQ(window.grid->rowCount(), 1);
    window.radiotodos->click();
    window.btonimprime->click();
    window.btondepositar->click();
    window.btonpagos->click();
    ASSERT_EQ(sink.jobs.size(), 3u);
    EXPECT_EQ(sink.jobs[0].title, "TODOS LOS MOVIMIENTOS");
    EXPECT_EQ(sink.jobs[1].title, "DOCUMENTOS POR DEPOSITAR");
    EXPECT_EQ(sink.jobs[2].title, "REPORTES DE PAGOS");
}

TEST_F(ReconciliationWindowTest, WithoutTheProcessesRightNothingIsMarked) {
    // Has "0000" where accountant has "1111"; with it both marking buttons stay disabled even
    // after a bank is chosen.
    const common::CurrentUser viewer{"VISITA", "CONTADOR", "0000", {}};
    Tformconciliacheques window(book.bd(), parameters, viewer, printer);
    chooseBank(window);
    EXPECT_FALSE(window.btonconciliado->isEnabled());
    EXPECT_FALSE(window.btonnoconciliado->isEnabled());
}

TEST_F(ReconciliationWindowTest, TheStatementReaderShowsEachMovement) {
    const auto file = folder.path() / "cartola.txt";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the window reads it. Four heading lines and one movement make the five blocks
    // expected below; the last line break adds none.
    std::ofstream(file) << "h1\nh2\nh3\nh4\n05/03/2024;Cheque 100;300;0;9700;100;;;00-1\n";
    files.answer = QString::fromStdString(file.string());
    Tformleecartolas window;
    window.btonleecartolas->click();
    EXPECT_EQ(window.memoarchivo->blockCount(), 5);
    EXPECT_TRUE(window.memomovimientos->toPlainText().contains("Docto   : 100"));
    window.btonleetxt->click();
    // Five blocks from the first reading plus five from this one; clearing the memo first would
    // leave 5.
    EXPECT_EQ(window.memoarchivo->blockCount(), 10) << "Lee TXT appends";
}

} // namespace
