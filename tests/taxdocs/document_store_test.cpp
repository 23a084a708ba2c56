// Documents stored whole: header, items and audit entry together or not at all; duplicates by
// the header key; rights and centralized documents refused where the operation runs; the
// whole-month deletion; the purchase correlative and its reassignment.
#include "taxdocs/month_deletion.h"
#include "taxdocs/purchase_correlative.h"
#include "tests/support/book_invariants.h"
#include "tests/taxdocs/taxdocs_fixture.h"

using namespace tesela;
using namespace tesela::taxdocs;
using namespace tesela::taxdocs::testing;
using store::testing::bookInvariantsHold;

namespace {

class DocumentStoreTest : public TaxDocsTest {};

TEST_F(DocumentStoreTest, AcceptStoresHeaderItemsAndAuditTogether) {
    TaxDocument d = documentOf(TaxBook::Sales, "FACTURA", 10, 1000);
    d.glosa = "Guía 55";
    d.vendedor = "ADM";
    // The amounts must add up to the net: 3 x 200 + 1 x 400 = 1000. The empty row lies in the
    // middle to show that the rows after it are still read. Both filled rows name a cost centre
    // and an item, but only the expense account keeps them.
    d.items = {{kSalesAccount, "Tornillos", "ADM", "LUZ", 3, 200},
               {},
               {kExpenseAccount, "Flete", "ADM", "LUZ", 1, 400}};
    const StoreOutcome outcome = store(d);
    EXPECT_EQ(outcome.auditText, "Ingresa  VENTAS 76.543.210-3 FACTURA 10");
    EXPECT_EQ(book.auditTexts().back(), outcome.auditText);

    const auto stored = loadDocument(bd, TaxBook::Sales, d.key());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->glosa, "Guía 55") << "the guide number typed stays";
    EXPECT_EQ(stored->vendedor, "ADM");
    EXPECT_EQ(stored->items,
              (std::vector<DocumentItem>{{kSalesAccount, "Tornillos", "", "", 3, 200},
                                         {kExpenseAccount, "Flete", "ADM", "LUZ", 1, 400}}))
        << "blank rows dropped; cost centre and item only where the account asks for them";
    // The outcome holds the document as it was stored, after the clean-up of its items, and not as
    // it was typed.
    EXPECT_EQ(*stored, outcome.stored);
    EXPECT_TRUE(bookInvariantsHold(book));
}

TEST_F(DocumentStoreTest, ARefusedAcceptLeavesNothingBehind) {
    // Each attempt below changes only the last item, so one rule is broken at a time. The first
    // four give it an amount of 0, which keeps the sum right; the last adds 1, making 1001 against
    // a net of 1000.
    TaxDocument d = documentOf(TaxBook::Sales, "FACTURA", 10, 1000);
    d.items.push_back({"9.99.999", "sin cuenta", "", "", 1, 0});
    EXPECT_EQ(userErrorOf([&] { store(d); }), "Cuenta Contable No Definida 9.99.999");
    d.items.back() = {kExpenseAccount, "sin centro", "", "LUZ", 1, 0};
    EXPECT_EQ(userErrorOf([&] { store(d); }), "Centro Costo No Definido");
    d.items.back() = {kExpenseAccount, "sin item", "ADM", "AGUA", 1, 0};
    EXPECT_EQ(userErrorOf([&] { store(d); }), "Item Gasto No Definido");
    // This account asks for an auxiliary, whose RUT stands at the start of the item's text. The
    // one given here is not registered.
    d.items.back() = {"1.01.003", "99.999.999-9 NADIE", "", "", 1, 0};
    EXPECT_EQ(userErrorOf([&] { store(d); }), "Auxiliar No Definido");
    d.items.back() = {kSalesAccount, "de más", "", "", 1, 1};
    EXPECT_EQ(userErrorOf([&] { store(d); }), "SUMA DE MONTOS es distinto al NETO + EXENTO + IMP");
    EXPECT_EQ(rows("FacVentas"), 0);
    EXPECT_EQ(rows("facVentasIt"), 0);
    // Entries from setting up the book may be there, so the test asks only that the last one is
    // not a stored sale. rfind with position 0 tests for a prefix, and the check for empty comes
    // first because back() needs an entry.
    EXPECT_TRUE(book.auditTexts().empty() ||
                book.auditTexts().back().rfind("Ingresa  VENTAS", 0) != 0);
}

