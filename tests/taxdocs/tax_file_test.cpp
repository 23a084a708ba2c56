// The tax authority's files byte for byte against expected files written by hand (golden/
// tax_file_*.csv: windows-1252, CRLF), the receipts summed into lines, the period across two
// years, the small-business parts of 50, and files written whole or not at all.
#include "common/core/user_error.h"
#include "taxdocs/tax_file_documents.h"
#include "taxdocs/tax_file_layouts.h"
#include "taxdocs/tax_file_lines.h"
#include "taxdocs/tax_file_writer.h"
#include "tests/support/temp_folder.h"
#include "tests/taxdocs/taxdocs_fixture.h"

#include <fstream>
#include <sstream>

using namespace tesela;
using namespace tesela::taxdocs;
using namespace tesela::taxdocs::testing;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps each CRLF and each windows-1252 byte as it stands on disk, which a byte for
// byte comparison needs. A file that cannot be opened comes back as an empty string, not as an
// error.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string expected(const std::string& name) {
    return bytesOf(fs::path(TESELA_DAILY_GOLDEN_DIR) / name);
}

// Builds a document from the columns the cases vary. The amounts are stored as given and the total
// is not computed, so each caller must pass figures that add up. Other taxes, folio and credited
// invoice keep their defaults until a test sets them.
TaxFileDocument doc(std::string tipo, double numero, std::string rut, std::string nombre, int day,
                    double exento, double neto, double iva, double total) {
    TaxFileDocument d;
    d.tipo = std::move(tipo);
    d.documento = numero;
    d.rut = std::move(rut);
    d.nombre = std::move(nombre);
    d.fecha = TestBook::day(day);
    d.exento = exento;
    d.neto = neto;
    d.valorIva = iva;
    d.total = total;
    return d;
}

// Rates are handed over as text with a decimal comma, the form taxFileRateText turns into a
// decimal point.
const TaxFileRates kRates{"19", "20,5"};

class TaxFileTest : public ::testing::Test {
protected:
    // The path goes through taxFilePath first, which settles the extension, so the caller must use
    // the returned path: "compras.txt" comes back as "compras.csv".
    fs::path written(const std::string& name, const std::vector<std::string>& lines) {
        const fs::path file = taxFilePath(folder.path() / name);
        writeTaxFile(file, lines);
        return file;
    }

    test_support::TempFolder folder;
};

TEST_F(TaxFileTest, PurchaseBookFile) {
    TaxFileDocument withTaxes =
        doc("FELECTRON", 5001, "96.512.340-7", "Panadería Ñuñoa", 5, 2000, 100000, 19000, 126000);
    // The other taxes complete the total passed above: 2000 + 100000 + 19000 + 5000 = 126000.
    withTaxes.impuestos = 5000;
    withTaxes.folio = 1;
    // The awkward row: a RUT with a leading space and only seven digits before the dash, and a
    // name holding the field separator and a line break. Either one copied raw would split the
    // line in two places.
    TaxFileDocument sevenDigits =
        doc("FACTURA", 77, " 7.654.321-6", "Comercial; Norte\nLtda", 12, 0, 20000, 3800, 23800);
    sevenDigits.folio = 2;
    TaxFileDocument exempt = doc("FEXENTA", 15, "12.345.678-5", "Exenta SpA", 7, 5000, 0, 0, 5000);
    exempt.folio = 3;
    const TaxFileDocument unknownType =
        doc("GUIA", 8, "10.203.040-0", "Otro", 20, 0, 1000, 190, 1190);
    const fs::path file = written(
        "compras.txt", purchaseBookLines({withTaxes, sevenDigits, exempt, unknownType}, kRates));
    // The requested name ended in .txt, so this pins that the extension is replaced and not
    // appended.
    EXPECT_EQ(file.filename(), "compras.csv");
    EXPECT_EQ(bytesOf(file), expected("tax_file_compras.csv"));
}

