// The sales and purchase books on the recorded canvas: both line modes, I.L.A., a branch, credit
// notes that subtract from the grand totals and add to their group, the book and the list of
// documents not yet centralized taking complementary documents, an empty month. Whole jobs are
// compared with golden/*.txt.
#include "platform/report/job.h"
#include "taxdocs/tax_book_print.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/support/golden.h"
#include "tests/taxdocs/taxdocs_fixture.h"

#include <algorithm>

using namespace tesela;
using namespace tesela::taxdocs;
using namespace tesela::taxdocs::testing;

namespace {

::testing::AssertionResult matchesGolden(const report::Job& job, const std::string& name) {
    // Takes the bare name of the golden file; the folder and the extension are added here.
    return test_support::matchesGoldenFile(job, std::filesystem::path(TESELA_TAXDOCS_GOLDEN_DIR) /
                                                    (name + ".txt"));
}

// Flattens the job into its texts, page by page in the order recorded. Positions are lost, so the
// golden files are what checks the placement.
std::vector<std::string> textsOf(const report::Job& job) {
    std::vector<std::string> texts;
    for (const report::Page& page : job.pages)
        for (const report::TextRun& run : page.texts())
            texts.push_back(run.text);
    return texts;
}

// Compares whole runs, so "900" is not found inside "1.900", and the trailing blanks in "NCREDITO
// " have to match.
bool printed(const std::vector<std::string>& texts, const std::string& wanted) {
    return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

class TaxBookPrintTest : public common::testing::PrintingFixture, public TaxDocsBook {
protected:
    TaxBookPrintTest() {
        // The branch that one sales document refers to through its vendedor. The table is the one
        // for 2024, the year the requests ask for.
        execute(
            "INSERT INTO cenc2024 (CentroCosto, Descripcion) VALUES ('NORTE', 'Sucursal Norte')",
            {});
    }

    void salesMonth() {
        // Leaving the net field with I.L.A. switched on adds 2050 on a net of 10000. The item
        // price is set afterwards because it needs that result: 10000 + 500 + 2050 = 12550. The
        // other documents of the month do not go through this step and carry no I.L.A.
        TaxDocument first = documentOf(TaxBook::Sales, "FACTURA", 101, 10000, 500, 4);
        netLeft(first, chileanRates(true));
        vatLeft(first);
        first.items.front().precioUnitario = first.neto + first.exento + first.imp1;
        store(first);
        TaxDocument branch = documentOf(TaxBook::Sales, "FACTURA", 102, 2000, 0, 6);
        branch.vendedor = "NORTE";
        store(branch);
        TaxDocument note = documentOf(TaxBook::Sales, "NCREDITOEL", 7, 1000, 0, 8);
        // An electronic credit note is refused at acceptance without the invoice it refers to.
        note.factura = 101;
        store(note);
        store(documentOf(TaxBook::Sales, "FACTURAEL", 900, 5000, 0, 9)); // left open
        // Sales keys leave the first part empty, whereas the purchase keys further down need the
        // supplier's Rut. Document 900 is left out on purpose, so the book and the open list have
        // different contents.
        for (const auto& key : {DocumentKey{"", "FACTURA", 101}, DocumentKey{"", "FACTURA", 102},
                                DocumentKey{"", "NCREDITOEL", 7}})
            centralize(TaxBook::Sales, key);
    }

    void purchaseMonth() {
        TaxDocument first = documentOf(TaxBook::Purchases, "FELECTRON", 5001, 100000, 2000, 3);
        // The other taxes are set before the VAT field is left, so the total includes them: 100000
        // + 2000 + 5000 + 19000 = 126000. The item has to cover everything but the VAT, hence
        // 107000.
        first.impuestos = 5000;
        vatLeft(first);
        first.correlativo = 1;
        first.items.front().precioUnitario = 107000;
        store(first);
        // A second supplier with the same document type puts two documents in one group. The
        // correlativo goes on to 2 here, while the credit note, being of another type, starts at 1
        // again.
        TaxDocument second =
            documentOf(TaxBook::Purchases, "FELECTRON", 77, 20000, 0, 12, kOtherSupplierRut);
        second.correlativo = 2;
        store(second);
        TaxDocument note = documentOf(TaxBook::Purchases, "NCREDITO", 15, 4000, 0, 20);
        note.correlativo = 1;
        store(note);
        for (const auto& key : {DocumentKey{kSupplierRut, "FELECTRON", 5001},
                                DocumentKey{kOtherSupplierRut, "FELECTRON", 77},
                                DocumentKey{kSupplierRut, "NCREDITO", 15}})
            centralize(TaxBook::Purchases, key);
    }

    // The same request selects the documents and drives the printing, so the headings and the
    // contents cannot disagree. The audit log is passed along because the tests read the entry
    // that printing leaves there.
    TaxBookTotals print(const TaxBookRequest& request) {
        return printTaxBook(printer, request, readBookDocuments(bd, request), &book.audit());
    }

    // Year and month match the documents made above. I.L.A. is switched on for sales alone.
    static TaxBookRequest request(TaxBook taxBook, bool oneLine, bool centralized = true) {
        TaxBookRequest r;
        r.book = taxBook;
        r.oneLine = oneLine;
        r.centralized = centralized;
        r.year = 2024;
        r.month = 3;
        r.ilaOnSales = taxBook == TaxBook::Sales;
        return r;
    }
};

TEST_F(TaxBookPrintTest, SalesBookInTwoLinesWithIlaAndABranch) {
    salesMonth();
    // The grand totals take the credit note away: 11000 net and 1900 + 380 - 190 = 2090 VAT. Its
    // own group still shows 1.000 as a positive figure, which is why that text is looked for
    // below.
    const TaxBookTotals totals = print(request(TaxBook::Sales, false));
    EXPECT_EQ(totals.documents, 3);
    EXPECT_EQ(totals.grand.neto, 10000 + 2000 - 1000) << "the credit note subtracts";
    EXPECT_EQ(totals.grand.iva, 1900 + 380 - 190);
    EXPECT_EQ(totals.grand.otherTax, 2050);
    EXPECT_EQ(totals.grand.exento, 500);
    const auto texts = textsOf(onlyJob());
    EXPECT_TRUE(printed(texts, "LIBRO DE VENTAS"));
    EXPECT_TRUE(printed(texts, "Mes de Marzo de 2024"));
    EXPECT_TRUE(printed(texts, "NCREDITO  ")) << "the group heading of the credit notes";
    EXPECT_TRUE(printed(texts, "FACTURA  Sucursal Norte"));
    EXPECT_TRUE(printed(texts, "1.000")) << "the credit note's group adds it";
    EXPECT_TRUE(printed(texts, "Cantidad de Documentos  =  3"));
    // Number 900 is in the same month, so its absence comes from its not being centralized.
    EXPECT_FALSE(printed(texts, "900")) << "not yet centralized";
    EXPECT_EQ(book.auditTexts().back(), "Imprime  Libro de Ventas  Marzo");
    EXPECT_TRUE(matchesGolden(onlyJob(), "libro_ventas"));
}

TEST_F(TaxBookPrintTest, TheBookAndTheOpenListTakeComplementaryDocuments) {
    salesMonth();
    // Reads the numbers without printing, so the selection and order are checked apart from the
    // page.
    auto numbers = [&](bool centralized) {
        std::vector<double> n;
        for (const BookDocument& d :
             readBookDocuments(bd, request(TaxBook::Sales, true, centralized)))
            n.push_back(d.numero);
        return n;
    };
    // Number 7 comes last, so the documents are not ordered by number.
    EXPECT_EQ(numbers(true), (std::vector<double>{101, 102, 7}));
    EXPECT_EQ(numbers(false), (std::vector<double>{900}));
    // With centralized false the same code prints the open list, which has its own heading and its
    // own audit text.
    const TaxBookTotals totals = print(request(TaxBook::Sales, true, false));
    EXPECT_EQ(totals.documents, 1);
    EXPECT_EQ(book.auditTexts().back(), "Imprime  Documentos de Ventas Sin Centralizar Marzo");
    EXPECT_TRUE(printed(textsOf(onlyJob()), "DOCUMENTOS DE VENTAS SIN CENTRALIZAR"));
    EXPECT_TRUE(matchesGolden(onlyJob(), "ventas_sin_centralizar_una_linea"));
}

TEST_F(TaxBookPrintTest, PurchaseBookInBothModes) {
    purchaseMonth();
    // The credit note lowers the net to 116000 and the total to 126000 + 23800 - 4760 = 145040.
    // The 5000 of other taxes comes from the first document alone.
    const TaxBookTotals two = print(request(TaxBook::Purchases, false));
    EXPECT_EQ(two.documents, 3);
    EXPECT_EQ(two.grand.neto, 100000 + 20000 - 4000);
    EXPECT_EQ(two.grand.otherTax, 5000);
    EXPECT_EQ(two.grand.total, 126000 + 23800 - 4760);
    EXPECT_EQ(book.auditTexts().back(), "Imprime  Libro de Compras  Marzo");
    // Both modes print through the same sink, so the second job is added after the first and is
    // read at index 1. The size is asserted before each access because an index past the end would
    // be undefined.
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_TRUE(matchesGolden(sink.jobs[0], "libro_compras"));
    print(request(TaxBook::Purchases, true));
    ASSERT_EQ(sink.jobs.size(), 2u);
    const auto texts = textsOf(sink.jobs[1]);
    EXPECT_TRUE(printed(texts, "TOTAL NCREDITO"));
    EXPECT_TRUE(printed(texts, "Iesp."));
    EXPECT_TRUE(matchesGolden(sink.jobs[1], "libro_compras_una_linea"));
}

TEST_F(TaxBookPrintTest, AnEmptyMonthPrintsHeadingsZeroTotalsAndCountZero) {
    // No month is set up first, so the book has no documents to select. It must still produce one
    // job with headings and totals of zero rather than nothing.
    const TaxBookTotals totals = print(request(TaxBook::Sales, false));
    EXPECT_EQ(totals.documents, 0);
    EXPECT_EQ(totals.grand.total, 0);
    const auto texts = textsOf(onlyJob());
    EXPECT_TRUE(printed(texts, "TOTAL"));
    EXPECT_TRUE(printed(texts, "Cantidad de Documentos  =  0"));
    EXPECT_TRUE(matchesGolden(onlyJob(), "libro_ventas_vacio"));
}

} // namespace
