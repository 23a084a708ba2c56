// The worked tax cases of sales and purchase documents, as the fields compute them and as
// "&Acepta" stores them; the checks of "&Detalles" and "&Acepta" with their messages.
#include "common/core/number_format.h"
#include "common/core/peso_rounding.h"
#include "taxdocs/document_checks.h"
#include "taxdocs/document_types.h"
#include "tests/taxdocs/taxdocs_fixture.h"

using namespace tesela;
using namespace tesela::taxdocs;
using namespace tesela::taxdocs::testing;

namespace {

// One row gives the amounts a user types and the results expected from them. The first group is
// the input; vat, ila, total and items are what the fields and the item sum must come to.
struct TaxCase {
    const char* name;
    TaxBook book;
    const char* tipo;
    double neto;
    double exento;
    double otherTaxes; // purchases: typed; sales: computed I.L.A. when on
    bool ilaOnSales;
    double vat;
    double ila;
    double total;
    double items; // what the items must add up to
};

// Several rows land on an exact half. 19% of 1150 is 218.5 and 20.5% of 100 is 20.5; rounding half
// to even would give 218 and 20, so 219 and 21 pin the rule. In the purchase, 100000 + 2000 + 5000
// + 19000 = 126000, and the items leave out the VAT: 107000.
const TaxCase kTaxCases[] = {
    {"net 100 000", TaxBook::Sales, "FACTURAEL", 100000, 0, 0, false, 19000, 0, 119000, 100000},
    {"237,5 goes up", TaxBook::Sales, "FACTURAEL", 1250, 0, 0, false, 238, 0, 1488, 1250},
    {"218,5 goes up", TaxBook::Sales, "FACTURAEL", 1150, 0, 0, false, 219, 0, 1369, 1150},
    {"9,5 goes up", TaxBook::Sales, "FACTURA", 50, 0, 0, false, 10, 0, 60, 50},
    {"I.L.A. 20,5 goes up", TaxBook::Sales, "FACTURA", 100, 0, 0, true, 19, 21, 140, 121},
    {"I.L.A. on 10 000", TaxBook::Sales, "FACTURA", 10000, 0, 0, true, 1900, 2050, 13950, 12050},
    {"exempt invoice", TaxBook::Sales, "FEXENTAEL", 0, 5000, 0, false, 0, 0, 5000, 5000},
    {"purchase with other taxes", TaxBook::Purchases, "FELECTRON", 100000, 2000, 5000, false, 19000,
     0, 126000, 107000},
};

// Combines the book fixture with the table, so each row runs as a test with its own fixture
// object.
class TaxCasesTest : public TaxDocsTest, public ::testing::WithParamInterface<TaxCase> {};

// Imitates a user filling in the fields. The amounts are set first, then the net field is left and
// then the VAT field, since those two calls compute the taxes and the total from what is already
// there. The items are cleared so the test can add its own.
TaxDocument typedDocument(const TaxCase& c) {
    TaxDocument d = documentOf(c.book, c.tipo, 10, 0);
    d.items.clear();
    d.neto = c.neto;
    d.exento = c.exento;
    // In purchases the other taxes are typed. In sales this stays 0 and I.L.A. is computed into
    // imp1 from the rates.
    d.impuestos = c.book == TaxBook::Purchases ? c.otherTaxes : 0;
    netLeft(d, chileanRates(c.ilaOnSales));
    vatLeft(d);
    return d;
}

TEST_P(TaxCasesTest, TheFieldsComputeTheTaxesAndAcceptStoresThem) {
    const TaxCase& c = GetParam();
    TaxDocument d = typedDocument(c);
    EXPECT_EQ(d.valorIva, c.vat);
    EXPECT_EQ(d.imp1, c.ila);
    EXPECT_EQ(d.total, c.total);
    EXPECT_TRUE(checkDetails(d, chileanRates(c.ilaOnSales)).empty());

    // A single item of quantity 1 that is one peso short, the smallest difference that acceptance
    // must refuse. For the first row that is 99999 against 100000.
    d.items.push_back(
        {c.book == TaxBook::Sales ? kSalesAccount : "1.02.001", "uno", "", "", 1, c.items - 1});
    // The purchase message includes the sum of the items and the sales message does not. The odd
    // spacing is part of the expected text.
    EXPECT_EQ(userErrorOf([&] { checkAcceptance(d); }),
              c.book == TaxBook::Sales
                  ? "SUMA DE MONTOS es distinto al NETO + EXENTO + IMP"
                  : "SUMA DE MONTOS ( " +
                        common::formatNumber(c.items - 1, common::kListingFormat) +
                        " )  es distinto al NETO + EXENTO + IMPUESTO ");
    // With the price corrected the items add up, and the same document can be stored.
    d.items.back().precioUnitario = c.items;
    store(d);
    // Read back by its key, so the comparison below is with the stored values and not with the
    // object in memory.
    const auto stored = loadDocument(bd, c.book, d.key());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->valorIva, c.vat);
    EXPECT_EQ(stored->imp1, c.ila);
    EXPECT_EQ(stored->total, c.total);
    EXPECT_EQ(stored->itemsTotal(), c.items);
}

