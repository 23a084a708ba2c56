// "Planilla Excel": a workbook read into `gridie` (by sheet name when asked), the result window
// "Procesando" with the cells that could not be read and its printed listing, the options
// handed to the caller, and a file that cannot be read.
#include "common/printing/line_printer.h"
#include "output/windows/tformexcel.h"
#include "output/windows/tformhoja.h"
#include "platform/report/job_sink.h"
#include "platform/report/report_printer.h"
#include "tests/output/windows/window_fixture.h"
#include "tests/platform/sheet/sheet_test_support.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace tesela::output {
namespace {

// Two sheets; "Clientes" has an error value in B3 and a blank row 4.
void writeWorkbook(const std::filesystem::path& file) {
    // Texts are stored inline in the cells, so no shared string table is needed. Row 3 carries the
    // error cell (t="e"), row 4 is simply absent, and row 5 has a value in column A only.
    const std::string clientes = sheet::testing::worksheet(
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Rut</t></is></c>)"
        R"(<c r="B1" t="inlineStr"><is><t>Nombre</t></is></c>)"
        R"(<c r="C1" t="inlineStr"><is><t>Saldo</t></is></c></row>)"
        R"(<row r="2"><c r="A2" t="inlineStr"><is><t>76.543.210-3</t></is></c>)"
        R"(<c r="B2" t="inlineStr"><is><t>FERRETERIA EL PERNO</t></is></c>)"
        R"(<c r="C2"><v>1500</v></c></row>)"
        R"(<row r="3"><c r="A3" t="inlineStr"><is><t>96.512.340-K</t></is></c>)"
        R"(<c r="B3" t="e"><v>#N/A</v></c><c r="C3"><v>-20.5</v></c></row>)"
        R"(<row r="5"><c r="A5" t="inlineStr"><is><t>99.000.111-2</t></is></c></row>)");
    const std::string notas = sheet::testing::worksheet(
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Nota</t></is></c></row>)"
        R"(<row r="2"><c r="A2" t="inlineStr"><is><t>primera hoja</t></is></c></row>)");
    // "Notas" comes first on purpose for the tests: a reader that ignored the sheet name would
    // return its single column instead of the three of "Clientes".
    sheet::testing::writeXlsx(
        file, sheet::testing::XlsxParts({{"Notas", notas}, {"Clientes", clientes}}));
}

// Each test gets its own folder and a freshly written workbook. Member order matters: the workbook
// path is made from the folder, the engine takes the sink, and the printer takes the engine and
// the progress. The constructor body writes the file after all of them are ready.
class SpreadsheetReader : public ::testing::Test {
protected:
    SpreadsheetReader() { writeWorkbook(workbook); }

    QString path() const { return QString::fromStdString(workbook.string()); }

    testing::TempFolder folder;
    std::filesystem::path workbook = folder.file("clientes.xlsx");
    testing::MessageLog messages;
    testing::FileDialogScript files;
    report::JobCollector sink;
    report::ReportPrinter engine{std::make_shared<report::FixedFontMetrics>(6.0), sink};
    common::SilentProgress progress;
    common::LinePrinter printer{engine, progress, common::PrinterSettings{}};
};

