// The annual tax books on the test book: documents by the tax period they were processed in
// (a March document processed in April prints under April, one processed next January is not
// in this year's book), every document whatever its centralization, the month totals equal to
// the twelve monthly books, "TOTAL" the sum of the "TOTAL MES" lines, credit notes lowering the
// month and span but not their type, the fee book's type headings, an empty span, the window's
// grid. The sales and fee books are compared with golden/annual_sales.txt and annual_fees.txt
// (TESELA_REGENERATE_GOLDEN=1 rewrites them).
#include "taxdocs/annual_book.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/support/golden.h"
#include "tests/taxdocs/taxdocs_fixture.h"

#include <algorithm>

using namespace tesela;
using namespace tesela::test_support;
using namespace tesela::taxdocs;
using namespace tesela::taxdocs::testing;

namespace {

bool sameSums(const BookSums& a, const BookSums& b) {
    return a.neto == b.neto && a.exento == b.exento && a.iva == b.iva && a.otherTax == b.otherTax &&
           a.total == b.total;
}

bool printedIn(const std::vector<std::string>& texts, const std::string& wanted) {
    return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

class AnnualBookTest : public common::testing::PrintingFixture, public TaxDocsBook {
protected:
    // A document of the process year, processed in `month` (`year` for the next year's).
    void add(TaxBook which, std::string tipo, double numero, double neto, int month,
             int datedMonth = 0, int year = TestBook::kYear, double procesado = 7) {
        TaxDocument d = documentOf(which, std::move(tipo), numero, neto, 0, 10);
        d.fecha = db::Date::make(TestBook::kYear, datedMonth ? datedMonth : month, 10);
        d.vencimiento = d.fecha;
        d.anoProceso = year;
        d.mesProceso = month;
        d.procesado = procesado;
        d.correlativo = numero;
        insertDocument(bd, d);
    }

    //   Jan  FACTURA 1 (1.000), FACTURA 2 (2.000)
    //   Mar  FACTURA 3 (500), NCREDITO 4 (100)
    //   Apr  FACTURA 5 (300) dated in March; FACTURA 6 (50) not yet centralized
    //   next January: FACTURA 9 (9.000) dated in December
    void salesYear() {
        add(TaxBook::Sales, "FACTURA", 1, 1000, 1);
        add(TaxBook::Sales, "FACTURA", 2, 2000, 1);
        add(TaxBook::Sales, "FACTURA", 3, 500, 3);
        add(TaxBook::Sales, "NCREDITO", 4, 100, 3);
        add(TaxBook::Sales, "FACTURA", 5, 300, 4, 3);
        add(TaxBook::Sales, "FACTURA", 6, 50, 4, 0, TestBook::kYear, 0);
        add(TaxBook::Sales, "FACTURA", 9, 9000, 1, 12, TestBook::kYear + 1);
    }

    AnnualBookRequest request(AnnualBook which, int from = 1, int to = 12) {
        AnnualBookRequest r;
        r.book = which;
        r.year = TestBook::kYear;
        r.fromMonth = from;
        r.toMonth = to;
        return r;
    }

    AnnualBookTotals print(const AnnualBookRequest& r) {
        return printAnnualBook(printer, r, readAnnualDocuments(bd, r));
    }

    const report::Job& lastJob() const { return sink.jobs.back(); }
};

TEST_F(AnnualBookTest, MonthsEqualTheTwelveMonthlyBooksAndTotalTheirSum) {
    salesYear();
    centralize(TaxBook::Sales, {"", "FACTURA", 6}); // the monthly book takes it too
    for (TaxBook which : {TaxBook::Sales, TaxBook::Purchases}) {
        if (which == TaxBook::Purchases) {
            add(which, "FACTURA", 11, 700, 2);
            add(which, "NCREDITOEL", 12, 70, 2);
            add(which, "FACTURA", 13, 40, 12);
        }
        const AnnualBook annual =
            which == TaxBook::Sales ? AnnualBook::Sales : AnnualBook::Purchases;
        const AnnualBookTotals totals = print(request(annual));
        BookSums sumOfMonths;
        for (int month = 1; month <= 12; ++month) {
            TaxBookRequest monthly;
            monthly.book = which;
            monthly.year = TestBook::kYear;
            monthly.month = month;
            const BookSums book =
                printTaxBook(printer, monthly, readBookDocuments(bd, monthly), nullptr).grand;
            const auto it = std::find_if(totals.months.begin(), totals.months.end(),
                                         [&](const auto& m) { return m.first == month; });
            const BookSums annualMonth = it == totals.months.end() ? BookSums{} : it->second;
            EXPECT_TRUE(sameSums(annualMonth, book)) << month;
            sumOfMonths.neto += annualMonth.neto;
            sumOfMonths.exento += annualMonth.exento;
            sumOfMonths.iva += annualMonth.iva;
            sumOfMonths.otherTax += annualMonth.otherTax;
            sumOfMonths.total += annualMonth.total;
        }
        EXPECT_TRUE(sameSums(sumOfMonths, totals.span));
    }
}

TEST_F(AnnualBookTest, DocumentsBelongToTheirTaxPeriod) {
    salesYear();
    const AnnualBookTotals totals = print(request(AnnualBook::Sales));
    // Next January's invoice is out; the one dated in March sits in April with the one not yet
    // centralized; the credit note lowers March.
    EXPECT_EQ(totals.documents, 6);
    ASSERT_EQ(totals.months.size(), 3u);
    EXPECT_EQ(totals.months[0].first, 1);
    EXPECT_EQ(totals.months[0].second.neto, 3000);
    EXPECT_EQ(totals.months[1].first, 3);
    EXPECT_EQ(totals.months[1].second.neto, 400);
    EXPECT_EQ(totals.months[2].first, 4);
    EXPECT_EQ(totals.months[2].second.neto, 350);
    EXPECT_EQ(totals.span.neto, 3750);
    const auto texts = allTexts(lastJob());
    EXPECT_TRUE(printedIn(texts, "Cantidad de Documentos  =  6"));
    EXPECT_TRUE(printedIn(texts, "Mes de Abril de 2024"));

    // A span of months: March to April only.
    const AnnualBookTotals spring = print(request(AnnualBook::Sales, 3, 4));
    EXPECT_EQ(spring.span.neto, 750);
}

TEST_F(AnnualBookTest, SalesBookGolden) {
    salesYear();
    print(request(AnnualBook::Sales));
    EXPECT_TRUE(matchesGoldenFile(lastJob(), std::filesystem::path(TESELA_TAXDOCS_GOLDEN_DIR) /
                                                 "annual_sales.txt"));
}

TEST_F(AnnualBookTest, OneMonthPrintsOneTotalMesEqualToTotal) {
    add(TaxBook::Purchases, "FACTURA", 1, 1000, 5);
    add(TaxBook::Purchases, "NCREDITO", 2, 400, 5);
    AnnualBookRequest r = request(AnnualBook::Purchases);
    r.oneLine = true;
    const AnnualBookTotals totals = print(r);
    ASSERT_EQ(totals.months.size(), 1u);
    EXPECT_TRUE(sameSums(totals.months[0].second, totals.span));
    EXPECT_EQ(totals.span.neto, 600);
    const auto texts = allTexts(lastJob());
    EXPECT_EQ(countOf(texts, "TOTAL MES"), 1);
    EXPECT_TRUE(printedIn(texts, "TOTAL NCREDITO"));
    EXPECT_TRUE(printedIn(texts, "Mes de Mayo de 2024"));
}

TEST_F(AnnualBookTest, AnEmptySpanPrintsOnePageOfBlankTotals) {
    for (AnnualBook which : {AnnualBook::Sales, AnnualBook::Purchases, AnnualBook::Fees}) {
        const AnnualBookTotals totals = print(request(which, 2, 2));
        EXPECT_EQ(lastJob().pages.size(), 1u);
        const auto texts = allTexts(lastJob());
        EXPECT_TRUE(printedIn(texts, "TOTAL MES")) << annualBookName(which);
        EXPECT_TRUE(printedIn(texts, "TOTAL")) << annualBookName(which);
        EXPECT_TRUE(printedIn(texts, "Cantidad de Documentos  =  0")) << annualBookName(which);
        EXPECT_TRUE(printedIn(texts, "Mes de Febrero de 2024")) << annualBookName(which);
        EXPECT_EQ(printedIn(texts, "TOTAL "), which != AnnualBook::Fees) << annualBookName(which);
        EXPECT_EQ(totals.documents, 0);
    }
}

TEST_F(AnnualBookTest, FeeTypesAlternatingPrintAHeadingEachTime) {
    auto receipt = [&](const char* tipo, double numero, double correlativo) {
        execute("INSERT INTO bolhonorarios (tipodocumento, Rut, Documento, Fecha, Neto, ValorIva, "
                "Total, AnoProceso, MesProceso, Correlativo, Procesado) VALUES (?, ?, ?, "
                "'2024-06-03', 1000, 107.5, 892.5, 2024, 6, ?, 0)",
                {db::Value{std::string(tipo)}, db::Value{std::string(kSupplierRut)},
                 db::Value{numero}, db::Value{correlativo}});
    };
    receipt("BOLETA", 10, 1);
    receipt("BOLETAEL", 11, 2);
    receipt("BOLETA", 12, 3);
    AnnualBookRequest r = request(AnnualBook::Fees);
    const AnnualBookTotals totals = print(r);
    const auto texts = allTexts(lastJob());
    EXPECT_EQ(countOf(texts, "BOLETA"), 2);
    EXPECT_EQ(countOf(texts, "BOLETAEL"), 1);
    EXPECT_TRUE(printedIn(texts, "% 10,75"));
    EXPECT_EQ(totals.span.neto, 3000);
    EXPECT_EQ(totals.span.total, 2677.5);
}

//   Jun  BOLETA 10 corr. 1 (cost centre ADM), BOLETAEL 11 corr. 2
//   Jul  BOLETA 12 corr. 1 of a professional the register lacks
TEST_F(AnnualBookTest, FeeBookGolden) {
    execute("INSERT INTO TabHonorarios (Rut, Nombre) VALUES (?, 'JUAN PEREZ ASESORIAS')",
            {db::Value{std::string(kSupplierRut)}});
    auto receipt = [&](const char* tipo, const char* rut, double numero, int month,
                       double correlativo, double neto) {
        execute("INSERT INTO bolhonorarios (tipodocumento, Rut, Documento, Fecha, Neto, ValorIva, "
                "Total, AnoProceso, MesProceso, Correlativo, Procesado) VALUES (?, ?, ?, ?, ?, ?, "
                "?, 2024, ?, ?, 7)",
                {db::Value{std::string(tipo)}, db::Value{std::string(rut)}, db::Value{numero},
                 db::Value{db::Date::make(2024, month, 3)->toIso()}, db::Value{neto},
                 db::Value{neto * 0.1075}, db::Value{neto * 0.8925},
                 db::Value{static_cast<double>(month)}, db::Value{correlativo}});
    };
    receipt("BOLETA", kSupplierRut, 10, 6, 1, 1000);
    receipt("BOLETAEL", kSupplierRut, 11, 6, 2, 2000);
    receipt("BOLETA", "11.111.111-1", 12, 7, 1, 400);
    execute("INSERT INTO bolhonorariosit (tipodocumento, Rut, Documento, Cuenta, CentroCosto, "
            "Monto) VALUES ('BOLETA', ?, 10, '3.01.001', 'ADM', 1000)",
            {db::Value{std::string(kSupplierRut)}});
    print(request(AnnualBook::Fees));
    EXPECT_TRUE(matchesGoldenFile(lastJob(), std::filesystem::path(TESELA_TAXDOCS_GOLDEN_DIR) /
                                                 "annual_fees.txt"));
}

// Each book reads its own columns beside the shared ones: the other taxes of sales and
// purchases, the correlative of purchases.
TEST_F(AnnualBookTest, EachBookReadsItsOwnColumns) {
    execute("INSERT INTO FacVentas (TipoDocumento, Documento, Rut, Fecha, Neto, ValorIva, imp1, "
            "Total, AnoProceso, MesProceso) VALUES ('FACTURA', 1, ?, '2024-03-05', 100, 19, 9, "
            "128, 2024, 3)",
            {db::Value{std::string(kCustomerRut)}});
    execute("INSERT INTO facCompras (TipoDocumento, Documento, Rut, Fecha, Neto, ValorIva, "
            "Impuestos, Total, AnoProceso, MesProceso, Correlativo) VALUES ('FACTURA', 5, ?, "
            "'2024-03-05', 200, 38, 7, 245, 2024, 3, 42)",
            {db::Value{std::string(kSupplierRut)}});
    const auto sales = readAnnualDocuments(bd, request(AnnualBook::Sales));
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0].document.otherTax, 9);
    EXPECT_EQ(sales[0].document.total, 128);
    EXPECT_EQ(sales[0].month, 3);
    const auto purchases = readAnnualDocuments(bd, request(AnnualBook::Purchases));
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].document.otherTax, 7);
    EXPECT_EQ(purchases[0].document.correlativo, 42);
    EXPECT_EQ(purchases[0].document.name, "DISTRIBUIDORA SUR");
    EXPECT_EQ(purchases[0].document.fecha, db::Date::make(2024, 3, 5));
}

