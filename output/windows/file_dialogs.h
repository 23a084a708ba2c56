#pragma once
// The file dialogs of export and import: the shared save dialog "Exportar Datos" that every
// "A Excel" button opens with the window caption as the proposed name, and the open dialog of
// the spreadsheet reader. Both go through one hook, so window tests choose a file without a
// modal loop.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace tesela::output {

struct FileDialogRequest {
    enum class Mode { Save, Open };
    Mode mode = Mode::Save;
    QString title;
    QString defaultSuffix;   // added to a chosen name without extension
    QStringList nameFilters; // the first one is selected
    QString proposedName;    // file name offered in the name box
    QString folder;          // where the dialog opens; empty: where the last one closed
};

// "Exportar Datos": default extension xlsx, the Excel workbook (.xlsx), the older Excel file
// (.xls, still written as before), Dbase, Paradox, text and all-files filters, the caption as the
// name (characters a file name cannot hold become "-").
FileDialogRequest exportSaveRequest(const QString& caption);
// "Lee XLS": spreadsheets (.xlsx, .xls, .csv, .txt) or any file.
FileDialogRequest spreadsheetOpenRequest();

// The dialog as it would be shown (Qt's own dialog, so it looks the same everywhere).
std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const FileDialogRequest& request);

// Answers a dialog instead of showing it: the chosen path, or nullopt for "Cancelar".
using FileDialogHook = std::function<std::optional<QString>(const FileDialogRequest&)>;

class ScopedFileDialogHook {
public:
    explicit ScopedFileDialogHook(FileDialogHook hook);
    ~ScopedFileDialogHook();
    ScopedFileDialogHook(const ScopedFileDialogHook&) = delete;
    ScopedFileDialogHook& operator=(const ScopedFileDialogHook&) = delete;

private:
    FileDialogHook previous_;
};

// Shows the dialog (or asks the hook) and returns the chosen file, with the default suffix
// added when the name has no extension; nullopt when the user cancelled.
std::optional<QString> chooseFile(QWidget* parent, const FileDialogRequest& request);

} // namespace tesela::output