TEST_F(SpreadsheetReader, ReadsTheNamedSheetIntoTheGridAndReportsUnreadCells) {
    Tformexcel window(&printer);
    EXPECT_EQ(window.windowTitle(), "Planilla Excel");
    EXPECT_FALSE(window.btonacepta->isEnabled()) << "nothing read yet";
    window.cboxhoja->setChecked(true);
    // Lower case on purpose: the sheet is called "Clientes", so the name has to match without
    // regard to case.
    window.edithoja->setText(QStringLiteral("clientes"));
    // Set before the click, since the script hands out its answer while the click is being
    // handled.
    files.answer = path();
    window.btonlee->click();
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].mode, FileDialogRequest::Mode::Open);

    // Four rows come from five sheet rows. The error in B3 leaves an empty cell, -20.5 is written
    // with a decimal comma, and the row holding only column A is filled up to the three columns of
    // the widest one.
    const common::StringGrid expected = {{"Rut", "Nombre", "Saldo"},
                                         {"76.543.210-3", "FERRETERIA EL PERNO", "1500"},
                                         {"96.512.340-K", "", "-20,5"},
                                         {"99.000.111-2", "", ""}};
    EXPECT_EQ(window.grid(), expected);
    // Grid positions count from 0, so (1, 1) is cell B2. The headers keep the sheet's own names,
    // which is why grid row 3 is labelled 5.
    EXPECT_EQ(window.gridie->item(1, 1)->text(), "FERRETERIA EL PERNO");
    EXPECT_EQ(window.gridie->horizontalHeaderItem(1)->text(), "B");
    EXPECT_EQ(window.gridie->verticalHeaderItem(3)->text(), "5") << "the blank row 4 is left out";
    EXPECT_TRUE(window.btonacepta->isEnabled());
    EXPECT_TRUE(messages.asked.empty());

    Tformhoja* result = window.resultWindow();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->windowTitle(), "Procesando");
    // The listing counts from 1 as the sheet does: B3 is reported as column 2, row 3. An unread
    // cell does not fail the reading, it only adds a line here.
    EXPECT_EQ(result->lines(),
              (std::vector<std::string>{"LECTURA DESDE EXCEL ", "Columnas leidas : 3",
                                        "Error en la columna :2 Fila :3"}));
    ASSERT_EQ(result->lboxlineas->count(), 3);
    EXPECT_EQ(result->lboxlineas->item(2)->text(), "Error en la columna :2 Fila :3");
    testing::keepScreenshot(*result, "tformhoja.png");

    // Printing passes through the fixture's printer and engine and ends as one job in the sink,
    // where the page text can be searched.
    result->btonimprime->click();
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_EQ(sink.jobs[0].title, "Lee Planilla Excel ");
    EXPECT_NE(sink.jobs[0].pages.at(0).findText("Error en la columna :2 Fila :3"), nullptr);
    result->btoncierra->click();
    // Lets anything queued by the closing run before the result is checked; otherwise a late
    // accept could go unnoticed.
    testing::processEvents();
    EXPECT_EQ(window.result(), 0) << "closing the result does not accept";

    window.cboxsobreescribe->setChecked(true);
    EXPECT_TRUE(window.overwrite());
    EXPECT_FALSE(window.updateAtOnce());
    window.btonacepta->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    testing::keepScreenshot(window, "tformexcel.png");
}

TEST_F(SpreadsheetReader, WithoutTheSheetOptionReadsTheFirstSheet) {
    Tformexcel window(&printer);
    window.edithoja->setText(QStringLiteral("Clientes")); // ignored while unticked
    // Given the path directly, the reading needs no scripted file dialog.
    ASSERT_TRUE(window.readFile(path()));
    EXPECT_EQ(window.grid(), (common::StringGrid{{"Nota"}, {"primera hoja"}}));
    EXPECT_EQ(window.resultWindow()->lines().at(1), "Columnas leidas : 1");
}