TEST_F(TaxFileTest, SalesBookFileSumsRunsOfReceipts) {
    // The ILA at 20,5 % of 2000 is 410, and 2000 + 380 + 410 gives the total of 2790.
    TaxFileDocument withIla = doc("BOLETA", 2, "", "", 2, 0, 2000, 380, 2790);
    withIla.imp1 = 410;
    TaxFileDocument invoice =
        doc("FACTURA", 101, "76.543.210-3", "Ferretería El Perno", 4, 500, 10000, 1900, 14450);
    // 20,5 % of 10000 is 2050, and 500 + 10000 + 1900 + 2050 = 14450.
    invoice.imp1 = 2050;
    TaxFileDocument note =
        doc("NCREDITO", 7, "76.543.210-3", "Ferretería El Perno", 8, 0, 1000, 190, 1190);
    note.factura = 101;
    // The type of the credited invoice is a separate field from its number. Here it is filled by
    // hand; readTaxFileDocuments fills it when the invoice is in the book.
    note.facturaTipo = "FACTURA";
    TaxFileDocument noteWithoutInvoice =
        doc("NCREDITOEL", 8, "76.543.210-3", "Ferretería El Perno", 9, 0, 2000, 380, 2380);
    // Only the number is set and facturaTipo stays empty, the state a note has when its invoice is
    // not in the book.
    noteWithoutInvoice.factura = 555;
    // The order matters, because neighbouring receipts form a run. Receipts 1 to 3 bring exempt
    // 100, net 3500, VAT 665 and ILA 410, which add up to their totals: 1190 + 2790 + 695 = 4675.
    // The invoice after them ends that run. Receipts 10 and 11 have nothing after them, so their
    // sum of 1000 appears only if the last run is also flushed when the list ends.
    const std::vector<TaxFileDocument> documents = {
        doc("BOLETA", 1, "", "", 1, 0, 1000, 190, 1190),
        withIla,
        doc("BOLETA", 3, "", "", 3, 100, 500, 95, 695),
        invoice,
        doc("FACTURA", 102, "77.888.999-4", "Anulada", 6, 0, 0, 0, 0),
        note,
        noteWithoutInvoice,
        doc("BOLEXENTA", 10, "", "", 10, 700, 0, 0, 700),
        doc("BOLEXENTA", 11, "", "", 11, 300, 0, 0, 300), // a run at the very end
    };
    EXPECT_EQ(bytesOf(written("ventas.csv", salesBookLines(documents, kRates))),
              expected("tax_file_ventas.csv"));
}

TEST_F(TaxFileTest, SmallBusinessFileCleansNamesAndWritesEveryAmount) {
    const TaxFileDocument first = doc("FELECTRON", 5001, "96.512.340-7",
                                      "Café & Cía. (Sur) ¿Dónde?", 5, 2000, 100000, 19000, 126000);
    // A document with every amount at zero shows how zeros are written in the amount columns.
    const TaxFileDocument cancelled =
        doc("FEXENTA", 15, "12.345.678-5", "Exenta SpA", 7, 0, 0, 0, 0);
    const auto parts = smallBusinessParts({first, cancelled}, kRates);
    ASSERT_EQ(parts.size(), 1u);
    // A single part is numbered too, so the file is mipyme-1.csv and not mipyme.csv.
    const auto files = smallBusinessPaths(folder.path() / "mipyme.csv", parts.size());
    writeTaxFiles(files, parts);
    EXPECT_EQ(bytesOf(folder.path() / "mipyme-1.csv"), expected("tax_file_mipyme-1.csv"));
}

