// Daily sales receipts: the amount rules of the entry edits as one table, and the storage at
// "&Acepta" (items checked and summed, duplicates, centralized rows, rights, whole month).
#include "platform/sheet/sheet_data.h"
#include "taxdocs/daily_import.h"
#include "taxdocs/daily_receipt.h"
#include "taxdocs/daily_receipt_store.h"
#include "tests/taxdocs/taxdocs_fixture.h"

using namespace tesela;
using namespace tesela::taxdocs;
using namespace tesela::taxdocs::testing;

namespace {

// Follows a daily row from the typed amounts to the database. The edit functions (dailyTotalLeft,
// dailyVatLeft, dailyRangeLeft) work on a row in memory; storeDailyRow then checks it, cleans its
// items and stores it with an audit entry. Most storage tests start from dayRow, which is valid as
// it stands, and alter one thing to reach one refusal. The sheet import at the end shows a bad row
// being listed while the others are still stored.
const common::ExactDecimal kVat19 = *common::ExactDecimal::fromText("19");

struct AmountCase {
    const char* name;
    std::string tipo;
    double monto;
    double valor2;
    double neto;
    double iva;
};

class DailyAmountRules : public ::testing::TestWithParam<AmountCase> {};

// The rate applies to both amounts together: 11900 + 2380 = 14280 gives a net of 12000, and VAT is
// the remaining 2280. Since VAT is the remainder, the parts meet the total even when the net is
// rounded: 100 gives 84 and 16.
TEST_P(DailyAmountRules, TotalAndSalesWithoutReceiptsSplitIntoNetAndVat) {
    const AmountCase& c = GetParam();
    DailyReceiptRow row;
    // The type has to be set before dailyTotalLeft, which reads it: with BOLEXENTA the whole sum
    // of 3380 is net and VAT is 0, whatever the rate.
    row.tipo = c.tipo;
    row.monto = c.monto;
    row.valor2 = c.valor2;
    dailyTotalLeft(row, kVat19);
    EXPECT_EQ(row.neto, c.neto);
    EXPECT_EQ(row.iva, c.iva);
    EXPECT_TRUE(dailySplitNotes(row).empty());
}

// In the last case 11900.5 first becomes 11901, whose net is 10000.84, rounded to 10001; the
// remaining 1900 is VAT.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyAmountRules,
    ::testing::Values(AmountCase{"Receipts", "BOLETA", 11900, 0, 10000, 1900},
                      AmountCase{"ExemptReceipts", "BOLEXENTA", 5000, 0, 5000, 0},
                      AmountCase{"WithoutReceiptsOnly", "BOLETA", 0, 2380, 2000, 380},
                      AmountCase{"BothTogether", "BOLETA", 11900, 2380, 12000, 2280},
                      AmountCase{"ExemptTypeIgnoresTheRate", "BOLEXENTA", 1000, 2380, 3380, 0},
                      AmountCase{"SmallDay", "BOLETA", 100, 0, 84, 16},
                      AmountCase{"TypedCentsRoundFirst", "BOLETA", 11900.5, 0, 10001, 1900}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DailyAmountRules, VatEditRangeAndNotes) {
    DailyReceiptRow row;
    row.monto = 11900;
    dailyTotalLeft(row, kVat19);
    // A typed VAT is rounded to 1899 and the net takes up the difference, 11900 - 1899 = 10001, so
    // the total typed before stays as it is.
    row.iva = 1899.4;
    dailyVatLeft(row);
    EXPECT_EQ(row.iva, 1899);
    EXPECT_EQ(row.neto, 10001);
    row.desde = 1001;
    row.hasta = 1250;
    // Both ends of the range count: 1250 - 1001 + 1 = 250 receipts.
    dailyRangeLeft(row);
    EXPECT_EQ(row.valor1, 250);
    row.neto = 10000; // typed over the split
    // 10000 + 1899 is 1 short of 11900. The VAT being 1 off the rate brings no note of its own for
    // this type.
    EXPECT_EQ(dailySplitNotes(row),
              (std::vector<std::string>{"NETO + VALOR I.V.A.  es distinto al valor MONTO "}));
    // An exempt type should have no VAT, so the 1899 now brings the VAT note, placed ahead of any
    // other.
    row.tipo = "BOLEXENTA";
    EXPECT_EQ(dailySplitNotes(row).front(),
              "Valor calculado del I.V.A. es distinto a Valor ingresado");
}

class DailyStoreTest : public TaxDocsTest {
protected:
    // Gives a row that storage accepts: the day lies in the process month, the receipts account is
    // filled, and the one item equals net plus exempt. Tests that change the amount afterwards
    // must compute the net again and adjust the item too.
    static DailyReceiptRow dayRow(double desde, double hasta, double monto, int day = 5) {
        DailyReceiptRow row;
        row.fecha = TestBook::day(day);
        row.desde = desde;
        row.hasta = hasta;
        row.monto = monto;
        row.cuenta = "1.01.001";
        row.anoProceso = TestBook::kYear;
        row.mesProceso = TestBook::kMonth;
        dailyTotalLeft(row, kVat19);
        row.items.push_back({kSalesAccount, "Ventas del día", "", "", 0, 0, row.neto + row.valor3});
        return row;
    }

