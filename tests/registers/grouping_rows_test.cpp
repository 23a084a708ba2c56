// "Agrupación de Cuentas ": the six groups of the grouped income statement and their colours.
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "registers/grouping_colours.h"
#include "registers/grouping_rows.h"
#include "store/parameters/company_parameters.h"
#include "tests/support/book_fixture.h"
#include "tests/support/failing_trigger.h"

#include <fstream>
#include <sstream>

using namespace tesela;
using namespace tesela::registers;
using namespace tesela::store;
using namespace tesela::store::testing;

namespace {

// Covers account grouping at three levels: the AccountGrouping list in memory, loadGroup and
// storeGroup on the cuentasagrupadas table, and the pair of line colours kept in the company's ini
// file. The list is never without a row: an empty GroupedAccount stands for "no accounts", and
// storeGroup leaves such rows out. Storing replaces the whole group and numbers its rows from 1 in
// corr, which is the order loadGroup gives back. Groups run from 1 to 6, and other numbers throw
// std::out_of_range.
const common::CurrentUser kGroupingClerk("ANA", "CONTADOR", "1111", {});

GroupedAccount grouped(const std::string& code) {
    return {code, "CUENTA " + code};
}

// Drops the names, so that a comparison is about codes and their order alone.
std::vector<std::string> groupCodes(const std::vector<GroupedAccount>& rows) {
    std::vector<std::string> result;
    for (const GroupedAccount& row : rows)
        result.push_back(row.code);
    return result;
}

TEST(AccountGroupingTest, RowsMoveWithinTheListAndTheLastOneIsOnlyEmptied) {
    AccountGrouping grouping;
    EXPECT_EQ(grouping.rows(), std::vector<GroupedAccount>{GroupedAccount{}});
    grouping.add(grouped("4.01.001")); // fills the single empty row
    grouping.add(grouped("3.01.001"));
    grouping.add(grouped("3.01.002"));
    // A repeated code throws and leaves the list alone; the next check still finds three rows.
    EXPECT_THROW(grouping.add(grouped("3.01.001")), common::UserError);
    EXPECT_EQ(groupCodes(grouping.rows()),
              (std::vector<std::string>{"4.01.001", "3.01.001", "3.01.002"}));

    struct Move {
        bool up;
        int row;
        int landsAt;
        std::vector<std::string> after;
    };
    // The moves act on one list in turn, so each expected order starts from the one before it. The
    // returned index follows the moved row, and a move that cannot be made gives back the index it
    // received, even 7 in a list of three.
    const std::vector<Move> moves = {
        {true, 2, 1, {"4.01.001", "3.01.002", "3.01.001"}},
        {true, 0, 0, {"4.01.001", "3.01.002", "3.01.001"}},  // not above the first
        {false, 2, 2, {"4.01.001", "3.01.002", "3.01.001"}}, // not below the last
        {false, 0, 1, {"3.01.002", "4.01.001", "3.01.001"}},
        {true, 7, 7, {"3.01.002", "4.01.001", "3.01.001"}}, // no such row
    };
    for (const Move& move : moves) {
        EXPECT_EQ(move.up ? grouping.moveUp(move.row) : grouping.moveDown(move.row), move.landsAt);
        EXPECT_EQ(groupCodes(grouping.rows()), move.after);
    }
    // From 3.01.002, 4.01.001, 3.01.001 this takes out the middle row. The -1 is ignored, and the
    // next call takes out 3.01.002.
    grouping.removeRow(1);
    grouping.removeRow(-1);
    grouping.removeRow(0);
    EXPECT_EQ(groupCodes(grouping.rows()), std::vector<std::string>{"3.01.001"});
    // Removing the last remaining row leaves one empty row, the state a new list starts in.
    grouping.removeRow(0);
    EXPECT_EQ(grouping.rows(), std::vector<GroupedAccount>{GroupedAccount{}});
    EXPECT_EQ(groupName(3), "Gastos de Administración");
    EXPECT_THROW(groupName(0), std::out_of_range);
    EXPECT_THROW(groupName(7), std::out_of_range);
}

class GroupingStoreTest : public BookTest {
protected:
    std::vector<std::string> storedRows(int group) {
        db::Statement st = book.session()
                               .database(databases::kContabilidad)
                               .connection()
                               .prepare("SELECT corr, Cuenta, usuario, FechaIngreso FROM "
                                        "cuentasagrupadas WHERE orden = 1 AND grupo = ? "
                                        "ORDER BY corr");
        // Widened to std::int64_t, the integer type that db::Value holds.
        st.bind(0, db::Value{std::int64_t{group}});
        std::vector<std::string> rows;
        while (st.step())
            rows.push_back(std::to_string(std::get<std::int64_t>(st.column(0))) + " " +
                           std::get<std::string>(st.column(1)) + " " +
                           std::get<std::string>(st.column(2)) + " " +
                           std::get<std::string>(st.column(3)));
        return rows;
    }
};

TEST_F(GroupingStoreTest, AlmacenaReplacesTheGroupInGridOrderSkippingEmptyRows) {
    EXPECT_TRUE(loadGroup(bd, 2).empty()) << "no table yet: an empty group";
    // The empty row in the middle uses up no number: the stored rows are 1 and 2, not 1 and 3.
    storeGroup(bd, kGroupingClerk, 2, {grouped("3.01.001"), GroupedAccount{}, grouped("2.01.002")});
    storeGroup(bd, kGroupingClerk, 3, {grouped("4.01.001")});
    EXPECT_EQ(storedRows(2),
              (std::vector<std::string>{"1 3.01.001 ANA 2024-03-15", "2 2.01.002 ANA 2024-03-15"}));
    // Three rows replace two, in another order. Group 3 must keep its own row, since the
    // replacement is limited to one group.
    storeGroup(bd, kGroupingClerk, 2,
               {grouped("2.01.002"), grouped("1.01.001"), grouped("3.01.001")});
    EXPECT_EQ(groupCodes(loadGroup(bd, 2)),
              (std::vector<std::string>{"2.01.002", "1.01.001", "3.01.001"}));
    EXPECT_EQ(groupCodes(loadGroup(bd, 3)), std::vector<std::string>{"4.01.001"});
    storeGroup(bd, kGroupingClerk, 3,
               {GroupedAccount{}}); // the last row emptied: the group is empty
    EXPECT_TRUE(loadGroup(bd, 3).empty());
}

TEST_F(GroupingStoreTest, ARefusedOrFailedAlmacenaLeavesTheGroupAsItWas) {
    storeGroup(bd, kGroupingClerk, 1, {grouped("4.01.001"), grouped("3.01.001")});
    const std::vector<std::string> before = storedRows(1);

    EXPECT_EQ(userErrorOf([&] {
                  storeGroup(bd, kGroupingClerk, 1, {grouped("1.01.001"), grouped("1.01.001")});
              }),
              "Cuenta 1.01.001 ya está en el grupo");
    // Here the last flag is the 0, and it is the one that grants modifying.
    EXPECT_EQ(userErrorOf([&] {
                  storeGroup(bd, common::CurrentUser("PEDRO", "DIGITADOR", "1110", {}), 1,
                             {grouped("1.01.001")});
              }),
              "No tiene permiso para modificar");
    // The condition lets the first new row in and fails on the second, so the error comes when the
    // group is already partly rewritten. Finding the old rows again shows that the work was undone
    // as a whole.
    test_support::installFailingTrigger(
        book.session().database(databases::kContabilidad).connection(), "sin_segunda",
        "BEFORE INSERT", "cuentasagrupadas", "NEW.corr = 2", "disco lleno");
    EXPECT_THROW(storeGroup(bd, kGroupingClerk, 1, {grouped("1.01.001"), grouped("1.01.002")}),
                 db::EngineError);
    EXPECT_EQ(storedRows(1), before);
    // The exception type shows that the group number was refused, as the trigger's failure arrives
    // as db::EngineError.
    EXPECT_THROW(storeGroup(bd, kGroupingClerk, 7, {grouped("1.01.001")}), std::out_of_range);
}

TEST_F(GroupingStoreTest, ColoursDefaultToTheSwatchesAndActualizaWritesBoth) {
    CompanyParameters parameters;
    EXPECT_EQ(groupingColours(parameters), (GroupingColours{4315430, 11599871}));
    // The number holds red in its lowest byte, then green, then blue: 0x26 + 0xD9 * 256 + 0x41 *
    // 65536 = 38 + 55552 + 4259840 = 4315430.
    EXPECT_EQ(rgbOfColour(4315430), (Rgb{0x26, 0xD9, 0x41}));
    EXPECT_EQ(colourOfRgb(Rgb{0x26, 0xD9, 0x41}), 4315430);

    parameters.colours.level2 = 255;
    // Each colour falls back on its own: level2 is now 255, while the first still has its default.
    EXPECT_EQ(groupingColours(parameters), (GroupingColours{4315430, 255}));
    saveGroupingColours(book.companyFolder(), parameters, GroupingColours{65280, 16711680});
    // No reload in between, so saving must update the parameters in memory as well as the file.
    EXPECT_EQ(groupingColours(parameters), (GroupingColours{65280, 16711680}));
    std::ifstream in(book.companyFolder() / "empresa.Ini", std::ios::binary);
    std::stringstream file;
    file << in.rdbuf();
    // The section and key names are checked in the raw text, as the file's layout is part of what
    // must hold. The second colour is kept under level 2, not 1.
    EXPECT_NE(file.str().find("[COLOR LINEAS EERR]"), std::string::npos) << file.str();
    EXPECT_NE(file.str().find("Color EERR Nivel 0=65280"), std::string::npos) << file.str();
    EXPECT_NE(file.str().find("Color EERR Nivel 2=16711680"), std::string::npos) << file.str();
}

} // namespace