TEST_F(TaxFileTest, SmallBusinessPartsOfFifty) {
    std::vector<TaxFileDocument> documents;
    // 120 is not a multiple of 50, so the last part is a short one: 50 + 50 + 20.
    for (int i = 1; i <= 120; ++i)
        documents.push_back(doc("FELECTRON", i, "96.512.340-7", "Sur", 5, 0, 100, 19, 119));
    const auto parts = smallBusinessParts(documents, kRates);
    const auto files = smallBusinessPaths(folder.path() / "marzo.csv", parts.size());
    writeTaxFiles(files, parts);
    // Each file is paired with the number of its first document. Numbers run from 1, so the parts
    // start at 1, 51 and 101; a document lost or repeated at a boundary would shift them.
    const std::vector<std::pair<std::string, std::string>> wanted = {
        {"marzo-1.csv", "1"}, {"marzo-2.csv", "51"}, {"marzo-3.csv", "101"}};
    const std::vector<std::size_t> documentLines = {50, 50, 20};
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        SCOPED_TRACE(wanted[i].first);
        std::istringstream in(bytesOf(folder.path() / wanted[i].first));
        std::vector<std::string> lines;
        // getline cuts at the line feed and leaves the carriage return on each line, which does
        // not matter to the count or to the prefix compared below.
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        // The extra line is the heading each part carries, so the first document is at index 1.
        // The assertion has to stop the test here, or lines[1] could read past the end.
        ASSERT_EQ(lines.size(), documentLines[i] + 1);
        EXPECT_TRUE(lines[1].starts_with("33;" + wanted[i].second + ";")) << lines[1];
    }
    EXPECT_FALSE(fs::exists(folder.path() / "marzo-4.csv"));
    EXPECT_TRUE(smallBusinessParts({}, kRates).empty()) << "no documents, no file";
}

TEST_F(TaxFileTest, APartThatCannotBeWrittenLeavesNoPart) {
    // A part that cannot take its name (a folder stands there) takes every part with it.
    fs::create_directory(folder.path() / "marzo-2.csv");
    const std::vector<std::vector<std::string>> parts = {{"a"}, {"b"}};
    const auto files = smallBusinessPaths(folder.path() / "marzo.csv", 2);
    // Only the fact that the user is told is checked, not the wording.
    EXPECT_FALSE(userErrorOf([&] { writeTaxFiles(files, parts); }).empty());
    EXPECT_FALSE(fs::exists(folder.path() / "marzo-1.csv"));
    // The whole folder is listed because the name of a temporary file is not known here; whatever
    // is left behind would show up beside the blocking folder.
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        left.push_back(entry.path().filename());
    EXPECT_EQ(left, (std::vector<fs::path>{"marzo-2.csv"})) << "no temporary file stays";
}

TEST_F(TaxFileTest, AReadOnlyFolderLeavesNoFile) {
    const fs::path readOnly = folder.path() / "solo_lectura";
    fs::create_directory(readOnly);
    // The execute bit stays so that paths inside the folder can still be looked up; the read bit
    // lets is_empty list it later.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    // Permission bits do not bind some users, root for one, so a real attempt to create a file
    // decides whether the case can be tested.
    const bool writable = std::ofstream(readOnly / "probe").good();
    // When the probe was never created, remove just returns false.
    fs::remove(readOnly / "probe");
    if (writable) {
        // Write permission is given back before leaving, so that the temporary folder can be
        // deleted.
        fs::permissions(readOnly, fs::perms::owner_all);
        GTEST_SKIP() << "this user writes into read-only folders";
    }
    EXPECT_EQ(userErrorOf([&] { writeTaxFile(readOnly / "ventas.csv", {"x"}); }),
              "No se pudo grabar el archivo " + (readOnly / "ventas.csv").string());
    EXPECT_TRUE(fs::is_empty(readOnly));
    fs::permissions(readOnly, fs::perms::owner_all);
}