    // Without an original key the row is stored as new; with one, it replaces the row stored under
    // that key.
    DailyStoreOutcome accept(DailyReceiptRow row,
                             std::optional<DailyReceiptKey> original = std::nullopt) {
        return storeDailyRow(bd, supervisor, std::move(row), original);
    }

    // Finds the row by its first number alone, so rows stored in the same test need different
    // ones. The nonzero Procesado is what blocks later changes.
    void centralize(const DailyReceiptKey& key) {
        execute("UPDATE BolVentas SET Procesado = 12 WHERE Desde = ?", {db::Value{key.desde}});
    }
};

TEST_F(DailyStoreTest, AcceptStoresRowItemsAndAuditEntryWhole) {
    DailyReceiptRow row = dayRow(1001, 1250, 11900);
    row.valor1 = 0;          // computed at acceptance from the range
    // The blank row must be dropped, not refused for its missing account; one item is expected
    // back below.
    row.items.push_back({}); // a grid row left blank
    const DailyStoreOutcome done = accept(row);
    EXPECT_EQ(done.auditText, "Ingresa  BOLVENTAS  1001 1250");
    EXPECT_EQ(book.auditTexts().back(), "Ingresa  BOLVENTAS  1001 1250");
    const auto stored = loadDailyRow(bd, row.key());
    // Fatal, because the checks below dereference the stored row.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->valor1, 250);
    EXPECT_EQ(stored->neto, 10000);
    EXPECT_EQ(stored->iva, 1900);
    EXPECT_EQ(stored->procesado, 0);
    ASSERT_EQ(stored->items.size(), 1u);
    EXPECT_EQ(stored->items.front().monto, 10000);
    EXPECT_TRUE(dailyRowHasItems(bd, row.key()));
    EXPECT_EQ(loadDailyMonth(bd, {TestBook::kYear, TestBook::kMonth, std::nullopt}).size(), 1u);
}

TEST_F(DailyStoreTest, RefusalsStoreNothing) {
    struct Refusal {
        const char* name;
        std::function<void(DailyReceiptRow&)> change;
        std::string message;
    };
    // Each change breaks one rule of a valid row. Items of 9999 miss the net of 10000, and an
    // exempt 500 raises the sum required to 10500. A blank in the receipts account counts as
    // empty. The last item has no account but still has an amount, so it is refused instead of
    // being dropped as a blank grid row.
    const std::vector<Refusal> refusals = {
        {"items short of the net", [](DailyReceiptRow& r) { r.items.front().monto = 9999; },
         kDailyItemsMismatch},
        {"exempt amount not in the items", [](DailyReceiptRow& r) { r.valor3 = 500; },
         kDailyItemsMismatch},
        {"no first number", [](DailyReceiptRow& r) { r.desde = 0; }, kDailyNoFirstNumber},
        {"no receipts account", [](DailyReceiptRow& r) { r.cuenta = " "; }, kDailyNoAccount},
        {"day of another month", [](DailyReceiptRow& r) { r.fecha = db::Date::make(2024, 4, 1); },
         "La fecha debe estar en el mes de proceso"},
        {"range backwards", [](DailyReceiptRow& r) { r.hasta = 1000; },
         "El número Hasta es menor que el número Desde"},
        {"unknown item account", [](DailyReceiptRow& r) { r.items.front().cuenta = "9.99.999"; },
         "Cuenta Contable No Definida 9.99.999"},
        {"item account without code", [](DailyReceiptRow& r) { r.items.front().cuenta.clear(); },
         "Cuenta Contable No Definida"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        DailyReceiptRow row = dayRow(1001, 1250, 11900);
        refusal.change(row);
        EXPECT_EQ(userErrorOf([&] { accept(row); }), refusal.message);
    }
    EXPECT_EQ(rows("BolVentas"), 0);
    EXPECT_EQ(rows("BolVentasIt"), 0);
}

TEST_F(DailyStoreTest, ItemsAreCleanedAndCheckedAgainstTheRegisters) {
    DailyReceiptRow row = dayRow(1, 10, 11900);
    // 4000 + 6000 meets the net of 10000. Both items bring a cost centre and an expense item, but
    // the sales account does not use them, so they are emptied there and kept on the expense
    // account.
    row.items = {{kSalesAccount, "Mostrador", "ADM", "LUZ", 0, 0, 4000},
                 {kExpenseAccount, "Ajuste", store::testing::kCostCentre,
                  store::testing::kExpenseItem, 0, 0, 6000}};
    accept(row);
    const auto stored = loadDailyRow(bd, row.key());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->items[0].centroCosto, "") << "VENTAS takes no cost centre";
    EXPECT_EQ(stored->items[0].item, "");
    EXPECT_EQ(stored->items[1].centroCosto, "ADM");
    EXPECT_EQ(stored->items[1].item, "LUZ");
    // Starts at 20 to stay clear of the key stored above, so the refusal can come from the cost
    // centre alone.
    DailyReceiptRow unknownCentre = dayRow(20, 30, 11900);
    unknownCentre.items = {{kExpenseAccount, "Ajuste", "NADA", "LUZ", 0, 0, 10000}};
    EXPECT_EQ(userErrorOf([&] { accept(unknownCentre); }), "Centro Costo No Definido");
}

TEST_F(DailyStoreTest, DuplicateKeyAndModification) {
    const DailyReceiptRow row = dayRow(1001, 1250, 11900);
    accept(row);
    EXPECT_EQ(userErrorOf([&] { accept(row); }), kDailyRowExists);
    DailyReceiptRow changed = row;
    // The day is part of the key, so this edit moves the row; Hasta is not, so 1300 is an ordinary
    // change.
    changed.fecha = TestBook::day(6);
    changed.hasta = 1300;
    changed.monto = 23800;
    dailyTotalLeft(changed, kVat19);
    // 23800 has a net of 20000; with the old item of 10000 the edit would be refused for its
    // items.
    changed.items.front().monto = 20000;
    EXPECT_EQ(accept(changed, row.key()).auditText, "Modifica  BOLVENTAS  1001 1300");
    EXPECT_FALSE(loadDailyRow(bd, row.key())) << "the row moved to its new day";
    const auto stored = loadDailyRow(bd, changed.key());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->valor1, 300);
    EXPECT_EQ(stored->items.size(), 1u);
    EXPECT_EQ(rows("BolVentasIt"), 1) << "the old items went with the old key";
    // Placed on day 6, where the first row now lies, so that changing the first number to 1001 is
    // enough to collide with it.
    DailyReceiptRow other = dayRow(2001, 2010, 11900, 6);
    accept(other);
    DailyReceiptRow clash = other;
    clash.desde = 1001; // onto the stored first row's key
    EXPECT_EQ(userErrorOf([&] { accept(clash, other.key()); }), kDailyRowExists);
    EXPECT_TRUE(loadDailyRow(bd, other.key())) << "a refused modification changes nothing";
}

