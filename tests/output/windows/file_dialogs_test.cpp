// The shared save dialog "Exportar Datos", the file chosen through it, and the export progress
// window.
#include "output/windows/export_progress_window.h"
#include "output/windows/file_dialogs.h"
#include "tests/output/windows/window_fixture.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace tesela::output {
namespace {

using testing::FileDialogScript;

// Follows the save dialog of the exports from caption to file name, and then the window that
// counts exported rows. exportSaveRequest turns a caption into a plain request, makeFileDialog
// builds a Qt dialog from it, and chooseFile asks with it and completes the name given. The
// dialogs built here are inspected without being shown. Where an answer is needed, a
// FileDialogScript gives it and records the request.
TEST(SaveDialog, ProposesTheWindowCaptionWithTheExportFilters) {
    const FileDialogRequest request = exportSaveRequest(QStringLiteral("Libro mayor a Excel"));
    EXPECT_EQ(request.mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(request.title, "Exportar Datos");
    EXPECT_EQ(request.proposedName, "Libro mayor a Excel");
    EXPECT_EQ(request.defaultSuffix, "xlsx");
    const QStringList filters = {"Libro Excel (*.xlsx)",  "Archivo Excel (*.xls)",
                                 "Archivo Dbase (*.dbf)", "Archivo Paradox (*.db)",
                                 "Archivo Texto (*.txt)", "Todos (*.*)"};
    EXPECT_EQ(request.nameFilters, filters);

    // The dialog itself as it would open.
    testing::TempFolder folder;
    FileDialogRequest inFolder = request;
    inFolder.folder = QString::fromStdString(folder.path().string());
    const auto dialog = makeFileDialog(nullptr, inFolder);
    EXPECT_EQ(dialog->windowTitle(), "Exportar Datos");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->nameFilters(), filters);
    EXPECT_EQ(dialog->selectedNameFilter(), "Libro Excel (*.xlsx)");
    EXPECT_EQ(dialog->defaultSuffix(), "xlsx");
    // "fileNameEdit" is the object name Qt gives the name box of its own dialog. A native system
    // dialog has no such child, so the null check has to come before the text is read.
    const auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nameBox, nullptr);
    EXPECT_EQ(nameBox->text(), "Libro mayor a Excel");
}

TEST(SaveDialog, TheFilterPickedGivesANameWithoutExtensionItsExtension) {
    const auto dialog = makeFileDialog(nullptr, exportSaveRequest(QStringLiteral("Balance")));
    struct Case {
        const char* filter;
        const char* suffix;
    };
    const Case cases[] = {
        {"Archivo Excel (*.xls)", "xls"},
        {"Archivo Texto (*.txt)", "txt"},
        {"Todos (*.*)", "xlsx"},
        {"Libro Excel (*.xlsx)", "xlsx"},
    };
    for (const Case& c : cases) {
        // Sends the signal Qt emits when the user picks a filter, which reaches the dialog's
        // handler without showing the dialog.
        Q_EMIT dialog->filterSelected(QString::fromUtf8(c.filter));
        EXPECT_EQ(dialog->defaultSuffix(), c.suffix) << c.filter;
    }
}

// The outer spaces are trimmed, and "/", ":" and "?" each become one dash, while the inner spaces
// stay: "cobrar/pagar: 2024?" gives "cobrar-pagar- 2024-".
TEST(SaveDialog, CaptionCharactersThatNoFileNameHoldsBecomeDashes) {
    EXPECT_EQ(exportSaveRequest(QStringLiteral(" Cuentas por cobrar/pagar: 2024? ")).proposedName,
              "Cuentas por cobrar-pagar- 2024-");
}

TEST(SaveDialog, TheChosenNameGetsTheDefaultExtensionWhenItHasNone) {
    FileDialogScript script;
    const FileDialogRequest request = exportSaveRequest(QStringLiteral("Planilla"));
    struct Case {
        std::optional<QString> answer;
        std::optional<QString> chosen;
    };
    // An extension already typed is kept, even one other than the default. The dot in the folder
    // "libro.mayor" does not count as one, so "datos" inside it still gets ".xlsx". An accepted
    // but empty name gives no file, the same as a cancelled dialog.
    const Case cases[] = {
        {QStringLiteral("/tmp/datos"), QStringLiteral("/tmp/datos.xlsx")},
        {QStringLiteral("/tmp/datos.xls"), QStringLiteral("/tmp/datos.xls")},
        {QStringLiteral("/tmp/datos.txt"), QStringLiteral("/tmp/datos.txt")},
        {QStringLiteral("/tmp/libro.mayor/datos"), QStringLiteral("/tmp/libro.mayor/datos.xlsx")},
        {QString(), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        script.answer = c.answer;
        EXPECT_EQ(chooseFile(nullptr, request), c.chosen)
            << c.answer.value_or("(cancelado)").toStdString();
    }
    // One script serves the whole loop and its list only grows, so this proves one dialog per
    // case, the cancelled one included.
    EXPECT_EQ(script.asked.size(), std::size(cases));
    EXPECT_EQ(script.asked.front().title, "Exportar Datos");
}

TEST(ExportProgress, ShowsTheRowsWrittenOfTheTotal) {
    ExportProgressWindow window(1200);
    EXPECT_EQ(window.windowTitle(), "Progreso exportación");
    EXPECT_EQ(window.lbeltotal->text(), "/1200");
    window.advance(0);
    EXPECT_EQ(window.barra->value(), 0);
    window.advance(450);
    EXPECT_EQ(window.lbelfila->text(), "450");
    EXPECT_EQ(window.barra->value(), 450);
    // The bar runs in rows and not in percent: its maximum is the total, so 450 rows of 1200 stand
    // at 450.
    EXPECT_EQ(window.barra->maximum(), 1200);
}

} // namespace
} // namespace tesela::output