TEST_F(DocumentStoreTest, ModifyReplacesTheItemsAndARefusedModifyChangesNothing) {
    TaxDocument d = documentOf(TaxBook::Sales, "FACTURA", 10, 1000);
    d.items = {{kSalesAccount, "a", "", "", 1, 600}, {kSalesAccount, "b", "", "", 1, 400}};
    store(d);
    // One item takes the place of two with the same sum, 2 x 500 = 1000. A row left over from the
    // old items would make the comparison below fail.
    d.items = {{kSalesAccount, "todo", "", "", 2, 500}};
    const StoreOutcome changed = store(d, {StoreMode::Modify, std::nullopt});
    EXPECT_EQ(changed.auditText, "Modifica VENTAS 76.543.210-3 FACTURA 10");
    EXPECT_EQ(loadDocument(bd, TaxBook::Sales, d.key())->items, d.items);

    // The sum is 999 against a net of 1000. The document read afterwards must equal the last
    // accepted one in full, so a refused change may not leave the old items removed.
    TaxDocument wrong = d;
    wrong.items = {{kSalesAccount, "mal", "", "", 1, 999}};
    EXPECT_FALSE(userErrorOf([&] { store(wrong, {StoreMode::Modify, std::nullopt}); }).empty());
    EXPECT_EQ(*loadDocument(bd, TaxBook::Sales, d.key()), changed.stored);
}

TEST_F(DocumentStoreTest, DuplicatesAreFoundByTheHeaderKey) {
    // A header without items is still a document of that number.
    execute("INSERT INTO FacVentas (TipoDocumento, Documento, AnoProceso, MesProceso) VALUES "
            "('FACTURA', 77, 2024, 2)",
            {});
    const DocumentKey key{"", "FACTURA", 77};
    // An ASSERT, because the next statement dereferences the result and must not run on an empty
    // one.
    ASSERT_TRUE(findStoredDocument(bd, TaxBook::Sales, key));
    EXPECT_EQ(duplicateMessage(TaxBook::Sales, *findStoredDocument(bd, TaxBook::Sales, key)),
              " Documento de Ventas YA existe. Mes : 2024/Febrero");
    // The new document belongs to March and the stored one to February. The month is not part of
    // the key, so it is still a duplicate, and the message gives the month of the stored one.
    EXPECT_EQ(userErrorOf([&] { store(documentOf(TaxBook::Sales, "FACTURA", 77, 100)); }),
              " Documento de Ventas YA existe. Mes : 2024/Febrero");
    // The type is part of the key: FACTURA 77 does not take the number from FACTURAEL 77.
    EXPECT_FALSE(findStoredDocument(bd, TaxBook::Sales, {"", "FACTURAEL", 77}));

    store(documentOf(TaxBook::Purchases, "FACTURA", 100, 500, 0, 5, kSupplierRut));
    EXPECT_NO_THROW(
        store(documentOf(TaxBook::Purchases, "FACTURA", 100, 500, 0, 5, kOtherSupplierRut)))
        << "two suppliers may both have invoice 100";
    // Another amount and another day do not make it a new document; supplier, type and number
    // decide.
    EXPECT_EQ(userErrorOf([&] {
                  store(documentOf(TaxBook::Purchases, "FACTURA", 100, 700, 0, 6, kSupplierRut));
              }),
              " Documento de Compras YA existe. Mes : 2024/Marzo");
}

TEST_F(DocumentStoreTest, RightsAndCentralizedDocumentsAreRefusedByTheOperations) {
    const TaxDocument d = documentOf(TaxBook::Purchases, "FELECTRON", 10, 1000);
    // In the four-digit rights used in this test, a 0 in the third place takes away entering, in
    // the fourth modifying and in the second deleting. Each user lacks just the right under test.
    EXPECT_EQ(userErrorOf([&] { storeDocument(bd, userOf("CONTADOR", "1101"), d, {}); }),
              "No tiene permiso para ingresar");
    store(d);
    EXPECT_EQ(userErrorOf([&] {
                  storeDocument(bd, userOf("CONTADOR", "1110"), d, {StoreMode::Modify, {}});
              }),
              "No tiene permiso para modificar");
    EXPECT_EQ(userErrorOf([&] {
                  deleteDocument(bd, userOf("CONTADOR", "1011"), TaxBook::Purchases, d.key());
              }),
              "No tiene permiso para eliminar");
    // From here on the state of the document is what refuses, so the supervisor cannot delete it
    // either. The message says "Compra", while the duplicate message says "Compras".
    centralize(TaxBook::Purchases, d.key());
    EXPECT_EQ(userErrorOf([&] {
                  store(d, {StoreMode::Modify, {}});
              }),
              "Documento de Compra YA Centralizado");
    EXPECT_EQ(userErrorOf([&] { deleteDocument(bd, supervisor, TaxBook::Purchases, d.key()); }),
              "Documento de Compra YA Centralizado");
    EXPECT_TRUE(loadDocument(bd, TaxBook::Purchases, d.key()));
}

