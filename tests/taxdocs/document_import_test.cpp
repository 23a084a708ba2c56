// Documents read from the tax service's register files and from workbooks: good lines go in
// whole, every other line is listed with its reason, hostile files give a message and store
// nothing.
#include "platform/sheet/sheet_data.h"
#include "taxdocs/document_import.h"
#include "tests/support/temp_folder.h"
#include "tests/taxdocs/taxdocs_fixture.h"

#include <fstream>

using namespace tesela;
using namespace tesela::taxdocs;
using namespace tesela::taxdocs::testing;

namespace {

// A register line with `fields` placed at their 1-based positions, 29 fields in all.
std::string registerLine(const std::vector<std::pair<int, std::string>>& fields) {
    // All 29 fields start empty, so a position that is not given still takes its place as empty
    // text between two semicolons. The positions must lie between 1 and 29, as the indexing below
    // checks no bounds.
    std::vector<std::string> all(29);
    for (const auto& [position, value] : fields)
        all[position - 1] = value;
    std::string line;
    // The separator goes before every field but the first: 29 fields give 28 semicolons and none
    // at the end of the line.
    for (std::size_t i = 0; i < all.size(); ++i)
        line += (i ? ";" : "") + all[i];
    return line + "\r\n";
}

// The exempt amount, tax and total are fixed at 0, 190 and 1190, so the line adds up only with a
// net of 1000. A test that passes another net must expect a refusal or change these fields too.
std::string salesLine(std::string code, std::string rut, std::string number, std::string date,
                      std::string net, std::string name = "FERRETERIA EL PERNO") {
    return registerLine({{1, "1"},
                         {2, code},
                         {4, rut},
                         {5, name},
                         {6, number},
                         {7, date},
                         {11, "0"},
                         {12, net},
                         {13, "190"},
                         {14, "1190"}});
}

class DocumentImportTest : public TaxDocsTest {
protected:
    // Returns a new value on each call, so a test may change its copy, as the ILA test does,
    // without touching the others. March 2024 is the month that the dates in the files are checked
    // against.
    ImportContext context() const {
        ImportContext c;
        c.year = 2024;
        c.month = 3;
        // The accounts are filled by position, so their order matters. The tests below find the
        // first on the header of a sale, the second on its item and the fourth on the item that
        // holds the ILA tax.
        c.accounts = {"1.01.003", kSalesAccount, "2.01.001", "2.01.002"};
        c.rates = chileanRates();
        return c;
    }

