// "A Excel" of a string grid window: the name the user picks in the shared save dialog decides
// the format, a workbook by default, the older Excel file when the name asks for ".xls".

#include "output/windows/string_grid_window.h"
#include "platform/sheet/spreadsheet_reader.h"
#include "tests/output/windows/window_fixture.h"

#include <QWidget>

namespace tesela::output {
namespace {

using testing::FileDialogScript;
using testing::MessageLog;
using testing::TempFolder;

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
    const Case cases[] = {
        {"compras", "compras.xlsx", sheet::SheetFileKind::Xlsx, sheet::SheetDate{2024, 1, 5}},
        {"compras.xls", "compras.xls", sheet::SheetFileKind::Biff2,
         sheet::SheetCell(std::string("05/01/2024"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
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
        EXPECT_EQ(data.cell(1, 1), sheet::SheetCell(1190000.0));
    }
}

} // namespace
} // namespace tesela::output
