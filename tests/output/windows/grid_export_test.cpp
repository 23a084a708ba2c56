// "A Excel" of string grid and data grid windows: the name the user picks in the shared save
// dialog decides the format, a workbook by default, the older Excel file when the name asks for
// ".xls"; the workbook's sheet carries the name the window gives.

#include "output/windows/grid_export.h"
#include "output/windows/string_grid_window.h"
#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sheet/spreadsheet_reader.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "tests/output/windows/window_fixture.h"

#include <QWidget>

namespace tesela::output {
namespace {

using testing::FileDialogScript;
using testing::MessageLog;
using testing::TempFolder;

// Exports a grid into a temporary folder and reads the file back, so the cells are checked as they
// were stored. The file name comes from the save dialog, which FileDialogScript answers, and
// message boxes are caught by MessageLog; both hook in when constructed, so they have to exist
// before the export is called. A string grid holds only text and takes its column types from the
// list passed with it, while the data grid shows a table whose fields have types of their own.
TEST(StringGridExport, TheChosenNameDecidesTheFormat) {
    TempFolder folder;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Libro de Compras"));
    const common::StringGrid grid{{"Fecha", "Total"}, {"05/01/2024", "1.190.000"}};
    struct Case {
        const char* answer;
        const char* written;
        sheet::SheetFileKind kind;
        sheet::SheetCell date;
    };
    // The same text "05/01/2024" comes back as the date 5 January 2024 from the workbook, but as
    // plain text from the older format. The first answer has no extension and so becomes a
    // workbook.
    const Case cases[] = {
        {"compras", "compras.xlsx", sheet::SheetFileKind::Xlsx, sheet::SheetDate{2024, 1, 5}},
        {"compras.xls", "compras.xls", sheet::SheetFileKind::Biff2,
         sheet::SheetCell(std::string("05/01/2024"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // A new script and log for each case, so that the single message expected and the first
        // request asked belong to this export alone.
        FileDialogScript script;
        MessageLog messages;
        script.answer = QString::fromStdString(folder.file(c.answer).string());
        exportStringGrid(&window, grid, {"ftDate", "ftFloat"}, "Compras");
        const auto file = folder.file(c.written);
        ASSERT_EQ(messages.texts(), std::vector<QString>{QString::fromStdString(
                                        "Nombre de la planilla : " + file.string())});
        EXPECT_EQ(script.asked.front().proposedName, "Libro de Compras");
        EXPECT_EQ(sheet::sheetFileKind(file), c.kind);
        const sheet::SheetData data = sheet::readSheet(file, "Compras");
        EXPECT_EQ(data.cell(1, 0), c.date);
        // With "ftFloat" the dots are read as thousands separators, so "1.190.000" is stored as
        // the number 1190000 in both formats. Row 0 holds the headings, which puts the first data
        // row at 1.
        EXPECT_EQ(data.cell(1, 1), sheet::SheetCell(1190000.0));
    }
}

TEST(DataGridExport, AWorkbookOfTheGridColumnsUnderTheSheetNameGiven) {
    TempFolder folder;
    db::setDurableCommits(false);
    db::Session session;
    session.addAlias("DATOS", folder.path() / "datos");
    std::filesystem::create_directories(folder.path() / "datos");
    session.defineDatabase("CONTABILIDAD", "DATOS");
    db::Table table(session, "CONTABILIDAD", "Cuentas");
    table.createTable(db::TableDef{{{"Cuenta", db::FieldType::String, 10},
                                    {"Apertura", db::FieldType::Date},
                                    {"Saldo", db::FieldType::Float}},
                                   {{"Cuenta", "Cuenta", true, true}}});
    table.open();
    table.append();
    table.field("Cuenta").setAsString("1101");
    // The field takes the date as year-month-day text, unlike the day-first text of the string
    // grid; the sheet gives it back as 2 January 2024.
    table.field("Apertura").setAsString("2024-01-02");
    table.field("Saldo").setAsFloat(2500000);
    table.post();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Plan de cuentas"));
    ui::DataSource source(&table);
    // The grid lives on the stack and is also a child of the window. Declared after the window, it
    // is destroyed first and leaves its parent; in the other order the window would delete an
    // object it does not own on the heap.
    ui::DataGrid grid(&window);
    grid.setDataSource(&source);
    const auto column = [](const char* field, const char* title) {
        ui::GridColumn c;
        c.field = field;
        c.title = QString::fromUtf8(title);
        return c;
    };
    // Titles and order both differ from the table's (Apertura comes before Saldo there), so the
    // rows read below show that the sheet follows the grid and not the table.
    grid.setColumns(
        {column("Cuenta", "Código"), column("Saldo", "Saldo"), column("Apertura", "Desde")});
    FileDialogScript script;
    MessageLog messages;
    script.answer = QString::fromStdString(folder.file("plan").string());
    const auto result = exportGridToSpreadsheet(&window, grid, "Plan de Cuentas");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->file, folder.file("plan.xlsx"));
    EXPECT_EQ(sheet::sheetNames(result->file), std::vector<std::string>{"Plan de Cuentas"});
    const sheet::SheetData data = sheet::readSheet(result->file, "Plan de Cuentas");
    EXPECT_EQ(data.row(0), (std::vector<sheet::SheetCell>{
                               std::string("Código"), std::string("Saldo"), std::string("Desde")}));
    // "1101" stays text although it is all digits, because its field is a string; the balance and
    // the date keep their own types as well.
    EXPECT_EQ(data.row(1), (std::vector<sheet::SheetCell>{std::string("1101"), 2500000.0,
                                                          sheet::SheetDate{2024, 1, 2}}));
}

} // namespace
} // namespace tesela::output
