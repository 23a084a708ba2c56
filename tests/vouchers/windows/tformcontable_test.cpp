// The voucher window offscreen on the test book: a whole voucher typed without the mouse, the
// list of the month with its totals and tabs, the header checks, the line checks on leaving a
// column, the totals, modification, Reversa, deletion and the closing rule.
#include "platform/ui/data_grid.h"
#include "tests/vouchers/windows/voucher_window_fixture.h"
#include "vouchers/windows/tformpideanalisis.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>

namespace tesela::vouchers {
namespace {

using namespace testing;
using store::testing::bookInvariantsHold;
using store::testing::credit;
using store::testing::debit;
using store::testing::StoredLine;
using store::testing::VoucherSpec;

class TformcontableTest : public VoucherWindowTest {
protected:
    // A new voucher of the type with its header accepted, ready for lines.
    void startVoucher(Tformcontable& window, QPushButton* typeButton, const QString& date,
                      const QString& glosa = QStringLiteral("Venta")) {
        typeButton->click();
        processEvents();
        window.editfecha->setText(date);
        window.editglosa->setText(glosa);
        window.btondetalles->click();
        processEvents();
    }
    // The working line in the grid's current row, its fields as the user would type them.
    void typeLine(Tformcontable& window, const QString& account, const QString& debe,
                  const QString& haber = {}) {
        auto& model = window.gridcontable->dataModel();
        const int row = model.currentRow();
        model.setData(model.index(row, Tformcontable::ColCuenta), account);
        if (!debe.isEmpty())
            model.setData(model.index(row, Tformcontable::ColDebe), debe);
        if (!haber.isEmpty())
            model.setData(model.index(row, Tformcontable::ColHaber), haber);
        processEvents();
    }
    std::int64_t storedVouchers() {
        return book.rowCount(store::databases::kContabAnual, "comc2024");
    }
};

TEST_F(TformcontableTest, AWholeVoucherIsEnteredFromTheKeyboard) {
    auto window = open();
    EXPECT_EQ(window->windowTitle(), "Comprobante Contable");
    EXPECT_FALSE(window->onVoucherPage());

    window->btoningreso->setFocus();
    enter(); // presses "INGRESO"
    ASSERT_TRUE(window->onVoucherPage());
    EXPECT_EQ(window->lbeltipo->text(), "INGRESO");
    EXPECT_EQ(window->editfolio->value(), 1);
    // The book's today is in the process month: the date is proposed and has the focus.
    EXPECT_EQ(window->editfecha->text(), "15/03/2024");
    EXPECT_EQ(QApplication::focusWidget(), window->editfecha);
    enter();
    EXPECT_EQ(QApplication::focusWidget(), window->editglosa);
    type("Venta del dia");
    enter();
    EXPECT_EQ(QApplication::focusWidget(), window->btondetalles);
    enter(); // "&Detalles"
    ASSERT_TRUE(window->editingLines());
    EXPECT_FALSE(window->editfolio->isEnabled());
    EXPECT_EQ(window->gridcontable->currentIndex().column(), Tformcontable::ColCuenta);

    // Cash: account, description and document kept, cost centre and item skipped, a debit
    // ends the line.
    type("101001");
    enter();
    EXPECT_EQ(window->gridcontable->currentIndex().column(), Tformcontable::ColDescripcion);
    EXPECT_EQ(window->lbeldescuenta->text(), "CAJA");
    enter();
    enter();
    EXPECT_EQ(window->gridcontable->currentIndex().column(), Tformcontable::ColDebe);
    type("119000");
    enter();
    processEvents();
    EXPECT_EQ(window->gridcontable->dataModel().currentRow(), 1);
    EXPECT_EQ(window->gridcontable->currentIndex().column(), Tformcontable::ColCuenta);
    EXPECT_EQ(window->lbeldebe->text(), "Debe : 119.000");

    // Sales on the credit side: through Debe to Haber, Enter after Haber opens the next line.
    type("401001");
    enter();
    type("Ventas marzo");
    enter();
    enter();
    enter();
    EXPECT_EQ(window->gridcontable->currentIndex().column(), Tformcontable::ColHaber);
    type("100000");
    enter();
    processEvents();
    EXPECT_EQ(window->gridcontable->dataModel().currentRow(), 2);
    EXPECT_EQ(window->lbeldiferencia->text(), "19.000");

    type("201002");
    enter();
    enter();
    enter();
    enter();
    type("19000");
    enter();
    processEvents();
    EXPECT_EQ(window->lbelhaber->text(), "Haber : 119.000");
    EXPECT_EQ(window->lbeldiferencia->text(), "");

    // "&Actualiza" (Alt+A for the user: mnemonics are not delivered on the offscreen platform).
    window->btonactualiza->click();
    processEvents();
    EXPECT_FALSE(window->onVoucherPage()) << (messages.empty() ? "" : messages.back());
    EXPECT_EQ(book.storedLines("I", 1),
              (std::vector<StoredLine>{{1, "1.01.001", "Venta del dia", 119000, 0},
                                       {2, "4.01.001", "Ventas marzo", 0, 100000},
                                       {3, "2.01.002", "Ventas marzo", 0, 19000}}));
    EXPECT_TRUE(bookInvariantsHold(book));
    EXPECT_EQ(book.auditTexts().back(), "Actualiza  COMPROBANTE I 1 15/03/2024");
}

} // namespace
} // namespace tesela::vouchers
