// Calculated and lookup fields of the module's datasets.
#include "tests/support/book_fixture.h"

using namespace tesela;
using namespace tesela::store;
using namespace tesela::store::testing;

class CalculatedFields : public BookTest {
protected:
    // Writes the raw January and March debits and credits of one account, from which the balances
    // the tests read are derived. The ASSERT inside leaves only this helper when the account is
    // missing. The calling test goes on, so a wrong code shows up again as wrong balances further
    // down.
    void setMovements(const std::string& code, double eneroDebe, double eneroHaber,
                      double marzoDebe, double marzoHaber) {
        db::Table& chart = bd.Cuentas();
        ASSERT_TRUE(chart.locate("Cuenta", {db::Value{code}}));
        chart.edit();
        chart.field("EneroDebe").setAsFloat(eneroDebe);
        chart.field("EneroHaber").setAsFloat(eneroHaber);
        chart.field("MarzoDebe").setAsFloat(marzoDebe);
        chart.field("MarzoHaber").setAsFloat(marzoHaber);
        chart.post();
    }
};

TEST_F(CalculatedFields, MonthlyBalancesOfTheChartFollowTheNatureOfTheAccountInBulkMode) {
    struct Case {
        std::string code;
        std::string nature;
        double enero;
        double marzo;
    };
    // Expected balances are debit minus credit for ACTIVO and PERDIDA, and credit minus debit for
    // PASIVO and GANANCIA. With 1000/300 in January and 20/70 in March that gives 700 and -50 for
    // the first two, -700 and 50 for the others.
    const std::vector<Case> cases = {{"1.01.001", "ACTIVO", 700, -50},
                                     {"3.01.001", "PERDIDA", 700, -50},
                                     {"2.01.002", "PASIVO", -700, 50},
                                     {"4.01.001", "GANANCIA", -700, 50}};
    for (const Case& c : cases)
        setMovements(c.code, 1000, 300, 20, 70);

    db::Table& chart = bd.Cuentas();
    {
        // The inner braces end bulk mode before the last check, which needs the same dataset
        // without it.
        BulkMode bulk(chart);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.nature);
            ASSERT_TRUE(chart.locate("Cuenta", {db::Value{c.code}}));
            EXPECT_EQ(chart.field("Enero").asFloat(), c.enero);
            EXPECT_EQ(chart.field("Febrero").asFloat(), 0);
            EXPECT_EQ(chart.field("Marzo").asFloat(), c.marzo);
            // January and March are the only months with movements, so the year's total is their
            // sum: 700 - 50 = 650 for an ACTIVO account.
            EXPECT_EQ(chart.field("Total").asFloat(), c.enero + c.marzo);
        }
        ASSERT_TRUE(chart.locate("Cuenta", {db::Value{"1.01.001"}}));
        EXPECT_EQ(chart.field("Total").displayText(), "650");
    }
    // The same row that gave 700 above now reads null, so code that needs the monthly balances has
    // to hold a BulkMode while it reads them.
    ASSERT_TRUE(chart.locate("Cuenta", {db::Value{"1.01.001"}}));
    EXPECT_TRUE(chart.field("Enero").isNull()) << "outside bulk mode nothing is computed";
}

TEST_F(CalculatedFields, VoucherHeadersTotalTheirLinesInBulkMode) {
    (void)book.postVoucher(
        {"E", 3, 9, "Compra", {debit("1.02.001", 4000), credit("1.01.001", 4000)}});
    (void)book.postVoucher({"E", 4, 9, "Otra", {debit("1.02.001", 10), credit("1.01.001", 10)}});
    db::Table& headers = bd.CContables();
    BulkMode bulk(headers);
    // Two vouchers share type and day, so the folio tells them apart. Totals that took in the
    // lines of both would read 4010 instead of 4000.
    ASSERT_TRUE(headers.locate("Folio;Tipo", {db::Value{3.0}, db::Value{"E"}}));
    EXPECT_EQ(headers.field("debe").asFloat(), 4000);
    EXPECT_EQ(headers.field("haber").asFloat(), 4000);
}

