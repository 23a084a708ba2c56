// The account chooser: imputable, enabled accounts only while it is shown, the chart left on
// the chosen account, and the chart's own filter back afterwards.
#include "registers/windows/tformpidecuenta.h"
#include "tests/registers/windows/chart_window_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace tesela::registers {
namespace {

using namespace testing;

class TformpidecuentaTest : public ChartWindowTest {
protected:
    // Runs `whileShown` once the chooser is up, then chooses.
    std::optional<std::string> chooseWith(Tformpidecuenta& chooser,
                                          std::function<void()> whileShown) {
        // Queued first because choose() blocks until the window closes; the callback runs inside
        // its event loop and has to press a button to end it.
        QTimer::singleShot(0, &chooser, std::move(whileShown));
        return chooser.choose(QStringLiteral("Cuenta de Ventas"));
    }
};

TEST_F(TformpidecuentaTest, OnlyAccountsThatTakeLinesAreOfferedAndTheChosenOneIsCurrent) {
    // Disables one account that would otherwise be offered, so its absence from the list below
    // shows that the flag is respected.
    book.session()
        .database(store::databases::kContabAnual)
        .connection()
        .execute("UPDATE ctas2024 SET Habilitada = 0 WHERE Cuenta = '2.01.002'");
    db::Table& chart = bd.Cuentas();
    // A filter belonging to the chart's owner, which the chooser has to replace while shown and
    // put back afterwards.
    chart.setFilterText("Nivel = 3");
    chart.setFiltered(true);
    // Sets the account that the chooser should start on.
    ASSERT_TRUE(chart.locate("Cuenta", {db::Value{"1.01.001"}}));

    Tformpidecuenta chooser(bd);
    EXPECT_EQ(chooser.windowTitle(), "Pide Cuenta Contable");
    QStringList listed;
    const auto chosen = chooseWith(chooser, [&] {
        EXPECT_EQ(chooser.lbeltitulo->text(), "Cuenta de Ventas");
        for (int i = 0; i < chooser.lboxcuenta->count(); ++i)
            listed << chooser.lboxcuenta->itemData(i).toString();
        EXPECT_EQ(chooser.selectedCode(), "1.01.001") << "starts on the chart's account";
        EXPECT_TRUE(chooser.selectAccount("4.01.001"));
        EXPECT_EQ(chooser.lbeldescripcion->text(), "VENTAS");
        chooser.btonacepta->click();
    });
    // The list is in code order, lacks the disabled 2.01.002 and has no accounts of the upper
    // levels.
    EXPECT_EQ(listed, (QStringList{"1.01.001", "1.01.002", "1.01.003", "1.02.001", "2.01.001",
                                   "3.01.001", "4.01.001"}));
    ASSERT_EQ(chosen, "4.01.001");
    // Putting the filter back must not move the chart off the chosen account.
    EXPECT_EQ(chart.field("Cuenta").asString(), "4.01.001");
    EXPECT_EQ(chart.filterText(), "Nivel = 3");
    EXPECT_TRUE(chart.filtered());

    // Cancelling gives no account, and the filter has to come back on this path as well.
    const auto cancelled = chooseWith(chooser, [&] { chooser.btoncancela->click(); });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(chart.filterText(), "Nivel = 3");
}

} // namespace
} // namespace tesela::registers