TEST_F(DocumentStoreTest, DeleteTakesItemsHeaderAndWritesItsAuditEntry) {
    const TaxDocument d = documentOf(TaxBook::Sales, "BOLETA", 4, 840);
    store(d);
    // A second receipt, so that the single item row left at the end shows that the deletion took
    // only the items of number 4.
    store(documentOf(TaxBook::Sales, "BOLETA", 5, 100));
    deleteDocument(bd, supervisor, TaxBook::Sales, d.key());
    EXPECT_FALSE(loadDocument(bd, TaxBook::Sales, d.key()));
    EXPECT_EQ(rows("facVentasIt"), 1);
    EXPECT_EQ(book.auditTexts().back(), "Elimina VENTAS 76.543.210-3 BOLETA 4");
}

TEST_F(DocumentStoreTest, WholeMonthDeletionKeepsCentralizedAndOtherMonths) {
    // Three documents in March, of which number 2 is centralized below, and one in April: two can
    // be deleted, one is kept and counted, and the last lies outside the month and is not counted
    // at all.
    for (double n : {1, 2, 3})
        store(documentOf(TaxBook::Sales, "FACTURA", n, 100 * n));
    TaxDocument april = documentOf(TaxBook::Sales, "FACTURA", 9, 100);
    april.mesProceso = 4;
    store(april);
    centralize(TaxBook::Sales, {"", "FACTURA", 2});
    // No branch is given, so the scope covers the documents of all branches.
    const MonthScope march{2024, 3, std::nullopt};

    // Two separate rights are needed: one for whole months, which DIGITADOR lacks, and the
    // ordinary right to delete, which the 0 in "1011" takes from the second user.
    EXPECT_EQ(
        userErrorOf([&] { deleteWholeMonth(bd, userOf("DIGITADOR"), TaxBook::Sales, march); }),
        "No tiene permiso para eliminar el mes completo");
    EXPECT_EQ(userErrorOf(
                  [&] { deleteWholeMonth(bd, userOf("CONTADOR", "1011"), TaxBook::Sales, march); }),
              "No tiene permiso para eliminar");
    // Counting deletes nothing: the deletion that follows still finds the same two documents.
    const MonthDeletion planned = countMonthDeletion(bd, TaxBook::Sales, march);
    EXPECT_EQ(monthDeletionQuestion(planned),
              "Desea Eliminar los 2 documentos del mes ?\n(1 documentos centralizados no se "
              "eliminan)");
    const MonthDeletion done = deleteWholeMonth(bd, supervisor, TaxBook::Sales, march);
    EXPECT_EQ(done.deleted, 2);
    EXPECT_EQ(done.keptCentralized, 1);
    EXPECT_TRUE(loadDocument(bd, TaxBook::Sales, {"", "FACTURA", 2}));
    EXPECT_TRUE(loadDocument(bd, TaxBook::Sales, {"", "FACTURA", 9}));
    EXPECT_FALSE(loadDocument(bd, TaxBook::Sales, {"", "FACTURA", 1}));
    // The two rows left belong to number 2, which is centralized, and to number 9 of April.
    EXPECT_EQ(rows("facVentasIt"), 2) << "items go with their headers, and only those";
    EXPECT_EQ(book.auditTexts().back(), "Elimina Mes Completo VENTAS Marzo 2024");
}

TEST_F(DocumentStoreTest, WholeMonthDeletionOfOneBranch) {
    TaxDocument a = documentOf(TaxBook::Sales, "FACTURA", 1, 100);
    // The branch of a document is its vendedor field, which the scope below is compared with. The
    // second document does not get ADM here, so it stays.
    a.vendedor = "ADM";
    TaxDocument b = documentOf(TaxBook::Sales, "FACTURA", 2, 100);
    store(a);
    store(b);
    const MonthDeletion done =
        deleteWholeMonth(bd, supervisor, TaxBook::Sales, {2024, 3, std::string("ADM")});
    EXPECT_EQ(done.deleted, 1);
    EXPECT_FALSE(loadDocument(bd, TaxBook::Sales, a.key()));
    EXPECT_TRUE(loadDocument(bd, TaxBook::Sales, b.key()));
}

