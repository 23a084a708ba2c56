// The annual cost window offscreen on the fixture year: the default filter, the filter built
// by the controls, the net month amounts by equivalence, the account movements of a double
// click, "Actualización Anual" and a year without chart.
#include "common/config/program_state.h"
#include "ledgers/totals_recompute.h"
#include "ledgers/windows/tformcostoanual.h"
#include "ledgers/windows/tformmovcuentas.h"
#include "output/query_windows/query_window_services.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/ledgers/ledger_test_support.h"
#include "tests/output/windows/window_fixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <map>

using namespace tesela;
using namespace tesela::ledgers;
using namespace tesela::ledgers::testing;

namespace {

class AnnualCostWindowTest : public common::testing::PrintingFixture {
protected:
    // The grid shows the month columns stored in the chart, not the lines, so recomputeYear must
    // follow the posting or the amounts expected below would be missing.
    AnnualCostWindowTest() {
        postFixtureYear(book);
        recomputeYear(book.bd(), 2024);
    }

    // Built anew for each window. The session and printer are passed as pointers to the fixture's
    // own objects, which outlive the windows made inside a test.
    output::QueryWindowServices services() {
        output::QueryWindowServices s;
        s.session = &book.session();
        output::takeProgramState(s, book.state());
        s.printer = &printer;
        return s;
    }

    // Code -> the twelve months and "Total" as the grid's query holds them.
    static std::map<std::string, std::vector<double>> rows(Tformcostoanual& window) {
        std::map<std::string, std::vector<double>> all;
        db::Query& query = window.QQuery();
        for (query.first(); !query.eof(); query.next()) {
            std::vector<double> amounts;
            for (const char* month :
                 {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                  "Septiembre", "Octubre", "Noviembre", "Diciembre", "Total"})
                amounts.push_back(query.field(month).asFloat());
            all[query.field("Cuenta").asString()] = amounts;
        }
        return all;
    }

    TestBook book;
    output::testing::MessageLog messages;
};

TEST_F(AnnualCostWindowTest, ExpensesOfTheDeepestLevelByDefault) {
    Tformcostoanual window(services(), book.bd());
    EXPECT_EQ(window.windowTitle(), "Costo Anual");
    EXPECT_EQ(window.filterText(), "equivalencia = 'PERDIDA' and nivel = 3");
    const auto shown = rows(window);
    ASSERT_EQ(shown.size(), 1u);
    // March is index 2 and May index 4; 250000 + 2000000 gives the 2250000 of the last place.
    const std::vector<double> expenses{0, 0, 250000, 0, 2000000, 0, 0, 0, 0, 0, 0, 0, 2250000};
    EXPECT_EQ(shown.at("3.01.001"), expenses);
    output::testing::keepScreenshot(window, "tformcostoanual.png");
}

TEST_F(AnnualCostWindowTest, ControlsRebuildTheFilterAndSignsFollowTheEquivalence) {
    Tformcostoanual window(services(), book.bd());
    // The condition changes from the chosen level alone to that level and those above it, which
    // brings in the group "3.01". The extra blank before "nivel" is part of the text compared.
    window.cboxsuperiores->setChecked(true);
    EXPECT_EQ(window.filterText(), "equivalencia = 'PERDIDA' and  nivel <= 3");
    EXPECT_EQ(rows(window).count("3.01"), 1u);
    window.cboxsuperiores->setChecked(false);
    window.cboxtodas->setChecked(true);
    const auto all = rows(window);
    struct Case {
        const char* code;
        int month;
        double amount;
    };
    // An asset shows debits less credits, a liability and an income credits less debits.
    for (const Case& c : {Case{"1.01.001", 1, 1000000}, Case{"1.01.001", 3, -250000},
                          Case{"4.01.001", 2, 336134}, Case{"2.01.002", 3, 300000}}) {
        SCOPED_TRACE(c.code);
        // Months count from 1 and the vector from 0, so March is read at index 2.
        EXPECT_EQ(all.at(c.code).at(static_cast<std::size_t>(c.month - 1)), c.amount);
    }
    // The total of an asset is net as well: it comes to -850000, as CAJA paid out more than it
    // took in.
    EXPECT_EQ(all.at("1.01.001").back(), 1400000 - 2250000);
    // cboxtodas is still on and cboxsuperiores off, so level 1 alone is shown, for every
    // equivalence.
    window.spinnivel->setValue(1);
    EXPECT_EQ(rows(window).size(), 4u) << "the four classes of level 1";
}

TEST_F(AnnualCostWindowTest, DoubleClickOpensTheAccountsMovementsOfTheMonth) {
    Tformcostoanual window(services(), book.bd());
    // showMovements() works on the query's current row, so the cursor is placed first. The default
    // filter leaves just 3.01.001.
    window.QQuery().first();
    window.showMovements();
    // The movements window is a child of this one, which is how the test can reach it.
    auto* movements = window.findChild<Tformmovcuentas*>();
    ASSERT_NE(movements, nullptr);
    EXPECT_EQ(movements->windowTitle(), "3.01.001  GASTOS GENERALES");
    movements->close();

    // The month is read at the click: April has nothing on the expenses.
    book.state().setProcessPeriod(2024, 4);
    // Pending events run before the count is taken, so that work left by the closed window does
    // not fall between the two counts.
    output::testing::processEvents();
    const auto before = window.findChildren<Tformmovcuentas*>().size();
    window.QQuery().first();
    window.showMovements();
    ASSERT_FALSE(messages.texts().empty());
    EXPECT_EQ(messages.texts().back(), "Sin movimientos");
    EXPECT_EQ(window.findChildren<Tformmovcuentas*>().size(), before);
}

TEST_F(AnnualCostWindowTest, ActualizacionAnualRebuildsStaleColumns) {
    // Puts a zero in the stored column before the window opens, while the lines still hold 250000.
    // The grid first shows the stale 0; after the button it shows 250000, so the column was
    // rebuilt from the lines and the grid read again.
    yearConnection(book).execute("UPDATE ctas2024 SET MarzoDebe = 0 WHERE Cuenta = '3.01.001'");
    Tformcostoanual window(services(), book.bd());
    EXPECT_EQ(rows(window).at("3.01.001")[2], 0);
    window.btonactualiza->click();
    EXPECT_EQ(rows(window).at("3.01.001")[2], 250000);
}

TEST_F(AnnualCostWindowTest, AYearWithoutChartSaysSo) {
    book.state().setProcessPeriod(2031, 1);
    Tformcostoanual window(services(), book.bd());
    EXPECT_TRUE(messages.texts().empty()) << "told when the window becomes active";
    // The constructor stays silent, and the message waits for activation. Showing the window,
    // activating it and running the events triggers it, and the window then closes itself.
    window.show();
    window.activateWindow();
    output::testing::processEvents();
    EXPECT_FALSE(window.isVisible()) << "it closes: there is nothing to show";
    EXPECT_EQ(messages.texts(),
              std::vector<QString>{QString::fromUtf8("Año contable No Definido ")});
    // Asking again fails in the same way: it returns false, repeats the message and leaves the
    // query closed.
    EXPECT_FALSE(window.openChart());
    ASSERT_FALSE(messages.texts().empty());
    EXPECT_EQ(messages.texts().back(), "Año contable No Definido ");
    EXPECT_FALSE(window.QQuery().active());
}

} // namespace