TEST_F(SpreadsheetReader, UpdateAtOnceAcceptsWhenTheResultIsClosed) {
    Tformexcel window(&printer);
    window.cboxactualiza->setChecked(true);
    ASSERT_TRUE(window.readFile(path()));
    // Reading alone must not accept, even with the option ticked. The dialog result stays 0 until
    // the window with the unread cells has been closed.
    EXPECT_EQ(window.result(), 0);
    window.resultWindow()->btoncierra->click();
    testing::processEvents();
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(SpreadsheetReader, AFileThatCannotBeReadIsToldAndLeavesTheGrid) {
    Tformexcel window(&printer);
    ASSERT_TRUE(window.readFile(path()));
    // A copy, so that the comparison at the end does not look at the live grid twice.
    const common::StringGrid before = window.grid();

    // Two different failures: a sheet the workbook lacks, then a file that starts with the zip
    // signature but holds no archive. Each gives one error box and false.
    window.cboxhoja->setChecked(true);
    window.edithoja->setText(QStringLiteral("Proveedores"));
    EXPECT_FALSE(window.readFile(path()));
    sheet::testing::writeFile(folder.file("danado.xlsx"), "PK\x03\x04 no es un zip");
    EXPECT_FALSE(window.readFile(QString::fromStdString(folder.file("danado.xlsx").string())));
    ASSERT_EQ(messages.asked.size(), 2u);
    for (const auto& asked : messages.asked) {
        EXPECT_EQ(asked.kind, ui::MessageKind::Error);
        EXPECT_FALSE(asked.text.isEmpty());
    }
    EXPECT_EQ(window.grid(), before);

    // Cancelling also returns false but is no error, so the count of boxes stays at two.
    files.answer = std::nullopt;
    EXPECT_FALSE(window.chooseAndRead()) << "cancelled";
    EXPECT_EQ(messages.asked.size(), 2u);
}

// The fuzzed workbook: cells at A1, XFD1 and A1048576 in 1 KB. It reads at once into two rows.
TEST_F(SpreadsheetReader, AWorkbookWithFarCellsReadsOnlyItsRows) {
    // XFD is column 24*676 + 6*26 + 4 = 16384 and 1048576 is the last row of a sheet. A grid sized
    // by the outermost cells would need about 17 thousand million places for three values.
    const auto far = folder.file("lejos.xlsx");
    sheet::testing::writeXlsx(
        far, sheet::testing::XlsxParts(
                 {{"Hoja1", sheet::testing::worksheet(R"(<row r="1"><c r="A1"><v>1</v></c>)"
                                                      R"(<c r="XFD1"><v>2</v></c></row>)"
                                                      R"(<row r="1048576"><c r="A1048576">)"
                                                      R"(<v>3</v></c></row>)")}}));
    ASSERT_LT(std::filesystem::file_size(far), 2048u);
    Tformexcel window(&printer);
    ASSERT_TRUE(window.readFile(QString::fromStdString(far.string())));
    // Rows without cells are dropped but columns are not: the width still reaches XFD, while the
    // second grid row is sheet row 1048576.
    EXPECT_EQ(window.gridie->columnCount(), 16384);
    ASSERT_EQ(window.gridie->rowCount(), 2);
    EXPECT_EQ(window.gridie->verticalHeaderItem(1)->text(), "1048576");
    EXPECT_EQ(window.gridie->item(1, 0)->text(), "3");
    EXPECT_EQ(window.findChild<QWidget*>("pnelprogreso"), nullptr) << "the panel is gone";
}

// "&Cancela" while the progress panel is up stops the reading; the window stays with its grid.
TEST_F(SpreadsheetReader, CancelaWhileReadingStopsTheReadingAndKeepsTheWindow) {
    Tformexcel window(&printer);
    // Shown first, because the visibility checks below mean nothing for a window that was never on
    // screen.
    window.show();
    ASSERT_TRUE(window.readFile(path()));
    const common::StringGrid before = window.grid();
    window.resultWindow()->close();
    bool panelShown = false;
    // The timer fires only when events are processed, and nothing does so between here and
    // readFile(). The callback therefore runs inside the reading, which has to process events for
    // the button to work at all.
    QTimer::singleShot(0, &window, [&] {
        panelShown = window.findChild<QWidget*>("pnelprogreso") != nullptr;
        EXPECT_TRUE(window.reading());
        EXPECT_FALSE(window.btonlee->isEnabled());
        window.btoncancela->click();
    });
    EXPECT_FALSE(window.readFile(path()));
    // Also proves that the callback ran; without this, its own checks could be skipped unnoticed.
    EXPECT_TRUE(panelShown);
    EXPECT_TRUE(window.isVisible()) << "the window stays";
    EXPECT_EQ(window.grid(), before);
    EXPECT_TRUE(window.btonlee->isEnabled());
    EXPECT_TRUE(window.btonacepta->isEnabled()) << "the grid read before can still be taken";
    EXPECT_TRUE(messages.asked.empty());
    // The same button has two meanings, chosen by whether a reading is under way.
    window.btoncancela->click();
    EXPECT_FALSE(window.isVisible()) << "not reading, Cancela closes";
}

} // namespace
} // namespace tesela::output