// Names come from the register once per RUT: every document of a RUT gets it, a RUT the
// register lacks and a document without RUT print no name.
TEST_F(AnnualBookTest, NamesComeFromTheRegister) {
    add(TaxBook::Sales, "FACTURA", 1, 1000, 2);
    add(TaxBook::Sales, "FACTURA", 2, 2000, 2);
    execute("INSERT INTO FacVentas (TipoDocumento, Documento, Rut, Neto, Total, AnoProceso, "
            "MesProceso) VALUES ('FACTURA', 3, ?, 10, 10, 2024, 2), ('FACTURA', 4, NULL, 20, 20, "
            "2024, 2)",
            {db::Value{std::string("11.111.111-1")}});
    // A register entry with an empty RUT must not name the document without one.
    execute("INSERT INTO tabClientes (Rut, Nombre) VALUES ('', 'SIN RUT')", {});
    const auto documents = readAnnualDocuments(bd, request(AnnualBook::Sales));
    ASSERT_EQ(documents.size(), 4u);
    EXPECT_EQ(documents[0].document.name, "FERRETERIA EL PERNO");
    EXPECT_EQ(documents[1].document.name, "FERRETERIA EL PERNO");
    EXPECT_EQ(documents[2].document.rut, "11.111.111-1");
    EXPECT_EQ(documents[2].document.name, "");
    EXPECT_EQ(documents[3].document.rut, "");
    EXPECT_EQ(documents[3].document.name, "");
}

TEST_F(AnnualBookTest, TheGridHoldsTheSpansDocuments) {
    salesYear();
    const common::StringGrid grid = annualBookGrid(bd, request(AnnualBook::Sales, 3, 4));
    ASSERT_EQ(grid.size(), 5u);
    EXPECT_EQ(grid[0][0], "TipoDocumento");
    EXPECT_EQ(grid[0][3], "RazonSocial");
    EXPECT_EQ(grid[1],
              (std::vector<std::string>{"FACTURA", "3", kCustomerRut, "FERRETERIA EL PERNO",
                                        "10/03/2024", "10/03/2024", "95", "500", "0", "595", "0",
                                        "7", "2024", "3", "", "1.01.003", "15/03/2024"}));
    EXPECT_EQ(grid[3][4], "10/03/2024"); // invoice 5, processed in April
    EXPECT_EQ(annualBookGridKinds(AnnualBook::Sales).size(), grid[0].size());
}

} // namespace
