// "Agrupación de Cuentas ": a group edited through the grid's pop-up and stored, changes not
// lost when another group is chosen, and the colour swatches.
#include "registers/windows/tformparamctasagrupadas.h"
#include "store/parameters/company_parameters.h"
#include "tests/registers/windows/chart_window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace tesela::registers {
namespace {

using namespace testing;

// Reduces a grouping to its account codes in row order, so one comparison checks both membership
// and order.
std::vector<std::string> codes(const AccountGrouping& grouping) {
    std::vector<std::string> result;
    for (const GroupedAccount& row : grouping.rows())
        result.push_back(row.code);
    return result;
}

// Replaces the account chooser with a scripted one: each request takes the front of picks, and an
// empty list answers as a cancelled choice. Message boxes are answered from boxes.answers, which a
// test fills before the action that asks.
class TformparamctasagrupadasTest : public ChartWindowTest {
protected:
    std::unique_ptr<Tformparamctasagrupadas> open() {
        auto window = std::make_unique<Tformparamctasagrupadas>(bd, userWith(), parameters);
        window->setAccountChooser([this]() -> std::optional<GroupedAccount> {
            if (picks.empty())
                return std::nullopt;
            GroupedAccount next = picks.front();
            picks.erase(picks.begin());
            return next;
        });
        showActive(*window);
        return window;
    }

    // Handed to the window, which writes its colours here when they are stored; the swatch test
    // reads them back.
    store::CompanyParameters parameters;
    std::vector<GroupedAccount> picks;
};

TEST_F(TformparamctasagrupadasTest, AGroupIsEditedThroughThePopUpAndStored) {
    auto window = open();
    EXPECT_EQ(window->lbelgrupo->text(), "Ingresos Operacionales");
    ASSERT_EQ(window->btongrupos.size(), 6u);
    EXPECT_EQ(window->btongrupos[3]->text(), "Depreciaciones");
    // The group holds no accounts yet, but the grid still shows one row.
    EXPECT_EQ(window->gridcuentas->rowCount(), 1);

    // Buttons count from 0 and stored groups from 1, so button 2 is read back below with
    // loadGroup(bd, 3).
    window->btongrupos[2]->click(); // "Gastos de Administración"
    // The third pick repeats a code under another name, which shows that duplicates are recognised
    // by code alone.
    picks = {{"3.01.001", "GASTOS GENERALES"}, {"4.01.001", "VENTAS"}, {"3.01.001", "OTRA VEZ"}};
    for (int i = 0; i < 3; ++i)
        window->actiontrae->trigger();
    EXPECT_EQ(boxes.asked.back(), "Cuenta 3.01.001 ya está en el grupo");
    EXPECT_EQ(codes(window->grouping()), (std::vector<std::string>{"3.01.001", "4.01.001"}));
    EXPECT_EQ(window->gridcuentas->item(1, 1)->text(), "VENTAS");
    // The last account added, VENTAS in row 1, is the current one. It moves to row 0 and the
    // selection goes with it.
    window->actionsube->trigger();
    EXPECT_EQ(codes(window->grouping()), (std::vector<std::string>{"4.01.001", "3.01.001"}));
    EXPECT_EQ(window->gridcuentas->currentRow(), 0);

    // Answering No must leave both accounts in the group.
    boxes.answers = {ui::MessageAnswer::No};
    window->actionelimina->trigger();
    EXPECT_EQ(boxes.asked.back(), " NO será eliminado ");
    EXPECT_EQ(window->grouping().rowCount(), 2);

    window->btonalmacena->click();
    EXPECT_FALSE(window->modified());
    // Read from the database again, not from the window, so the moved order is known to have been
    // stored.
    EXPECT_EQ(codes(AccountGrouping(loadGroup(bd, 3))),
              (std::vector<std::string>{"4.01.001", "3.01.001"}));
    keepScreenshot(*window, "tformparamctasagrupadas.png");
}

TEST_F(TformparamctasagrupadasTest, ChangesAreNotLostWhenAnotherGroupIsChosen) {
    auto window = open();
    picks = {{"4.01.001", "VENTAS"}};
    window->actiontrae->trigger();
    // Yes stores the pending account in group 1 before the window moves on to group 2.
    boxes.answers = {ui::MessageAnswer::Yes};
    window->btongrupos[1]->click();
    EXPECT_EQ(window->lbelgrupo->text(), "Egresos Operacionales");
    EXPECT_EQ(codes(AccountGrouping(loadGroup(bd, 1))), std::vector<std::string>{"4.01.001"});

    picks = {{"3.01.001", "GASTOS GENERALES"}};
    window->actiontrae->trigger();
    // No discards the account added to group 2. Group 1 is then shown with what the earlier Yes
    // stored.
    boxes.answers = {ui::MessageAnswer::No};
    window->btongrupos[0]->click();
    EXPECT_TRUE(loadGroup(bd, 2).empty()) << "dropped when the user said No";
    EXPECT_EQ(codes(window->grouping()), std::vector<std::string>{"4.01.001"});
}

TEST_F(TformparamctasagrupadasTest, SwatchesStartAtTheirOwnColoursAndActualizaStoresBoth) {
    auto window = open();
    EXPECT_EQ(window->colours(), (GroupingColours{4315430, 11599871}));
    window->setColourChooser([](const QColor&) { return QColor(0x12, 0x34, 0x56); });
    window->btonnivel2->click();
    // The stored number keeps red in the lowest byte and blue in the highest, so red 0x12, green
    // 0x34 and blue 0x56 become 0x563412. The first colour stays as it was.
    EXPECT_EQ(window->colours(), (GroupingColours{4315430, 0x563412}));
    // Choosing a colour changes the window alone; this button copies both to the parameters and
    // writes the company's file.
    window->btonactualiza->click();
    EXPECT_EQ(parameters.colours.level0, 4315430);
    EXPECT_EQ(parameters.colours.level2, 0x563412);
    EXPECT_TRUE(std::filesystem::exists(book.companyFolder() / "empresa.Ini"));
}

} // namespace
} // namespace tesela::registers
