// "Desde Excel": a sheet's lines into a table by column name, by the field types' rules, with
// every cell or line that did not go in listed in the result.
#include "output/query/sheet_cell_rules.h"
#include "output/query/sheet_import.h"
#include "tests/output/query/query_fixture.h"

#include <algorithm>

namespace tesela::output::query {
namespace {

using testing::QueryTest;
using testing::SampleRow;

// Brings the lines of a spreadsheet grid into a table and checks both what was stored and what was
// reported. The first grid line names the columns, which are matched to the table's fields; the
// later lines become records, with their cells converted by field type. The result counts lines
// added, overwritten and rejected, and holds a note for what did not go in. Tests start from one
// record, A1, and read the outcome back with column(), which opens the table afresh and gives the
// values in key order.
class SheetImport : public QueryTest {
protected:
    SheetImport() { makeTable({{"A1", "VIEJO", true, std::nullopt, 10.0, 1}}); }

    // The table object is handed over without being opened, so importSheet has to open it itself.
    SheetImportResult import(const common::StringGrid& grid, bool overwrite = false) {
        db::Table tabla(session(), testing::kCompanyDb, "Prueba");
        return importSheet(tabla, ImportedSheet{grid, overwrite});
    }

    // A note with row 0 concerns a whole column, and one with an empty column name concerns a
    // whole line.
    static bool noted(const SheetImportResult& result, int row, const std::string& column) {
        return std::any_of(result.notes.begin(), result.notes.end(),
                           [&](const ImportNote& n) { return n.row == row && n.column == column; });
    }
};

TEST_F(SheetImport, TheActivoColumnTakesOneFalseEmptyAndLeavesSiUnsetAndReported) {
    SheetImportResult result =
        import({{"Codigo", "Activo"}, {"B1", "1"}, {"B2", "False"}, {"B3", ""}, {"B4", "Si"}});
    EXPECT_EQ(result.added, 4);
    // The first value belongs to the fixture's A1, followed by B1 to B4. An empty cell becomes
    // False, while "Si" leaves the field without a value but does not keep its line out, hence 4
    // added.
    EXPECT_EQ(column("Activo"),
              (std::vector<std::string>{"True", "True", "False", "False", "<null>"}));
    ASSERT_EQ(result.notes.size(), 1u);
    // The heading is row 1 of the sheet, so B4, the fourth data line, is row 5.
    EXPECT_EQ(result.notes[0].row, 5) << "the sheet's own row number";
    EXPECT_EQ(result.notes[0].column, "Activo");
    EXPECT_EQ(result.notes[0].text, "Si");
}

TEST_F(SheetImport, CellsAreValidatedByTheFieldType) {
    struct Case {
        const char* field;
        const char* text;
        CellResult result;
        const char* stored; // as text; "<null>" for no value
    };
    // Numbers take a comma or a point as the decimal sign but no thousands points, and an integer
    // takes no fraction. A date may be a spreadsheet day number: 45356 is 05/03/2024, and the ,75
    // of 45356,75 is a time of day that is dropped. An empty cell is 0 for Cantidad but no value
    // for Nombre, and text longer than the field is cut to its size.
    const Case cases[] = {
        {"Cantidad", " 12 ", CellResult::Stored, "12"},
        {"Cantidad", "", CellResult::Stored, "0"},
        {"Cantidad", "abc", CellResult::Skipped, "<null>"},
        {"Cantidad", "12,5", CellResult::Skipped, "<null>"},
        {"Monto", "1234,5", CellResult::Stored, "1234,5"},
        {"Monto", "12.25", CellResult::Stored, "12,25"},
        {"Monto", "1.234.567", CellResult::Skipped, "<null>"},
        {"Fecha", "45356", CellResult::Stored, "05/03/2024"},
        {"Fecha", "45356,75", CellResult::Stored, "05/03/2024"},
        {"Fecha", "05/03/2024 10:30:00", CellResult::Stored, "05/03/2024"},
        {"Fecha", "2024-03-05", CellResult::Stored, "05/03/2024"},
        {"Fecha", "31/02/2024", CellResult::Skipped, "<null>"},
        {"Fecha", "-3", CellResult::Skipped, "<null>"},
        {"Nombre", "Ñuñoa", CellResult::Stored, "Ñuñoa"},
        {"Nombre", "", CellResult::Stored, "<null>"},
        {"Codigo", "ABCDEFGHIJKL", CellResult::Cut, "ABCDEFGHIJ"},
        {"Activo", "true", CellResult::Stored, "True"},
        {"Activo", "0", CellResult::Stored, "False"},
    };
    db::Table table(session(), testing::kCompanyDb, "Prueba");
    table.open();
    for (const Case& c : cases) {
        // A new record starts with its fields empty, so a skipped cell reads "<null>" and nothing
        // carries over from the case before.
        table.append();
        CellOutcome outcome = assignImportedCell(table.field(c.field), c.text);
        EXPECT_EQ(outcome.result, c.result) << c.field << " '" << c.text << "'";
        // A reason is given exactly when the cell was not stored whole, so Cut carries one as well
        // as Skipped.
        EXPECT_EQ(outcome.result == CellResult::Stored, outcome.reason.empty()) << c.text;
        db::Field f = table.field(c.field);
        EXPECT_EQ(f.isNull() ? std::string("<null>") : f.asString(), c.stored)
            << c.field << " '" << c.text << "'";
        // Cancelling drops the record unsaved, which lets the cases leave the key empty.
        table.cancel();
    }
}

TEST_F(SheetImport, AnExistingKeyIsReplacedOnlyWithSobreEscribeInformacion) {
    const common::StringGrid grid = {{"Codigo", "Nombre", "Monto"}, {"A1", "NUEVO", "99"}};

    SheetImportResult kept = import(grid, false);
    EXPECT_EQ(kept.added, 0);
    EXPECT_EQ(kept.overwritten, 0);
    EXPECT_EQ(kept.rejected, 1);
    EXPECT_TRUE(noted(kept, 2, "")) << "the skipped line is listed";
    EXPECT_EQ(column("Nombre"), std::vector<std::string>{"VIEJO"});

    // The same grid again, now with overwriting on: the line that was rejected before replaces the
    // record.
    SheetImportResult replaced = import(grid, true);
    EXPECT_EQ(replaced.added, 0);
    EXPECT_EQ(replaced.overwritten, 1);
    EXPECT_EQ(replaced.rejected, 0);
    EXPECT_EQ(column("Nombre"), std::vector<std::string>{"NUEVO"});
    EXPECT_EQ(column("Monto"), std::vector<std::string>{"99"});
    EXPECT_EQ(column("Activo"), std::vector<std::string>{"True"})
        << "columns not in the sheet stay";
}

TEST_F(SheetImport, ALineRefusedForAnotherReasonThanItsKeyOverwritesNothing) {
    db::TableDef def = testing::sampleDefinition();
    // With Nombre required, the line for A1 has two faults: its key exists and its name is empty.
    // Overwriting cures only the first, so the old record must stay.
    def.fields[1].required = true; // Nombre
    {
        // The inner block ends this table object before the import works on the same table through
        // its own.
        db::Table table(session(), testing::kCompanyDb, "Prueba");
        table.createTable(def);
        table.open();
        appendRow(table, {"A1", "VIEJO"});
    }
    SheetImportResult result = import({{"Codigo", "Nombre"}, {"A1", ""}, {"C3", "OTRO"}}, true);
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(result.overwritten, 0);
    EXPECT_EQ(result.rejected, 1);
    EXPECT_TRUE(noted(result, 2, ""));
    // C3 went in although the line before it was refused: one bad line does not end the import.
    EXPECT_EQ(column("Nombre"), (std::vector<std::string>{"VIEJO", "OTRO"}));
}

TEST_F(SheetImport, ColumnsThatAreNotFieldsAreReportedOnceAndBlankLinesPassedOver) {
    // Headings are matched without their outer blanks and without regard to case, so " Codigo "
    // and "nombre" find their fields. The third line holds nothing but blanks and counts neither
    // as added nor as rejected.
    SheetImportResult result = import({{" Codigo ", "Sucursal", "nombre"},
                                       {"B1", "X", "ANA"},
                                       {"", " ", ""},
                                       {"B2", "Y", "BETO"}});
    EXPECT_EQ(result.added, 2);
    EXPECT_EQ(result.rejected, 0);
    // Two lines have a value under Sucursal, yet the column gives a single note with row 0.
    ASSERT_EQ(result.notes.size(), 1u);
    EXPECT_EQ(result.notes[0].row, 0);
    EXPECT_EQ(result.notes[0].column, "Sucursal");
    EXPECT_EQ(column("Nombre"), (std::vector<std::string>{"VIEJO", "ANA", "BETO"}));
}

TEST_F(SheetImport, TheResultLinesGiveTheCountsAndEveryNote) {
    SheetImportResult result =
        import({{"Codigo", "Activo", "Otra"}, {"B1", "Si", "x"}, {"A1", "1", ""}});
    // The three counts come first, then the notes on columns, then those on lines in sheet order.
    // B1 counts as added despite its bad Activo; A1 exists and overwriting is off, so it is the
    // one line not imported.
    EXPECT_EQ(
        importReportLines(result),
        (std::vector<std::string>{
            "Registros agregados : 1", "Registros reemplazados : 0", "Filas no importadas : 1",
            "Columna Otra: no es un campo de la tabla Prueba: se omite",
            "Fila 2, columna Activo ('Si'): no es un valor lógico (1, 0, True o False); el "
            "campo queda sin ese valor",
            "Fila 3: ya existe un registro con esa llave: no se agregó (para reemplazarlo "
            "marque \"Sobre escribe Información\")"}));
}

TEST_F(SheetImport, ThePasswordOfTheUsersIsNeverImported) {
    db::Table usuarios(session(), testing::kCompanyDb, "Usuarios");
    usuarios.createTable(store::tableSpec(store::TableId::Usuarios).definition);
    SheetImportResult result =
        importSheet(usuarios, ImportedSheet{{{"Usuario", "Clave"}, {"ANA", "secreta"}}, false});
    EXPECT_EQ(result.added, 1);
    // Clave is a field of this table, yet it is reported like an unknown column, with row 0, and
    // ANA's record goes in without it.
    EXPECT_TRUE(noted(result, 0, "Clave"));
    usuarios.first();
    EXPECT_TRUE(usuarios.field("Clave").isNull());
}

} // namespace
} // namespace tesela::output::query
