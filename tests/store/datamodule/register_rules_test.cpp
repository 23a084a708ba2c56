// Defaults of new rows and the checks of registers and document lines.
#include "tests/support/book_fixture.h"
#include "tests/support/fake_windows.h"

using namespace tesela;
using namespace tesela::store;
using namespace tesela::store::testing;

class RegisterRules : public BookTest {};

// Each table is only appended to and cancelled, so the date must be set when the row is started,
// before any other field is typed. If a default were set at post time instead, this loop would
// find the field empty.
TEST_F(RegisterRules, NewRowsAndPostedRowsCarryTheEntryDate) {
    for (db::Table* table : {&bd.Ventas(), &bd.COMPRAS(), &bd.ItemGastos(), &bd.Honorarios(),
                             &bd.BolHonorarios(), &bd.ActivoFijo(), &bd.BolVentas()}) {
        SCOPED_TRACE(table->name);
        table->append();
        EXPECT_EQ(table->field("FechaIngreso").asDate(), TestBook::today());
        // Dropping the row avoids having to fill in what a post would require, and leaves the
        // register as it was.
        table->cancel();
    }
    // Suppliers get it when posted only.
    db::Table& suppliers = bd.Proveedores();
    // Here the date must still be null between the append and the post, so a default set on append
    // would fail as surely as one left out altogether.
    suppliers.append();
    EXPECT_TRUE(suppliers.field("FechaIngreso").isNull());
    suppliers.field("Rut").setAsString(kSupplier);
    suppliers.post();
    EXPECT_EQ(suppliers.field("FechaIngreso").asDate(), TestBook::today());
}

// The expected year and month are the fixture book's process period, March 2024, and not the date
// the test runs on.
TEST_F(RegisterRules, SalesReceiptsStartUnprocessedInTheProcessMonth) {
    db::Table& receipts = bd.BolVentas();
    receipts.append();
    EXPECT_EQ(receipts.field("Procesado").asFloat(), 0);
    EXPECT_EQ(receipts.field("AnoProceso").asFloat(), 2024);
    EXPECT_EQ(receipts.field("MesProceso").asFloat(), 3);
    receipts.cancel();
}

TEST_F(RegisterRules, CostCentresNeedADescription) {
    db::Table& costCentres = bd.CCostos();
    costCentres.append();
    costCentres.field("CentroCosto").setAsString("VTA");
    // A refused post leaves the row open for editing. The description can therefore be added to
    // the same row and the post repeated, and an error thrown by that second post would fail the
    // test.
    EXPECT_EQ(userErrorOf([&] { costCentres.post(); }), " Debe ingresar Descripción ");
    costCentres.field("Descripcion").setAsString("VENTAS");
    costCentres.post();
}