TEST_F(DailyStoreTest, CentralizedRowsCannotBeChangedOrDeleted) {
    const DailyReceiptRow row = dayRow(1001, 1250, 11900);
    accept(row);
    centralize(row.key());
    // The original key makes this a modification; without it the refusal would be for a duplicate.
    EXPECT_EQ(userErrorOf([&] { accept(row, row.key()); }), kDailyRowCentralized);
    EXPECT_EQ(userErrorOf([&] { deleteDailyRow(bd, supervisor, row.key()); }),
              kDailyRowCentralized);
    EXPECT_TRUE(loadDailyRow(bd, row.key()));
}

TEST_F(DailyStoreTest, DeleteRowAndWholeMonth) {
    const DailyReceiptRow first = dayRow(1, 10, 11900, 3);
    const DailyReceiptRow second = dayRow(11, 20, 11900, 4);
    const DailyReceiptRow kept = dayRow(21, 30, 11900, 5);
    for (const auto& r : {first, second, kept})
        accept(r);
    deleteDailyRow(bd, supervisor, first.key());
    EXPECT_EQ(book.auditTexts().back(), "Elimina  BOLVENTAS  1 10");
    // Leaves one row of each kind for the month deletion: second may go, kept may not.
    centralize(kept.key());
    const DailyMonth month{TestBook::kYear, TestBook::kMonth, std::nullopt};
    const common::CurrentUser digitador = userOf("DIGITADOR");
    EXPECT_EQ(userErrorOf([&] { deleteDailyMonth(bd, digitador, month); }),
              "No tiene permiso para eliminar el mes completo");
    const common::CurrentUser noDelete = userOf("SUPERVISOR", "1011");
    EXPECT_FALSE(userErrorOf([&] { deleteDailyMonth(bd, noDelete, month); }).empty());
    // The count gives the figure the deletion reaches just below, without deleting. That it still
    // finds one row also shows that the two refused attempts removed nothing.
    EXPECT_EQ(countDailyMonthDeletion(bd, month).deleted, 1);
    const MonthDeletion done = deleteDailyMonth(bd, supervisor, month);
    EXPECT_EQ(done.deleted, 1);
    EXPECT_EQ(done.keptCentralized, 1);
    EXPECT_EQ(book.auditTexts().back(), "Elimina Mes Completo BOLVENTAS Marzo 2024");
    EXPECT_FALSE(loadDailyRow(bd, second.key()));
    const auto stillThere = loadDailyRow(bd, kept.key());
    ASSERT_TRUE(stillThere);
    EXPECT_EQ(stillThere->items.size(), 1u) << "a centralized row keeps its items";
    // The one item left belongs to the centralized row; those of the two deleted rows went with
    // them.
    EXPECT_EQ(rows("BolVentasIt"), 1);
}