TEST(TaxFileFields, RutRatesAndNames) {
    EXPECT_EQ(taxFileRut(doc("FACTURA", 1, "12.345.678-5", "", 1, 0, 0, 0, 0)), "12345678-5");
    EXPECT_EQ(taxFileRut(doc("FACTURA", 1, " 7.654.321-6", "", 1, 0, 0, 0, 0)), "7654321-6");
    EXPECT_EQ(taxFileRut(doc("FACTURA", 1, "5.555.555-9", "", 1, 0, 0, 0, 0)), "5555555-9");
    // The check digit must match. For 12345678 the weights 2 to 7, repeated from the right, sum to
    // 138; 138 mod 11 is 6 and 11 - 6 is 5, so a final 9 is refused. The message keeps the RUT as
    // it was typed.
    EXPECT_EQ(
        userErrorOf([] { taxFileRut(doc("FACTURA", 77, "12.345.678-9", "", 1, 0, 0, 0, 0)); }),
        " RUT INVALIDO en documento FACTURA 77 : 12.345.678-9");
    EXPECT_EQ(taxFileRateText(" 20,5 "), "20.5");
    // Each offending character becomes one space, so CR and LF leave two.
    EXPECT_EQ(taxFileName("A;B\r\nC"), "A B  C");
    // The apostrophe, the closing quote, # and the brackets vanish without a space, while the
    // opening quote stays.
    EXPECT_EQ(smallBusinessName("O\u2019Higgins \u201CDos\u201D #1 [x]"), "OHiggins \u201CDos 1 x");
    EXPECT_EQ(purchaseTypeCode("FELECTRON"), "33");
    EXPECT_EQ(salesTypeCode("FEXPORTA."), "32");
    // The same type has code 33 among purchases; the two books use separate tables, and a type
    // without a code gives an empty result.
    EXPECT_FALSE(salesTypeCode("FELECTRON"));
}

class TaxFileDocumentsTest : public TaxDocsTest {
protected:
    // Overwrites the process year and month that documentOf sets, while the document date stays
    // the same. Cases built with it therefore differ by tax period alone.
    void stored(TaxBook taxBook, std::string tipo, double numero, int year, int month,
                double factura = 0) {
        TaxDocument d = documentOf(taxBook, std::move(tipo), numero, 1000);
        d.anoProceso = year;
        d.mesProceso = month;
        d.factura = factura;
        insertDocument(bd, d);
    }
};

TEST_F(TaxFileDocumentsTest, PeriodAcrossTheYearAndTheCreditNotesInvoice) {
    stored(TaxBook::Purchases, "FELECTRON", 1, 2023, 10);
    stored(TaxBook::Purchases, "FELECTRON", 2, 2023, 11);
    stored(TaxBook::Purchases, "FELECTRON", 3, 2024, 2);
    stored(TaxBook::Purchases, "FELECTRON", 4, 2024, 3);
    std::vector<double> numbers;
    // Both ends of the span belong to it: 2023/11 and 2024/2 come back, 2023/10 and 2024/3 do not.
    // The start month is greater than the end month, so year and month have to be compared
    // together.
    for (const TaxFileDocument& d :
         readTaxFileDocuments(bd, TaxBook::Purchases, {2023, 11, 2024, 2})) {
        numbers.push_back(d.documento);
        // documentOf gives only a RUT, so the name has to come from the supplier register.
        EXPECT_EQ(d.nombre, "DISTRIBUIDORA SUR");
    }
    EXPECT_EQ(numbers, (std::vector<double>{2, 3}));

    stored(TaxBook::Sales, "FACTURA", 300, 2024, 3);
    stored(TaxBook::Sales, "NCREDITO", 9, 2024, 3, 300);
    // No invoice 999 is stored, so this note has nothing to take an invoice type from.
    stored(TaxBook::Sales, "NCREDITOEL", 10, 2024, 3, 999);
    const auto sales = readTaxFileDocuments(bd, TaxBook::Sales, {2024, 3, 2024, 3});
    ASSERT_EQ(sales.size(), 3u);
    EXPECT_EQ(sales[1].tipo, "NCREDITO");
    EXPECT_EQ(sales[1].facturaTipo, "FACTURA");
    EXPECT_FALSE(sales[2].facturaTipo);
    const auto lines = salesBookLines(sales, kRates);
    // Index 0 is the heading, so sales[1] is at lines[2]. The credited FACTURA gives code 30.
    EXPECT_NE(lines[2].find(";;30;300;"), std::string::npos) << lines[2];
    // With no invoice found, the line of this electronic note still names one, with code 33.
    EXPECT_NE(lines[3].find(";;33;999;"), std::string::npos) << lines[3];
    EXPECT_EQ(readSmallBusinessPurchases(bd, 2024, 3).size(), 1u);
    EXPECT_EQ(taxFileRecordCountText(12), "Número de Registros : 12");
}

} // namespace