TEST_F(RegisterRules, DocumentLinesPointAtRegistersThatExist) {
    // One document of each kind, and a line on it for each case.
    bd.Ventas().append();
    bd.Ventas().field("TipoDocumento").setAsString("FACTURA");
    bd.Ventas().field("Documento").setAsFloat(1);
    bd.Ventas().post();
    bd.COMPRAS().append();
    bd.COMPRAS().field("Rut").setAsString(kSupplier);
    bd.COMPRAS().field("TipoDocumento").setAsString("FACTURA");
    bd.COMPRAS().field("Documento").setAsFloat(1);
    bd.COMPRAS().post();
    bd.BolHonorarios().append();
    bd.BolHonorarios().field("tipodocumento").setAsString("BOLETA");
    bd.BolHonorarios().field("Rut").setAsString(kSupplier);
    bd.BolHonorarios().field("Documento").setAsFloat(1);
    bd.BolHonorarios().post();

    // The item column has its own name in each table, "item" in BolHonorariosIt and "ItemGasto" in
    // the others, so each case carries it. An error of "(sin error)" marks a line that must be
    // accepted.
    struct Case {
        db::Table* lines;
        std::string itemField;
        std::string account;
        std::string costCentre;
        std::string item;
        std::string description;
        std::string error;
    };
    // Each refused case has one wrong value and the rest valid or blank, so the message can be
    // tied to that value: cost centre "XXX" goes with a valid item, and item "NADA" with a valid
    // cost centre. For account 1.01.003 the auxiliary is looked for at the start of the
    // description, so the customer's code followed by " Ferretería" passes, while an unknown code
    // followed by " resto" does not. Only the sales message repeats the account.
    const std::vector<Case> cases = {
        {&bd.ItVentas(), "ItemGasto", "9.99.999", "", "", "",
         "Cuenta Contable No Definida 9.99.999"},
        {&bd.ITCOMPRAS(), "ItemGasto", "9.99.999", "", "", "", "Cuenta Contable No Definida"},
        {&bd.BolHonorariosIt(), "item", "9.99.999", "", "", "", "Cuenta Contable No Definida"},
        {&bd.ITCOMPRAS(), "ItemGasto", "3.01.001", "XXX", kExpenseItem, "",
         "Centro Costo No Definido"},
        {&bd.ITCOMPRAS(), "ItemGasto", "3.01.001", kCostCentre, "NADA", "",
         "Item Gasto No Definido"},
        {&bd.BolHonorariosIt(), "item", "3.01.001", kCostCentre, "NADA", "",
         "Item Gasto No Definido"},
        {&bd.ItVentas(), "ItemGasto", "1.01.003", "", "", "76.000.000-0 resto",
         "Auxiliar No Definido"},
        {&bd.ItVentas(), "ItemGasto", "1.01.003", "", "", std::string(kCustomer) + " Ferretería",
         "(sin error)"},
        {&bd.ITCOMPRAS(), "ItemGasto", "3.01.001", kCostCentre, kExpenseItem, "", "(sin error)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines->name + " " + c.account + " " + c.error);
        db::Table& lines = *c.lines;
        lines.append();
        lines.field("Cuenta").setAsString(c.account);
        lines.field("CentroCosto").setAsString(c.costCentre);
        lines.field(c.itemField).setAsString(c.item);
        lines.field("Descripcion").setAsString(c.description);
        // Only the post is wrapped, so the checks have to run there. An error thrown while a field
        // is being set would escape and fail the test.
        EXPECT_EQ(userErrorOf([&] { lines.post(); }), c.error);
        // After a refusal the row is still being edited and must go before the next case appends
        // to what may be the same table.
        lines.cancel();
    }
}

// The halves tell this rounding from the usual one: 100.5 goes down to 100 and 101.5 up to 102,
// both even, and -2.5 becomes -2 where rounding away from zero would give -3. 7.49 is the plain
// case.
TEST_F(RegisterRules, TypedAmountsAreRoundedToWholePesosHalfToEven) {
    db::Table& analysis = bd.TRAnalisis();
    const std::vector<std::pair<double, double>> cases = {
        {100.5, 100}, {101.5, 102}, {-2.5, -2}, {7.49, 7}};
    double line = 0;
    for (const auto& [typed, stored] : cases) {
        analysis.append();
        analysis.field("Fecha").setAsDate(TestBook::day(1));
        // The rows share one date, so the counter gives them the line numbers 1 to 4.
        analysis.field("Linea").setAsFloat(++line);
        analysis.field("Debe").setAsFloat(typed);
        analysis.field("Haber").setAsFloat(typed);
        analysis.post();
        EXPECT_EQ(analysis.field("Debe").asFloat(), stored) << typed;
        EXPECT_EQ(analysis.field("Haber").asFloat(), stored) << typed;
    }
}

// The window records each call to rowOpen: edit gives true, post false, append true and cancel
// false. Moving to the first row and setting a field must add nothing to that list.
TEST_F(RegisterRules, TheCompanyWindowFollowsTheRowBeingEdited) {
    struct Window : CompanyWindowHooks {
        void rowOpen(bool open) override { states.push_back(open); }
        std::vector<bool> states;
    } window;
    bd.setCompanyWindow(&window);
    db::Table& companies = bd.Empresas();
    companies.first();
    companies.edit();
    companies.field("Giro").setAsString("FERRETERIA");
    companies.post();
    companies.append();
    companies.cancel();
    EXPECT_EQ(window.states, (std::vector<bool>{true, false, true, false}));
    // The window is a local variable, so the book has to let go of its pointer before the test
    // returns, or later row events would call a destroyed object.
    bd.setCompanyWindow(nullptr);
}
