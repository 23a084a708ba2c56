// "Cambia Cuentas Contables": accounts taken from the grid, the question, the change and "LISTO".
#include "platform/ui/data_grid.h"
#include "registers/windows/tformcambiacuenta.h"
#include "tests/registers/windows/chart_window_fixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace tesela::registers {
namespace {

using namespace testing;

// Adds to the chart fixture an account to move to and a voucher whose lines can be moved. The
// tests place the chart on an account, press the window's origin or new-account button, and then
// count voucher lines in the database.
class TformcambiacuentaTest : public ChartWindowTest {
protected:
    // 1.01.004 is created as an account that takes postings, so it can be the new account. The
    // voucher debits 10 to 1.01.001, which gives that account exactly the one line the test later
    // expects to move.
    TformcambiacuentaTest() {
        db::Table& chart = bd.Cuentas();
        chart.append();
        chart.field("Cuenta").setAsString("1.01.004");
        chart.field("Descripcion").setAsString("CAJA CHICA");
        chart.field("Nivel").setAsFloat(3);
        chart.field("Imputable").setAsBoolean(true);
        chart.field("Habilitada").setAsBoolean(true);
        chart.field("Equivalencia").setAsString("ACTIVO");
        chart.post();
        (void)book.postVoucher(
            {"I",
             1,
             5,
             "Venta",
             {store::testing::debit("1.01.001", 10), store::testing::credit("4.01.001", 10)}});
    }
    // Moves the chart table shared with the window; the account buttons then take the account it
    // stands on.
    bool goTo(const std::string& code) {
        const bool found = bd.Cuentas().locate("Cuenta", {db::Value{code}});
        processEvents();
        return found;
    }
    std::int64_t linesOn(const std::string& code) {
        return std::get<std::int64_t>(book.valueOf(store::databases::kContabAnual,
                                                   "SELECT count(*) FROM comd2024 WHERE Cuenta = ?",
                                                   {db::Value{code}}));
    }
};

TEST_F(TformcambiacuentaTest, TheLinesMoveOnceTheUserSaysYes) {
    Tformcambiacuenta window(bd, userWith());
    showActive(window);
    EXPECT_EQ(window.windowTitle(), "Importar Información");

    // 1.01 is a group account, so it is refused and the origin stays empty.
    ASSERT_TRUE(goTo("1.01"));
    window.btoncuentaorigen->click();
    EXPECT_EQ(boxes.asked.back(), "Debe ser cuenta Imputable ");
    EXPECT_EQ(window.accountToReplace(), "");

    ASSERT_TRUE(goTo("1.01.001"));
    window.btoncuentaorigen->click();
    ASSERT_TRUE(goTo("1.01.004"));
    window.btoncuentanueva->click();
    EXPECT_EQ(window.editorigen->text(), "1.01.001  CAJA");
    EXPECT_EQ(window.editnueva->text(), "1.01.004  CAJA CHICA");

    // A single No is scripted. The first click uses it and changes nothing; the second finds the
    // script empty, gets Yes and moves the line.
    boxes.answers = {ui::MessageAnswer::No};
    window.btoncambiar->click();
    EXPECT_EQ(boxes.asked.back(), "Seguro que desea Cambiar Cuentas ?");
    EXPECT_EQ(linesOn("1.01.001"), 1);

    window.btoncambiar->click();
    EXPECT_EQ(boxes.asked.back(), "LISTO");
    EXPECT_EQ(linesOn("1.01.001"), 0);
    EXPECT_EQ(linesOn("1.01.004"), 1);
    keepScreenshot(window, "tformcambiacuenta.png");
}

TEST_F(TformcambiacuentaTest, NothingChosenIsRefusedBeforeAsking) {
    Tformcambiacuenta window(bd, userWith());
    showActive(window);
    window.btoncambiar->click();
    // Comparing the whole list proves that the confirmation question was not reached.
    EXPECT_EQ(boxes.asked, std::vector<QString>{"Debe ingresar Cuenta Origen "});
}

} // namespace
} // namespace tesela::registers