TEST_F(DailyStoreTest, RightsAreCheckedWhereTheRowIsStored) {
    const common::CurrentUser readOnly = userOf("CONTADOR", "0000");
    // Calls storeDailyRow directly because accept stores as supervisor. The row itself is valid,
    // so the rights are what it is refused for.
    EXPECT_FALSE(userErrorOf([&] {
                     storeDailyRow(bd, readOnly, dayRow(1, 2, 11900), std::nullopt);
                 }).empty());
    EXPECT_EQ(rows("BolVentas"), 0);
}

} // namespace

namespace {

sheet::SheetData sheetOf(const std::vector<std::vector<sheet::SheetCell>>& rows) {
    std::vector<sheet::PlacedCell> cells;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            cells.push_back({r, c, rows[r][c]});
    return sheet::SheetData(std::move(cells));
}

TEST_F(DailyStoreTest, SheetRowsGoInOneByOneAndTheRestIsListed) {
    using sheet::SheetCell;
    using sheet::SheetDate;
    // The first data row has no type and must be stored as BOLETA. The second gives its date as
    // text and has no Hasta, which then takes the value of Desde. The next three fail on month,
    // type and amount, and the last repeats the first data row, so it meets a key stored moments
    // earlier by the same import.
    const auto sheet = sheetOf({
        {std::string("Fecha"), std::string("Tipo"), std::string("Sucursal"), std::string("Desde"),
         std::string("Hasta"), std::string("Total"), std::string("S/Boletas"),
         std::string("Exenta"), std::string("Cuenta")},
        {SheetDate{2024, 3, 4}, std::string(""), std::string("CENTRO"), 1001.0, 1250.0, 11900.0,
         0.0, 0.0, std::string(kSalesAccount)},
        {std::string("05/03/2024"), std::string("BOLEXENTA"), std::string(""), 1.0, SheetCell{},
         5000.0, 0.0, 300.0, std::string(kSalesAccount)},
        {SheetDate{2024, 4, 1}, std::string("BOLETA"), std::string(""), 5.0, 6.0, 1190.0, 0.0, 0.0,
         std::string(kSalesAccount)},
        {SheetDate{2024, 3, 6}, std::string("TICKET"), std::string(""), 5.0, 6.0, 1190.0, 0.0, 0.0,
         std::string(kSalesAccount)},
        {SheetDate{2024, 3, 6}, std::string("BOLETA"), std::string(""), 5.0, 6.0,
         std::string("mil"), 0.0, 0.0, std::string(kSalesAccount)},
        {SheetDate{2024, 3, 4}, std::string(""), std::string("CENTRO"), 1001.0, 1250.0, 11900.0,
         0.0, 0.0, std::string(kSalesAccount)},
    });
    const DailyImportContext context{
        TestBook::kYear, TestBook::kMonth, "1.01.001", {"BOLETA", "BOLEXENTA"}, kVat19};
    const DailyImportResult result = importDailySheet(bd, supervisor, context, sheet);
    EXPECT_EQ(result.stored, 2);
    EXPECT_EQ(result.skipped,
              (std::vector<std::string>{"Línea 4 : La fecha debe estar en el mes de proceso",
                                        "Línea 5 : Tipo de documento no definido : TICKET",
                                        "Línea 6 : Total no es un número",
                                        "Línea 7 : Boleta(s) de Ventas YA existe(n)"}));
    // The key is day, type, branch and first number, with the type filled in by the import.
    const auto first = loadDailyRow(bd, {TestBook::day(4), "BOLETA", "CENTRO", 1001});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->neto, 10000);
    EXPECT_EQ(first->valor1, 250);
    const auto exempt = loadDailyRow(bd, {TestBook::day(5), "BOLEXENTA", "", 1});
    ASSERT_TRUE(exempt);
    EXPECT_EQ(exempt->hasta, 1);
    EXPECT_EQ(exempt->neto, 5000);
    ASSERT_EQ(exempt->items.size(), 1u);
    EXPECT_EQ(exempt->items.front().monto, 5300) << "net and exempt on the income account";
    EXPECT_EQ(result.reportLines().front(), "Lista la Importación de Boletas de Ventas");
}

} // namespace
