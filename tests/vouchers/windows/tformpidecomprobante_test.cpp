// The voucher-number dialog: type word, proposed number, the optional range and title shown
// for one showing only, and Cancel giving nothing.
#include "tests/support/qt_application.h"
#include "vouchers/windows/tformpidecomprobante.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace tesela::vouchers {
namespace {

// Presses a button of the dialog once its modal loop runs.
void pressWhenShown(Tformpidecomprobante& dialog, QPushButton* button,
                    std::function<void()> before = {}) {
    QTimer::singleShot(0, &dialog, [button, before] {
        if (before)
            before();
        button->click();
    });
}

TEST(TformpidecomprobanteTest, AcceptGivesTheNumberAndRangeThenHidesTheOptionalParts) {
    Tformpidecomprobante dialog;
    EXPECT_EQ(dialog.windowTitle(), "Especifica Comprobante");
    bool rangeShown = false;
    bool titleShown = false;
    pressWhenShown(dialog, dialog.btonacepta, [&] {
        rangeShown = dialog.edithasta->isVisible();
        titleShown = dialog.pneltitulo->isVisible();
        EXPECT_EQ(dialog.lbeltipo->text(), "EGRESO");
        EXPECT_EQ(dialog.editfolio->value(), 4);
        EXPECT_EQ(dialog.lbeltitulo1->text(), "Pago Facturas");
        dialog.editfolio->setValue(7);
        dialog.edithasta->setValue(9);
    });
    const auto choice = dialog.ask(1, 4, true, {"Pago Facturas", "Banco"});
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->folio, 7);
    EXPECT_EQ(choice->hasta, 9);
    EXPECT_TRUE(rangeShown);
    EXPECT_TRUE(titleShown);
    EXPECT_TRUE(dialog.edithasta->isHidden());
    EXPECT_TRUE(dialog.pneltitulo->isHidden());

    // The next showing asks for no range: none is given back.
    pressWhenShown(dialog, dialog.btonacepta, [&] {
        rangeShown = dialog.edithasta->isVisible();
        EXPECT_EQ(dialog.lbeltipo->text(), "TRASPASO");
    });
    const auto plain = dialog.ask(2, 12);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->folio, 12);
    EXPECT_EQ(plain->hasta, 0);
    EXPECT_FALSE(rangeShown);
}

TEST(TformpidecomprobanteTest, CancelGivesNothingAndNumbersStayInRange) {
    Tformpidecomprobante dialog;
    pressWhenShown(dialog, dialog.btoncancela);
    EXPECT_FALSE(dialog.ask(0, 3));
    EXPECT_EQ(dialog.editfolio->minimum(), 1);
    EXPECT_EQ(dialog.editfolio->maximum(), 99999999);
    EXPECT_EQ(dialog.edithasta->minimum(), 0);
    EXPECT_EQ(voucherTypeLetter(1), "E");
}

} // namespace
} // namespace tesela::vouchers