    // Binary mode keeps the bytes as given; text mode on Windows would write each "\n" as "\r\n".
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before its path is returned.
    std::filesystem::path writeFile(const std::string& name, const std::string& bytes) {
        const auto file = folder.path() / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    test_support::TempFolder folder;
};

TEST_F(DocumentImportTest, SalesRegisterStoresGoodLinesAndListsTheOthers) {
    const std::string file = "Nro;Tipo Doc;Tipo Venta;Rut cliente;Razon Social;Folio;Fecha\r\n" +
                             salesLine("33", "11.111.111-1", "1001", "05/03/2024", "1000",
                                       "PE\xD1"
                                       "A Y CIA") +
                             salesLine("33", "22222222-2", "1002", "05/02/2024", "1000") +
                             salesLine("39", "11.111.111-1", "1003", "05/03/2024", "1000") +
                             salesLine("61", "11.111.111-1", "1004", "05/03/2024", "mil") +
                             salesLine("33", "11.111.111-1", "1001", "06/03/2024", "1000") +
                             salesLine("34", "11.111.111-2", "1005", "05/03/2024", "1000") + "\r\n";
    const ImportResult result = importSalesRegister(bd, supervisor, context(), file);
    EXPECT_EQ(result.stored, 1);
    EXPECT_EQ(result.skipped, (std::vector<std::string>{
                                  "Línea 3 : documento de otro mes (05/02/2024)",
                                  "Línea 4 : código de documento desconocido (39)",
                                  "Línea 5 : monto no válido (mil)",
                                  "Línea 6 :  Documento de Ventas YA existe. Mes : 2024/Marzo",
                                  "Línea 7 : RUT no válido (11.111.111-2)"}));
    // Sales are looked up with an empty RUT, by type and number alone. Code 33 has become
    // FACTURAEL here; the same code in the purchase register becomes FELECTRON.
    const auto stored = loadDocument(bd, TaxBook::Sales, {"", "FACTURAEL", 1001});
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->cuenta, "1.01.003");
    EXPECT_EQ(stored->total, 1190);
    // The RUT with its dots has 12 characters, so padding it to 13 leaves one space before the
    // name. The single item carries the whole net, 1 x 1000.
    EXPECT_EQ(stored->items, (std::vector<DocumentItem>{
                                 {kSalesAccount, "11.111.111-1 PEÑA Y CIA", "", "", 1, 1000}}))
        << "windows-1252 read as such; the description starts with the RUT padded to 13";
    // The name is read under the dotted RUT. std::get throws if the value is not text, so a value
    // of another type fails the test as well.
    EXPECT_EQ(
        std::get<std::string>(book.valueOf("VENTAS", "SELECT Nombre FROM tabClientes WHERE Rut = ?",
                                           {db::Value{std::string("11.111.111-1")}})),
        "PEÑA Y CIA");
    EXPECT_EQ(result.reportLines(TaxBook::Sales).front(), "Lista la Importación de Ventas");
}

TEST_F(DocumentImportTest, PurchaseRegisterTakesTheLineAccountOrTheSuppliers) {
    // The first invoice adds up as 2000 + 100000 + 5000 = 107000, plus 19000 of tax = 126000.
    // Field 28 holds the line's account and field 29 its cost centre; the first invoice leaves
    // both empty and so falls back on the supplier. The third line names an account that also asks
    // for an expense item, which the line does not give.
    const std::string file = "titulos\n" +
                             registerLine({{1, "7"},
                                           {2, "33"},
                                           {4, kSupplierRut},
                                           {5, "DISTRIBUIDORA SUR"},
                                           {6, "50"},
                                           {7, "10/03/2024"},
                                           {10, "2000"},
                                           {11, "100000"},
                                           {12, "19000"},
                                           {15, "126000"},
                                           {26, "5000"}}) +
                             registerLine({{1, "8"},
                                           {2, "61"},
                                           {4, kSupplierRut},
                                           {5, "DISTRIBUIDORA SUR"},
                                           {6, "51"},
                                           {7, "11/03/2024"},
                                           {11, "1000"},
                                           {12, "190"},
                                           {15, "1190"},
                                           {28, "1.01.001"},
                                           {29, "ADM"}}) +
                             registerLine({{1, "9"},
                                           {2, "33"},
                                           {4, kSupplierRut},
                                           {5, "DISTRIBUIDORA SUR"},
                                           {6, "52"},
                                           {7, "12/03/2024"},
                                           {11, "1000"},
                                           {12, "190"},
                                           {15, "1190"},
                                           {28, kExpenseAccount},
                                           {29, "ADM"}});
    const ImportResult result = importPurchaseRegister(bd, supervisor, context(), file);
    EXPECT_EQ(result.stored, 2);
    EXPECT_EQ(result.skipped, (std::vector<std::string>{"Línea 4 : Item Gasto No Definido"}))
        << "the items' register rules hold for imports too";
    const auto invoice = loadDocument(bd, TaxBook::Purchases, {kSupplierRut, "FELECTRON", 50});
    ASSERT_TRUE(invoice);
    // The correlative comes from field 1 of the line. Counting the month's invoices would have
    // given 1.
    EXPECT_EQ(invoice->correlativo, 7);
    EXPECT_EQ(invoice->impuestos, 5000);
    EXPECT_EQ(invoice->items.at(0).cuenta, "1.02.001") << "the supplier's account";
    // The item takes everything but the 19000 of tax: 2000 + 100000 + 5000.
    EXPECT_EQ(invoice->items.at(0).precioUnitario, 107000);
    const auto note = loadDocument(bd, TaxBook::Purchases, {kSupplierRut, "NCREDITOEL", 51});
    ASSERT_TRUE(note);
    EXPECT_EQ(note->items.at(0).cuenta, "1.01.001") << "the line's own account";
    // The line does bring ADM in field 29. It is dropped without a message, and the line is still
    // stored.
    EXPECT_EQ(note->items.at(0).centroCosto, "") << "an account without cost centres";
}

TEST_F(DocumentImportTest, HostileFilesGiveAMessageAndStoreNothing) {
    const std::string good = salesLine("33", "11.111.111-1", "1", "05/03/2024", "1000");
    // Both files hold a good line before the bad part, so the zero rows expected below show that
    // one bad part refuses the whole file and not just its own line. The binary bytes need the
    // explicit length 4, because the first is zero and a plain literal would end there. The long
    // line has 10485760 characters against a limit of 65536.
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } files[] = {
        {"basura.csv", "titulos\n" + good + std::string("\x00\xff\x13\x00", 4) + good,
         "El archivo no es un registro de texto del SII: contiene datos binarios"},
        {"larga.csv", "titulos\n" + good + std::string(10 * 1024 * 1024, 'x') + "\n",
         "El archivo no es un registro del SII: tiene una línea de más de 65536 caracteres"},
    };
    for (const auto& f : files) {
        EXPECT_EQ(userErrorOf([&] {
                      importRegisterFile(bd, supervisor, TaxBook::Sales, context(),
                                         writeFile(f.name, f.bytes));
                  }),
                  f.message)
            << f.name;
        EXPECT_EQ(rows("FacVentas"), 0) << f.name;
    }
    // For a file that does not exist some message is enough; its text is not fixed here.
    EXPECT_FALSE(userErrorOf([&] {
                     importRegisterFile(bd, supervisor, TaxBook::Sales, context(),
                                        folder.path() / "no_existe.csv");
                 }).empty());
    // The first four bytes are the ZIP signature with which an .xlsx file begins, so the file
    // looks like a workbook at its start and is broken after that.
    const auto workbook = writeFile("libro.xlsx", "PK\x03\x04" + std::string(4096, '\xff'));
    EXPECT_FALSE(userErrorOf([&] {
                     importWorkbook(bd, supervisor, TaxBook::Sales, false, context(), workbook);
                 }).empty())
        << "a damaged workbook";
    EXPECT_EQ(rows("FacVentas"), 0);
    // The line is one that a user with the right could store, so the refusal can come only from
    // the missing right to enter.
    EXPECT_EQ(userErrorOf([&] {
                  importSalesRegister(bd, userOf("DIGITADOR", "1101"), context(), "t\n" + good);
              }),
              "No tiene permiso para ingresar");
}

