// "&Verifica" and the marks of the selective centralizations: repairs stored in one go, the first
// problem named in the window's words, and the listed documents marked and unmarked together.
#include "taxdocs/centralization_selection.h"
#include "taxdocs/centralization_verification.h"
#include "tests/taxdocs/centralization_fixture.h"

namespace tesela::taxdocs {
namespace {

using namespace testing;

// Exercises what happens to sales documents before a selective centralization. Documents go in
// with considerar set to S, verifyMarkedDocuments repairs their amounts and returns the first
// problem as text or nothing, and the tests read the stored columns back. The last test covers the
// marks themselves, set for a whole list or for one key.
constexpr const char* kSales = "4.01.001";

class VerificationTest : public ::testing::Test, public CentralizationBook {
protected:
    void addMarked(DocumentSpec wanted) {
        wanted.considerar = "S";
        addSales(wanted);
    }
    VerificationResult verify() {
        return verifyMarkedDocuments(bd, CentralizedBook::Sales, TestBook::kYear, TestBook::kMonth);
    }
    // The column name is joined into the statement because a name cannot be a bound parameter; the
    // document number is bound.
    double stored(const std::string& field, double numero) {
        return numberOf(book.valueOf("VENTAS",
                                     "SELECT " + field + " FROM FacVentas WHERE Documento = ?",
                                     {db::Value{numero}}));
    }
};

TEST_F(VerificationTest, ProblemsAreNamedInTheirOrder) {
    struct Case {
        const char* name;
        DocumentSpec document;
        std::optional<std::string> problem;
    };
    const std::string rut = kCustomerRut;
    // Apart from the sound ones, the documents have one fault each. Items of 900 miss the net of
    // 1000; 1000 + 190 = 1190 misses the total of 1200. With a tax of 205 the items must reach
    // 1205 and the total 1395, so leaving that tax out of either sum would report a sound
    // document.
    const std::vector<Case> cases = {
        {"sound", {"FACTURA", 1, 1000, 0, 0, 190, 1190, {{kSales, 1000}}}, std::nullopt},
        {"item account",
         {"FACTURA", 2, 1000, 0, 0, 190, 1190, {{"9.99.999", 1000}}},
         "FACTURA  2 Cuenta en Detalle No existe"},
        {"items against net",
         {"FACTURA", 3, 1000, 0, 0, 190, 1190, {{kSales, 900}}},
         rut + "  FACTURA  3   Neto y Cuentas Descuadrados"},
        {"total",
         {"FACTURA", 4, 1000, 0, 0, 190, 1200, {{kSales, 1000}}},
         rut + "  FACTURA  4   imp1 + ext + neto + iva distinto a Total "},
        {"liquor tax counts",
         {"FACTURA", 5, 1000, 0, 205, 190, 1395, {{kSales, 1205}}},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CentralizationBook b;
        DocumentSpec d = c.document;
        d.considerar = "S";
        b.addSales(d);
        const auto result =
            verifyMarkedDocuments(b.bd, CentralizedBook::Sales, TestBook::kYear, TestBook::kMonth);
        EXPECT_EQ(result.problem, c.problem);
    }
}

TEST_F(VerificationTest, AmountsRoundHalfUpAndAmountOnlyItemsBecomeOneUnit) {
    // Rounded, 1000.49 gives 1000, 0.5 gives 1 and 1190.99 gives 1191, so 1000 + 1 + 190 meets the
    // total and the item of 1001 covers net plus exempt. The sums therefore have to be checked
    // after the rounding.
    addMarked({"FACTURA", 1, 1000.49, 0.5, 0, 190, 1190.99, {}});
    execute("INSERT INTO facVentasIt (TipoDocumento, Documento, Cuenta, Cantidad, PrecioUnitario, "
            "Monto) VALUES ('FACTURA', 1, ?, 0, 0, 1001)",
            {db::Value{std::string(kSales)}});
    addSales({"FACTURA", 2, 10.5, 0, 0, 0, 10.5, {}}); // not marked: left alone
    const auto result = verify();
    // Counts documents, not changes: several amounts and an item were repaired in this one.
    EXPECT_EQ(result.repaired, 1);
    EXPECT_EQ(result.problem, std::nullopt);
    EXPECT_EQ(stored("Neto", 1), 1000);
    EXPECT_EQ(stored("Exento", 1), 1);
    EXPECT_EQ(stored("Total", 1), 1191);
    EXPECT_EQ(stored("Neto", 2), 10.5);
    EXPECT_EQ(numberOf(book.valueOf("VENTAS",
                                    "SELECT PrecioUnitario FROM facVentasIt WHERE Documento = 1")),
              1001);
}

TEST_F(VerificationTest, AllAndNoneMarkOnlyTheListedPendingDocuments) {
    addSales({"FACTURA", 1, 1000, 0, 0, 190, 1190, {{kSales, 1000}}});
    addSales({"GUIA", 2, 1000, 0, 0, 190, 1190, {{kSales, 1000}}}); // not a listed type
    addSales({"FACTURA", 3, 1000, 0, 0, 190, 1190, {{kSales, 1000}}});
    execute("UPDATE FacVentas SET Procesado = 4 WHERE Documento = 3", {});
    // Of the three documents one is marked: the second fails on its type, the third on its
    // Procesado of 4.
    EXPECT_EQ(setAllConsidered(bd, CentralizedBook::Sales, 2024, 3, true), 1);
    // Reads the list again at each call, so the second use sees the mark removed while the
    // document stays listed.
    auto marked = [&] {
        std::vector<std::string> rows;
        for (const auto& d : readSelectableDocuments(bd, CentralizedBook::Sales, 2024, 3))
            rows.push_back(documentName(d) + "=" + d.considerar);
        return rows;
    };
    EXPECT_EQ(marked(), (std::vector<std::string>{"FACTURA  1=S"}));
    setConsidered(bd, CentralizedBook::Sales, {db::Value{std::string("FACTURA")}, db::Value{1.0}},
                  false);
    EXPECT_EQ(marked(), (std::vector<std::string>{"FACTURA  1="}));
}

} // namespace
} // namespace tesela::taxdocs