class CorrelativeTest : public TaxDocsTest {
protected:
    double next(const std::string& type) { return nextCorrelative(bd, type, 2024, 3); }

    // Enters a purchase as a window would: it asks for the next correlative, puts it in the
    // document and passes the same value as the one proposed. As the two are equal, the number
    // counts as unchanged by the user.
    void enter(const std::string& type, double number, int day,
               const std::string& rut = kSupplierRut) {
        TaxDocument d = documentOf(TaxBook::Purchases, type, number, 100, 0, day, rut);
        d.correlativo = next(type);
        store(d, {StoreMode::New, d.correlativo});
    }

    // The document must already be stored, since the result is dereferenced without a check.
    double correlativeOf(const std::string& type, double number,
                         const std::string& rut = kSupplierRut) {
        return loadDocument(bd, TaxBook::Purchases, {rut, type, number})->correlativo;
    }
};

TEST_F(CorrelativeTest, InvoicesCountTogetherCreditNotesTogetherOthersAlone) {
    EXPECT_EQ(next("FELECTRON"), 1);
    enter("FELECTRON", 11, 3);
    enter("FACTURA", 12, 4);
    enter("FEXENTAEL", 13, 5);
    // Three invoices of three different types are in, so a FACTURA gets 4 although only one
    // FACTURA was entered. They leave the count of credit notes at 1, and the one NCREDITO then
    // moves NCREDITOEL to 2.
    EXPECT_EQ(next("FACTURA"), 4);
    EXPECT_EQ(next("NCREDITOEL"), 1) << "the first credit note after three invoices";
    enter("NCREDITO", 14, 6);
    EXPECT_EQ(next("NCREDITOEL"), 2);
    EXPECT_EQ(next("DINGRESO"), 1);
    EXPECT_EQ(nextCorrelative(bd, "FACTURA", 2024, 4), 1) << "each month starts again";
}

TEST_F(CorrelativeTest, AProposedCorrelativeIsTakenAgainAtAcceptAChangedOneIsKept) {
    TaxDocument first = documentOf(TaxBook::Purchases, "FACTURA", 1, 100);
    TaxDocument second = documentOf(TaxBook::Purchases, "FACTURA", 2, 100);
    first.correlativo = second.correlativo = next("FACTURA"); // both windows proposed 1
    // The second value is the correlative the window proposed. If the document still carries it, a
    // new one is taken when storing: the second document comes with 1 and gets 2. If they differ,
    // as 9 and 3 below, the document's own number is kept.
    store(first, {StoreMode::New, 1});
    EXPECT_EQ(store(second, {StoreMode::New, 1}).stored.correlativo, 2);
    TaxDocument third = documentOf(TaxBook::Purchases, "FACTURA", 3, 100);
    third.correlativo = 9; // raised with the spin button from the proposed 3
    EXPECT_EQ(store(third, {StoreMode::New, 3}).stored.correlativo, 9);
}

TEST_F(CorrelativeTest, ReassignNumbersEachTypeByDate) {
    // The documents go in out of date order and are numbered as entered: 30, 31, 32 and 33 get 1,
    // 2, 3 and 4.
    enter("FELECTRON", 30, 20);
    enter("FACTURA", 31, 2);
    enter("FELECTRON", 32, 8);
    enter("FELECTRON", 33, 1, kOtherSupplierRut);
    EXPECT_EQ(userErrorOf([&] { reassignCorrelatives(bd, userOf("DIGITADOR"), 2024, 3); }),
              "No tiene permiso para reasignar el correlativo");
    EXPECT_EQ(reassignCorrelatives(bd, supervisor, 2024, 3), 4);
    // Reassigning counts each type by itself, unlike the count for new invoices, so FACTURA 31 and
    // FELECTRON 33 both get 1. The FELECTRON documents follow their days 1, 8 and 20, whoever the
    // supplier is: 33, 32, 30.
    EXPECT_EQ(correlativeOf("FACTURA", 31), 1);
    EXPECT_EQ(correlativeOf("FELECTRON", 33, kOtherSupplierRut), 1);
    EXPECT_EQ(correlativeOf("FELECTRON", 32), 2);
    EXPECT_EQ(correlativeOf("FELECTRON", 30), 3);
}

} // namespace