// Places the cells by 0-based row and column, while the import's messages count rows from 1: the
// row at index 2 is reported as "Línea 3". Rows may differ in length.
sheet::SheetData sheetOf(const std::vector<std::vector<sheet::SheetCell>>& rows) {
    std::vector<sheet::PlacedCell> cells;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            cells.push_back({r, c, rows[r][c]});
    return sheet::SheetData(std::move(cells));
}

TEST_F(DocumentImportTest, WorkbookOfDocumentsByFieldNames) {
    // Titles are matched without regard to case: "tipodocumento" and "RUT" here, "TipoDocumento"
    // and "Rut" in the purchase sheet. A date may be a date cell or text with the day first, so
    // 09/04/2024 is in April and falls outside the month.
    const auto sheet = sheetOf({
        {std::string("tipodocumento"), std::string("Documento"), std::string("RUT"),
         std::string("Fecha"), std::string("Neto"), std::string("Nombre")},
        {std::string("FACTURA"), 12.0, std::string(kCustomerRut), sheet::SheetDate{2024, 3, 9},
         1150.4, std::string("FERRETERIA EL PERNO")},
        {std::string("FACTURA"), 13.0, std::string(kCustomerRut), std::string("09/04/2024"), 10.0,
         std::string("X")},
    });
    const ImportResult result =
        importDocumentSheet(bd, supervisor, TaxBook::Sales, context(), sheet);
    EXPECT_EQ(result.stored, 1);
    EXPECT_EQ(result.skipped,
              (std::vector<std::string>{"Línea 3 : documento de otro mes (09/04/2024)"}));
    const auto stored = loadDocument(bd, TaxBook::Sales, {"", "FACTURA", 12});
    ASSERT_TRUE(stored);
    // The net of 1150.4 loses its decimals. Tax at 19% of 1150 is 218.5, stored as 219, and 1150 +
    // 219 = 1369.
    EXPECT_EQ(stored->neto, 1150) << "whole pesos";
    EXPECT_EQ(stored->valorIva, 219);
    EXPECT_EQ(stored->total, 1369);
    EXPECT_EQ(stored->itemsTotal(), 1150);

    // A missing column stops the whole import with an error instead of being listed as a skipped
    // line. Neto is missing too, but the message names only Fecha.
    EXPECT_EQ(userErrorOf([&] {
                  importDocumentSheet(bd, supervisor, TaxBook::Sales, context(),
                                      sheetOf({{std::string("Documento"), std::string("Rut")}}));
              }),
              "Falta la columna Fecha en la primera fila de la planilla");
}

