// The due-date windows offscreen: the accounts they offer, the grid of the chosen account, a
// column title that orders the grid, "Ver documento" on a row without a voucher, the print
// reaching the printer and "A Excel" writing its file.
#include "payments/windows/due_date_window.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/output/windows/window_fixture.h"
#include "tests/payments/due_date_fixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

using namespace tesela;
using namespace tesela::payments;
using namespace tesela::payments::testing;

namespace {

class DueDateWindowTest : public common::testing::PrintingFixture {
protected:
    // The rows are inserted before a test opens its window. The answer for the save dialog points
    // into a temporary folder, so the export needs no user and leaves the working directory alone.
    DueDateWindowTest() {
        insertDueDateFixture(book);
        files.answer = QString::fromStdString((folder.path() / "salida.xls").string());
    }

    // `item` returns null for a cell that was never filled, which is read here as empty text.
    static std::string cell(QTableWidget* table, int row, int column) {
        const QTableWidgetItem* item = table->item(row, column);
        return item ? item->text().toStdString() : std::string();
    }

    TestBook book;
    output::testing::MessageLog messages;
    output::testing::FileDialogScript files;
    output::testing::TempFolder folder;
};

TEST_F(DueDateWindowTest, DocumentsToCollectShowOrderPrintAndExport) {
    Tformdocxcobrar window(book.bd(), printer);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Documentos por cobrar");
    ASSERT_EQ(window.lboxcuenta->count(), 1);
    EXPECT_EQ(window.grid->rowCount(), 0) << "nothing shown before an account is chosen";
    window.lboxcuenta->setCurrentIndex(0);
    // Setting the index from code does not emit `activated`, which Qt sends only for a user's
    // choice, so the test emits it to make the window load the account.
    emit window.lboxcuenta->activated(0);
    EXPECT_EQ(window.labelcuenta->text(), "CLIENTES");
    ASSERT_EQ(window.grid->rowCount(), 3);
    // Column 3 is the document number, and 122 comes first in the listing's own order.
    EXPECT_EQ(cell(window.grid, 0, 3), "122");

    // Emitted by hand in place of a click on the title. The lowest amount, 90, brings invoice 123
    // to the top, and the ordering column turns yellow.
    emit window.grid->horizontalHeader()->sectionClicked(10); // "monto"
    EXPECT_EQ(cell(window.grid, 0, 3), "123");
    EXPECT_EQ(window.grid->item(0, 10)->background().color(), QColor(Qt::yellow));

    window.btonimprime->click();
    EXPECT_EQ(sink.jobs.size(), 1u);
    window.btonexcel->click();
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "salida.xls"));
}

TEST_F(DueDateWindowTest, ViewingARowWithoutAVoucherSaysSo) {
    Tformchequesxcobrar window(book.bd(), printer);
    window.show();
    // No account has been chosen, so the grid has no row to show and the button must answer with a
    // message.
    window.btonverdocumento->click();
    ASSERT_FALSE(messages.texts().empty());
    EXPECT_EQ(messages.texts().back(), "Línea sin Datos");
}

TEST_F(DueDateWindowTest, TheLastAccountIsFoundAgainWhenTheWindowComesBack) {
    Tformchequesxcobrar window(book.bd(), printer);
    window.show();
    emit window.lboxcuenta->activated(0);
    window.hide();
    // `activated` is not emitted again, so the rows counted below must come from the window
    // finding its last account by itself.
    window.show();
    EXPECT_EQ(window.lboxcuenta->currentIndex(), 0);
    EXPECT_EQ(window.grid->rowCount(), 1) << "deposit 7";
}

} // namespace
