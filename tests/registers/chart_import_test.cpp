// "Desde Excel" of the accounts window: the chart read back from a sheet, every row checked
// before anything is stored.
#include "common/access/current_user.h"
#include "common/export/gen_export.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/sheet/sheet_data.h"
#include "platform/sheet/spreadsheet_reader.h"
#include "registers/chart_columns.h"
#include "registers/chart_import.h"
#include "tests/support/book_fixture.h"

#include <fstream>
#include <sstream>

using namespace tesela;
using namespace tesela::registers;
using namespace tesela::store;
using namespace tesela::store::testing;

namespace {

// Exercises the import of a chart of accounts from a sheet on a test book: a round trip through
// the grid exporter, a CSV that mixes good and bad rows, files that are damaged or lack the key
// column, and the limits on rights and code length. The fixture keeps its files in a folder under
// the book's root. Most results are read back from ctas2024 with SQL, so the stored table is
// compared as well as the returned outcome. A test that needs an empty year must export first and
// empty the chart afterwards, because the export reads that same chart.
const common::CurrentUser kImportClerk("ANA", "CONTADOR", "1111", {});

class ChartImportTest : public BookTest {
protected:
    // The error_code overload reports a filesystem failure through its argument instead of
    // throwing from a destructor. A folder that was never created is simply nothing to remove.
    ~ChartImportTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Built from the base class member book, which is constructed before this field and destroyed
    // after the destructor above has run.
    std::filesystem::path folder = book.root() / "planillas";