TEST_F(DocumentImportTest, PurchaseWorkbookNumbersTheMonthAndTakesTheSuppliersAccount) {
    // The sheet has no column for the correlative, so the import counts the rows in order: FACTURA
    // 8 comes first and FELECTRON 9 second.
    const auto sheet = sheetOf({
        {std::string("TipoDocumento"), std::string("Documento"), std::string("Rut"),
         std::string("Fecha"), std::string("Neto"), std::string("Impuestos")},
        {std::string("FACTURA"), 8.0, std::string(kSupplierRut), std::string("02/03/2024"), 1000.0,
         50.0},
        {std::string("FELECTRON"), 9.0, std::string(kSupplierRut), std::string("03/03/2024"),
         2000.0, 0.0},
    });
    const ImportResult result =
        importDocumentSheet(bd, supervisor, TaxBook::Purchases, context(), sheet);
    EXPECT_EQ(result.stored, 2);
    const auto second = loadDocument(bd, TaxBook::Purchases, {kSupplierRut, "FELECTRON", 9});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->correlativo, 2) << "invoices of every F type count together";
    const auto first = loadDocument(bd, TaxBook::Purchases, {kSupplierRut, "FACTURA", 8});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->total, 1000 + 190 + 50);
    EXPECT_EQ(first->items.at(0).cuenta, "1.02.001");
    // The item takes the net and the other taxes, 1000 + 50; the 190 of tax stays in the header.
    EXPECT_EQ(first->items.at(0).precioUnitario, 1050);
}

TEST_F(DocumentImportTest, IlaReceiptsPutTheTaxOnItsAccount) {
    // There is no column for the type: each row is stored as a BOLETA.
    const auto sheet = sheetOf({
        {std::string("Documento"), std::string("Rut"), std::string("Fecha"), std::string("Neto")},
        {501.0, std::string(kCustomerRut), std::string("15/03/2024"), 10000.0},
    });
    ImportContext c = context();
    EXPECT_EQ(importIlaReceipts(bd, supervisor, c, sheet).stored, 1);
    const auto receipt = loadDocument(bd, TaxBook::Sales, {"", "BOLETA", 501});
    ASSERT_TRUE(receipt);
    // The ILA is 20.5% of 10000. With 19% of the net, 1900, the total is 10000 + 1900 + 2050 =
    // 13950, and the ILA gets a second item of its own.
    EXPECT_EQ(receipt->imp1, 2050);
    EXPECT_EQ(receipt->total, 13950);
    ASSERT_EQ(receipt->items.size(), 2u);
    EXPECT_EQ(receipt->items[1].cuenta, "2.01.002");
    EXPECT_EQ(receipt->items[1].precioUnitario, 2050);
    // Without the ILA account the whole import is refused with an error, even though the sheet is
    // the one just accepted.
    c.accounts.ila.clear();
    EXPECT_EQ(userErrorOf([&] { importIlaReceipts(bd, supervisor, c, sheet); }),
              "Debe definir la CUENTA ILA");
}

} // namespace