TEST_F(CalculatedFields, PostedLinesShowTheAccountDescription) {
    (void)book.postVoucher(
        {"E", 3, 9, "Compra", {debit("1.02.001", 4000), credit("1.01.001", 4000)}});
    db::Table& lines = bd.ItContables();
    // Lines come back in the order they were posted, the debit to 1.02.001 first and then the
    // credit to 1.01.001.
    lines.first();
    EXPECT_EQ(lines.field("DesCuenta").asString(), "MUEBLES Y UTILES");
    lines.next();
    EXPECT_EQ(lines.field("DesCuenta").asString(), "CAJA");
}

TEST_F(CalculatedFields, AnalysisLinesNameTheirBank) {
    db::Table& analysis = bd.TRAnalisis();
    // An unknown code gives an empty name rather than an error. The name is read while the record
    // is still being inserted, and cancel() drops it, so nothing is stored.
    for (const char* code : {kBankCode, "OTRO"}) {
        analysis.append();
        analysis.field("Auxiliar").setAsString(code);
        EXPECT_EQ(analysis.field("DesBanco").asString(),
                  code == std::string(kBankCode) ? kBankName : "");
        analysis.cancel();
    }
}

TEST_F(CalculatedFields, SalesLinesTotalTheirQuantityTimesPriceInWholePesos) {
    db::Table& sales = bd.Ventas();
    // The document is posted first because a new line takes its TipoDocumento from the sales
    // record the module stands on.
    sales.append();
    sales.field("TipoDocumento").setAsString("FACTURA");
    sales.field("Documento").setAsFloat(120);
    sales.post();
    db::Table& lines = bd.ItVentas();
    lines.append();
    EXPECT_EQ(lines.field("TipoDocumento").asString(), "FACTURA") << "linked to its document";
    lines.field("Cantidad").setAsFloat(3);
    lines.field("PrecioUnitario").setAsFloat(0.5);
    lines.field("Descripcion").setAsString("TORNILLO 3/8 ZINCADO");
    EXPECT_EQ(lines.field("Total").asFloat(), 2) << "1.5 rounds up, as the law rounds pesos";
    // 3 x 333.5 = 1000.5 is the case that tells the rounding rules apart: 1.5 gives 2 both when
    // halves go up and when they go to the even number, but here the even rule would give 1000.
    lines.field("PrecioUnitario").setAsFloat(333.5);
    EXPECT_EQ(lines.field("Total").asFloat(), 1001) << "1 000,5 rounds up, not to the even 1 000";
    lines.field("PrecioUnitario").setAsFloat(0.833);
    EXPECT_EQ(lines.field("Total").asFloat(), 2) << "2.499 rounds down";
    // The second description is what follows the first word of the first one.
    EXPECT_EQ(lines.field("Descripcion2").asString(), "3/8 ZINCADO");
    lines.cancel();
}

TEST_F(CalculatedFields, BudgetsShowTheRealMovementOfTheirAccount) {
    // 3.01.001 is a PERDIDA account, so its real March movement is debit minus credit, 900 - 100 =
    // 800. These fields are read without bulk mode, unlike the balances of the chart.
    setMovements("3.01.001", 0, 0, 900, 100);
    db::Table& budgets = bd.Presupuestos();
    budgets.append();
    // Year and cost centre are filled in by append() itself, before the test sets a field.
    EXPECT_EQ(budgets.field("Ano").asFloat(), 2024);
    EXPECT_EQ(budgets.field("CentroCosto").asString(), kCostCentre);
    budgets.field("Cuenta").setAsString("3.01.001");
    budgets.post();
    EXPECT_EQ(budgets.field("MarzoReal").asFloat(), 800);
    EXPECT_EQ(budgets.field("EneroReal").asFloat(), 0);
}