    std::filesystem::path write(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(folder);
        const auto file = folder / name;
        // Binary mode keeps line ends and the bytes of .xls files as given. The stream is a
        // temporary, so it is flushed and closed at the end of this statement, before the path
        // reaches a reader.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // The chart as the grid shows it, one line per account in code order.
    std::vector<std::string> chartLines() {
        db::Statement st =
            book.session()
                .database(databases::kContabAnual)
                .connection()
                .prepare("SELECT Cuenta, Descripcion, Nivel, Imputable, "
                         "coalesce(TipoAuxiliar, ''), Auxiliar, CentroCosto, Habilitada, "
                         "Equivalencia, coalesce(TipoCuenta, ''), Var1 FROM ctas2024 "
                         "ORDER BY Cuenta");
        std::vector<std::string> lines;
        while (st.step()) {
            std::string line;
            for (int c = 0; c < st.columnCount(); ++c) {
                // A value that is none of the three kinds below, such as a null, adds just the
                // bar, so later columns keep their place in the line.
                const db::Value value = st.column(c);
                line += "|";
                if (const auto* s = std::get_if<std::string>(&value))
                    line += *s;
                else if (const auto* d = std::get_if<double>(&value))
                    line += std::to_string(*d);
                else if (const auto* i = std::get_if<std::int64_t>(&value))
                    line += std::to_string(*i);
            }
            lines.push_back(line);
        }
        return lines;
    }
    std::filesystem::path exportChart(const std::string& name) {
        std::filesystem::create_directories(folder);
        common::TGenExport exporter;
        exporter.Destino = folder / name;
        exporter.Solapa = "Resumen Análisis";
        std::vector<common::ExportColumn> columns;
        // The column titles become the sheet's first row, which is where the import looks for its
        // columns.
        for (const ChartColumn& column : kChartColumns)
            columns.push_back({std::string(column.field), std::string(column.title)});
        const common::ExportResult result = exporter.exportDataGrid(bd.Cuentas(), columns);
        // ASSERT_TRUE needs a function that returns void. A failed export is therefore recorded
        // here and the test goes on with the path.
        EXPECT_TRUE(result.written);
        return exporter.Destino;
    }
    void emptyChart() {
        book.session()
            .database(databases::kContabAnual)
            .connection()
            .execute("DELETE FROM ctas2024");
        // The DELETE went straight to the database, past the open table, so the table has to read
        // the chart again.
        bd.Cuentas().refresh();
    }
};

TEST_F(ChartImportTest, TheExportedChartImportedIntoAnEmptyYearIsTheSameChart) {
    // Flags of every kind, so that each column makes the trip.
    db::Table& chart = bd.Cuentas();
    // Fatal on purpose: if the account is not found, the edit below would have no proper row to
    // work on.
    ASSERT_TRUE(chart.locate("Cuenta", {db::Value{"2.01.002"}}));
    chart.edit();
    chart.field("Habilitada").setAsBoolean(false);
    chart.post();
    ASSERT_TRUE(chart.locate("Cuenta", {db::Value{"2.01.001"}}));
    chart.edit();
    chart.field("TipoCuenta").setAsString("PROVEEDORES");
    chart.post();
    // Taken after both edits and before emptyChart; any later and there would be nothing to
    // compare with.
    const std::vector<std::string> before = chartLines();

    const auto file = exportChart("plan.xls");
    emptyChart();
    const ChartImportOutcome outcome = importChartFile(bd, kImportClerk, file);

    EXPECT_EQ(outcome.stored, static_cast<int>(bookChart().size()));
    EXPECT_TRUE(outcome.refused.empty()) << chartImportReport(outcome).back();
    EXPECT_EQ(chartLines(), before);
    EXPECT_EQ(book.auditTexts().back(), "Importa Plan de Cuentas 17");
    // No refresh comes before this line, unlike in emptyChart, so the import itself must bring the
    // open table up to date.
    EXPECT_EQ(chart.recordCount(), 17) << "the window's chart shows what was stored";
}

TEST_F(ChartImportTest, EveryRefusedRowIsReportedAndTheRestStored) {
    // Refusals carry sheet row numbers and the titles are row 1, so the first account is row 2. Of
    // the 13 rows below, one is empty, nine are refused and three are stored: rows 2, 3 and 14.
    const auto file = write("plan.csv",
                            "Cuenta;Descripción;Nivel;Clasificación;Auxiliar;Tipo Auxiliar\n"
                            "5.01;CAJAS;2;ACTIVO;;\n"          // 2: after its parent, row 3
                            "5;OTROS ACTIVOS;1;activo;;\n"     // 3
                            "5.1;MAL FORMATO;2;ACTIVO;;\n"     // 4: does not fill 0.00
                            "6.01;HUERFANA;2;PASIVO;;\n"       // 5: no 6 anywhere
                            "6.01.001;HIJA;3;PASIVO;;\n"       // 6: its parent refused
                            "5.02;RARA;2;ACTIVOS;;\n"          // 7: unknown classification
                            "5.03;PRIMERA;2;ACTIVO;;\n"        // 8: written twice
                            ";;;;;\n"                          // 9: empty, passed over
                            "5.03;SEGUNDA;2;ACTIVO;;\n"        // 10
                            "1.01.001;CAJA;3;ACTIVO;;\n"       // 11: in the chart
                            "5.04;NIVEL;3;ACTIVO;;\n"          // 12: Nivel disagrees
                            "5.01.001;CLIENTES;3;ACTIVO;Si;\n" // 13: no auxiliary type
                            "5.01.002;DEUDORES;3;ACTIVO;Si;CLIENTES\n"); // 14
    const ChartImportOutcome outcome = importChartFile(bd, kImportClerk, file);

    // Refusals come in sheet order. Row 5 has no parent in the sheet or the chart, while row 6 has
    // one that was itself refused, and the two get different reasons. A repeated code refuses both
    // of its rows, since neither is preferred. In row 12 the level follows from the code: 5.04
    // fills two groups, so a Nivel of 3 contradicts it.
    const std::vector<ChartImportRefusal> expected = {
        {4, "5.1", "Cuenta 5.1 no completa el formato 0.00 del nivel 2"},
        {5, "6.01", "Cuenta sin nivel anterior"},
        {6, "6.01.001", "Cuenta superior 6.01 rechazada"},
        {7, "5.02", "Clasificación desconocida : ACTIVOS"},
        {8, "5.03", "Cuenta repetida en la planilla (filas 8, 10)"},
        {10, "5.03", "Cuenta repetida en la planilla (filas 8, 10)"},
        {11, "1.01.001", "Cuenta 1.01.001 ya existe"},
        {12, "5.04", "Nivel 3 no corresponde a la cuenta, que es de nivel 2"},
        {13, "5.01.001", "Debe ingresar Tipo Auxiliar"},
    };
    EXPECT_EQ(outcome.refused, expected);
    EXPECT_EQ(outcome.stored, 3);
    // Rows are sorted in the subquery before they are joined. The sheet has no Imputable column:
    // the level 3 account gets 1 and its parents 0. The lower-case "activo" of row 3 is stored as
    // ACTIVO. The filter on '5' would also show the refused 6.01 accounts if they had been stored.
    EXPECT_EQ(book.valueOf(databases::kContabAnual,
                           "SELECT " +
                               db::groupConcatSql("Cuenta || ':' || Imputable || ':' || "
                                                  "Equivalencia || ':' || coalesce(TipoAuxiliar, "
                                                  "'')",
                                                  "' '") +
                               " FROM (SELECT * FROM ctas2024 WHERE Cuenta >= '5' ORDER BY "
                               "Cuenta) AS chart"),
              db::Value{"5:0:ACTIVO: 5.01:0:ACTIVO: 5.01.002:1:ACTIVO:CLIENTES"});
    EXPECT_EQ(book.valueOf(databases::kContabAnual,
                           "SELECT Descripcion FROM ctas2024 WHERE Cuenta = '1.01.001'"),
              db::Value{"CAJA"});
    const std::vector<std::string> report = chartImportReport(outcome);
    EXPECT_EQ(report.front(), "Cuentas importadas : 3");
    // Index 2 is the first refusal; the stored count is at index 0 and one more line lies between
    // them.
    EXPECT_EQ(report[2],
              "Fila 4  Cuenta 5.1  : Cuenta 5.1 no completa el formato 0.00 del nivel 2");
}

TEST_F(ChartImportTest, AFileThatCannotBeReadWholeStoresNothing) {
    const auto whole = exportChart("plan.xls");
    // With the chart empty, a single account stored from a damaged file would show as a row count
    // above 0.
    emptyChart();
    const std::string bytes = read(whole);
    struct Case {
        std::string name;
        std::string bytes;
    };
    // Both .xls cases begin as a valid workbook, so a reader that kept what it had read before the
    // cut would store part of the chart. The .xlsx case has the signature of a zip file and no
    // archive behind it.
    const std::vector<Case> cases = {
        {"cortada.xls", bytes.substr(0, bytes.size() / 2)}, // cut inside a record
        {"sin_fin.xls", bytes.substr(0, bytes.size() - 4)}, // cut before its end record
        {"vacia.xlsx", "PK\x03\x04 no es un libro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error =
            userErrorOf([&] { (void)importChartFile(bd, kImportClerk, write(c.name, c.bytes)); });
        EXPECT_NE(error.find("No se importó ninguna cuenta"), std::string::npos) << error;
        EXPECT_EQ(book.rowCount(databases::kContabAnual, "ctas2024"), 0);
    }
    // This file can be read, but its titles do not include the key column, so the message names
    // the column instead of saying that nothing was imported.
    EXPECT_EQ(userErrorOf([&] {
                  (void)importChartFile(bd, kImportClerk,
                                        write("sin_columnas.csv", "Codigo;Nombre\n1;A\n"));
              }),
              "La planilla no tiene la columna Cuenta en su primera fila");
    EXPECT_EQ(book.rowCount(databases::kContabAnual, "ctas2024"), 0);
}

TEST_F(ChartImportTest, ImportingNeedsTheInsertRightAndCodesThatFit) {
    const auto file = write("plan.csv", "Cuenta;Descripcion;Clasificacion\n5;OTROS;ACTIVO\n");
    // The third flag is the 0 in 1101, and it is the one that grants inserting.
    EXPECT_EQ(userErrorOf([&] {
                  (void)importChartFile(bd, common::CurrentUser("PEDRO", "DIGITADOR", "1101", {}),
                                        file);
              }),
              "No tiene permiso para ingresar");
    DataModuleSettings wide = bookSettings();
    // Three groups of nine digits and two dots make 27 + 2 = 29 characters, the length quoted in
    // the refusal.
    wide.levelDigits = {9, 9, 9, 0, 0};
    const auto wideFile = write("ancho.csv", "Cuenta;Descripcion;Clasificacion\n"
                                             "000000001.000000001.000000001;LARGA;ACTIVO\n");
    // The check takes a sheet and settings directly and stores nothing, so these widths can be
    // tried without a book that uses them.
    const ChartImportCheck check = checkChartSheet(sheet::readSheet(wideFile, ""), wide,
                                                   [](std::string_view) { return true; });
    // Fatal, because the next line indexes the first refusal.
    ASSERT_EQ(check.refused.size(), 1u);
    EXPECT_TRUE(check.refused[0].reason.starts_with("La cuenta de nivel 3 tendría 29 caracteres"))
        << check.refused[0].reason;
}

} // namespace
