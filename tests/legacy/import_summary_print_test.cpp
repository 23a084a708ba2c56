/*
 * Prints the summary of an import through the line printer and checks the resulting pages. A
 * made-up result with one imported and one refused company goes to printImportSummary, once to the
 * end and once stopped part way. The job collected by the printing fixture is then searched for
 * single lines and compared with a stored text.
 */
#include "legacy/import_summary_print.h"
#include "legacy/legacy_import.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

namespace tesela::legacy {
namespace {

LegacyImport sampleImport() {
    LegacyImport result;
    CompanyImport imported;
    imported.rut = "76.123.456-7";
    imported.name = "Panadería Sur";
    imported.imported = true;
    // 1.25 has an exact binary form, so rounding to one decimal is a tie, and the printed text is
    // 1.2, not 1.3.
    imported.seconds = 1.25;
    imported.tables = {{"comc2023", 2, 0, 0, {}}, {"comd2023", 4, 1, 0, {"Revisado"}}};
    imported.unknownTables = {"Bodega.DB"};
    imported.createdEmpty = {"ctas2023"};
    imported.unbalancedVouchers = {
        "Comprobante T 101 del 2023-04-02 descuadrado: Debe 500.00, Haber 450.00"};
    // `imported` is left unset: this company carries only its reasons.
    CompanyImport refused;
    refused.rut = "77.654.321-K";
    refused.name = "Ferretería Norte";
    refused.reasons = {"Archivo EMP2/comd2024.DB: el archivo está cortado: faltan registros"};
    result.companies = {imported, refused};
    return result;
}

class ImportSummaryPrintTest : public common::testing::PrintingFixture {};

TEST_F(ImportSummaryPrintTest, EachCompanyWithItsTablesCutsAndFaults) {
    ASSERT_TRUE(printImportSummary(printer, sampleImport()));

    const report::Job& job = onlyJob();
    const report::Page& page = job.pages.front();
    for (const char* line :
         {"Empresa 76.123.456-7 Panadería Sur",
          "  Tabla comd2023: 4 filas leídas, 1 valores cortados", "    Campo desconocido: Revisado",
          "  Tabla desconocida: Bodega.DB", "  Tabla creada vacía: ctas2023",
          "  Valores cortados: 1; tiempo: 1.2 s"})
        EXPECT_NE(page.findText(line), nullptr) << line;
    EXPECT_TRUE(test_support::matchesGoldenFile(
        job, std::filesystem::path(TESELA_LEGACY_GOLDEN_DIR) / "resumen_importacion.txt"));
}

TEST_F(ImportSummaryPrintTest, StoppedByTheUserEndsWithTheInterruption) {
    // The run is cut at the third step, so the function returns false, yet the pages made so far
    // are still delivered with the interruption on the last.
    progress.stopAtStep = 3;
    EXPECT_FALSE(printImportSummary(printer, sampleImport()));
    EXPECT_NE(onlyJob().pages.back().findText(std::string(common::LinePrinter::kInterrupted)),
              nullptr);
}

} // namespace
} // namespace tesela::legacy