INSTANTIATE_TEST_SUITE_P(Worked, TaxCasesTest, ::testing::ValuesIn(kTaxCases),
                         [](const auto& info) {
                             std::string name;
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so other characters become underscores: "237,5 goes up" turns into
                             // "237_5_goes_up". Two rows must not end up with the same name. The
                             // cast is needed because isalnum is undefined for negative char
                             // values.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// -3 x 333.5 = -1000.5 gives -1001, so for negative amounts a half goes away from zero.
TEST(PesoRounding, ItemTotalsAndTypedAmountsRoundHalfUp) {
    struct {
        double quantity, price, total;
    } const items[] = {
        {3, 333.5, 1001}, {3, 334.5, 1004}, {1, 0.49, 0}, {2, 0.25, 1}, {-3, 333.5, -1001}};
    for (const auto& item : items)
        EXPECT_EQ(common::lineTotal(item.quantity, item.price), item.total)
            << item.quantity << " x " << item.price;
    EXPECT_EQ(common::wholePesos(1250.5), 1251);
    EXPECT_EQ(common::wholePesos(1250.49), 1250);
    // The rate is read as an exact decimal with blanks around it allowed: 19% of 1150 is 218.5,
    // which gives 219. A percent sign, a second comma or an empty text gives no value, so a caller
    // has to test the result before using it.
    EXPECT_EQ(common::percentOf(1150, *common::ExactDecimal::fromText(" 19 ")), 219);
    EXPECT_FALSE(common::ExactDecimal::fromText("19%"));
    EXPECT_FALSE(common::ExactDecimal::fromText("1,2,3"));
    EXPECT_FALSE(common::ExactDecimal::fromText(""));
}

TEST(DocumentChecks, DetailsStopAtErrorsInOrderAndHandBackWarnings) {
    // Number 0 counts as missing. Each error is corrected before the next call, because an error
    // ends the check before the later ones are reached.
    TaxDocument d = documentOf(TaxBook::Sales, "FACTURA", 0, 1150);
    EXPECT_EQ(userErrorOf([&] { (void)checkDetails(d, chileanRates()); }),
              "Ingrese Número de Documento ");
    d.numero = 5;
    // An account made of blanks counts as empty.
    d.cuenta = " ";
    EXPECT_EQ(userErrorOf([&] { (void)checkDetails(d, chileanRates()); }),
              "Ingrese cuenta contable");
    d.cuenta = "1.01.003";
    // 19% of 1150 is 219, so 218 is one peso off and brings the VAT warning. With imp1 at 1 the
    // sum 1150 + 218 + 1 = 1369 still equals the total; with imp1 back at 0 it is 1368, and the
    // second warning joins the first.
    d.valorIva = 218;
    d.imp1 = 1; // acceptance adds it, and so does this check: the total still holds
    EXPECT_EQ(checkDetails(d, chileanRates()),
              (std::vector<std::string>{"NETO * %iva es distinto a Valor del I.V.A."}));
    d.imp1 = 0;
    EXPECT_EQ(
        checkDetails(d, chileanRates()),
        (std::vector<std::string>{"NETO * %iva es distinto a Valor del I.V.A.",
                                  "NETO + VALOR I.V.A.  +  EXENTO es distinto al valor TOTAL "}));
    // Both warnings still apply, but an error is thrown, so no list is returned.
    d.vencimiento = TestBook::day(4);
    EXPECT_EQ(userErrorOf([&] { (void)checkDetails(d, chileanRates()); }), kDueBeforeDate);

    TaxDocument p = documentOf(TaxBook::Purchases, "FELECTRON", 5, 100);
    p.fecha.reset();
    EXPECT_EQ(userErrorOf([&] { (void)checkDetails(p, chileanRates()); }),
              "Ingrese Fecha de Documento ");
    // Here the document type is missing, and in the sales call below the party is. The message is
    // the same for any missing part and differs by book in naming PROVEEDOR or CLIENTE.
    EXPECT_EQ(userErrorOf([] { checkIdentification(TaxBook::Purchases, kSupplierRut, "", "5"); }),
              "Identifique el documento con PROVEEDOR - TIPO DOCUMENTO - NUMERO ");
    EXPECT_EQ(userErrorOf([] { checkIdentification(TaxBook::Sales, "", "FACTURA", "5"); }),
              "Identifique el documento con CLIENTE - TIPO DOCUMENTO - NUMERO ");
}

TEST(DocumentChecks, AcceptanceRefusesWhatDoesNotAddUp) {
    // Complete except for the invoice it refers to, so the missing reference is what gets refused.
    // Once factura is set the same note passes, and then one peso too much in the total is
    // refused.
    TaxDocument note = documentOf(TaxBook::Sales, "NCREDITOEL", 3, 1000);
    EXPECT_EQ(userErrorOf([&] { checkAcceptance(note); }), kReferenceMissing);
    note.factura = 10;
    EXPECT_NO_THROW(checkAcceptance(note));
    note.total += 1;
    EXPECT_EQ(userErrorOf([&] { checkAcceptance(note); }),
              "TOTAL  es distinto  a  NETO + EXENTO + IVA");

    TaxDocument purchase = documentOf(TaxBook::Purchases, "NCREDITO", 3, 1000);
    EXPECT_NO_THROW(checkAcceptance(purchase)) << "only NCREDITOEL asks for its invoice";
    // The same document with just its type changed, which shows that the type alone makes the
    // reference compulsory.
    purchase.tipo = "NCREDITOEL";
    EXPECT_EQ(userErrorOf([&] { checkAcceptance(purchase); }), kReferenceMissing);
    purchase.factura = 1;
    purchase.total -= 1;
    EXPECT_EQ(userErrorOf([&] { checkAcceptance(purchase); }),
              "TOTAL  es distinto  a  NETO + EXENTO + IMPUESTO + IVA");
}

TEST(DocumentTypes, SelectorEntriesAndClassification) {
    // A selector entry is the code padded with blanks, sometimes followed by a number in
    // parentheses. The code comes back without either, and an empty entry gives an empty code.
    EXPECT_EQ(purchaseTypeOfSelector("FELECTRON      (33)"), "FELECTRON");
    EXPECT_EQ(purchaseTypeOfSelector("FACTURA        "), "FACTURA");
    EXPECT_EQ(purchaseTypeOfSelector(""), "");
    EXPECT_TRUE(isSalesCreditNote("NCREDITOEL"));
    EXPECT_TRUE(isSalesCreditNote("NCREDITO"));
    EXPECT_FALSE(isSalesCreditNote("NDEBITOEL"));
    EXPECT_TRUE(isPurchaseCreditNote("NCREDITOEL"));
    // A longer code that begins like a credit note must not count as one.
    EXPECT_FALSE(isPurchaseCreditNote("NCREDITOX"));
    // This takes the selector's text as displayed, padding and number included, not the bare code.
    EXPECT_TRUE(purchaseSelectorShowsReference("NDEBITOEL       (56)"));
    EXPECT_FALSE(purchaseSelectorShowsReference("FELECTRON      (33)"));
    // These two positions pin the order of the list; a type inserted before index 13 would move
    // the second one. The final dot belongs to the code.
    EXPECT_EQ(salesDocumentTypes().front().code, "FACTURAEL");
    EXPECT_EQ(salesDocumentTypes()[13].code, "FEXPORTA.");
}

} // namespace
