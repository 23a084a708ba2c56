#include "output/windows/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <utility>

namespace tesela::output {

namespace {

FileDialogHook& hook() {
    // An empty function means that no hook is installed and real dialogs are shown.
    static FileDialogHook installed;
    return installed;
}

// The folder of the last file chosen, where the next dialog opens.
QString& lastFolder() {
    static QString folder;
    return folder;
}

QString fileNameFrom(const QString& caption) {
    QString name = caption.trimmed();
    for (QChar& c : name) {
        // A caption such as "Ventas 01/02" is proposed as "Ventas 01-02"; an unreplaced slash
        // would be taken as a folder.
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.category() == QChar::Other_Control) {
            c = QLatin1Char('-');
        }
    }
    return name;
}

QString withDefaultSuffix(const QString& path, const QString& suffix) {
    // With the suffix xls, "ventas" becomes "ventas.xls" while "ventas.txt" stays as chosen. The
    // open request sets no suffix, so its paths come back unchanged.
    if (suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty()) {
        return path;
    }
    return path + QLatin1Char('.') + suffix;
}

// The extension of a filter that names exactly one ("Archivo Excel (*.xls)" -> "xls"), else
// empty.
QString singleExtensionOf(const QString& filter) {
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close <= open) {
        return {};
    }
    const QString pattern = filter.mid(open + 1, close - open - 1).trimmed();
    const QString extension = pattern.mid(2);
    if (!pattern.startsWith(QStringLiteral("*.")) || extension.isEmpty() ||
        extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char(' '))) {
        return {};
    }
    return extension;
}

} // namespace

FileDialogRequest exportSaveRequest(const QString& caption) {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = QStringLiteral("Exportar Datos");
    request.defaultSuffix = QStringLiteral("xlsx");
    request.nameFilters = {
        QStringLiteral("Libro Excel (*.xlsx)"),  QStringLiteral("Archivo Excel (*.xls)"),
        QStringLiteral("Archivo Dbase (*.dbf)"), QStringLiteral("Archivo Paradox (*.db)"),
        QStringLiteral("Archivo Texto (*.txt)"), QStringLiteral("Todos (*.*)")};
    request.proposedName = fileNameFrom(caption);
    return request;
}

FileDialogRequest spreadsheetOpenRequest() {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = QStringLiteral("Lee XLS");
    request.nameFilters = {QStringLiteral("Planillas (*.xlsx *.xls *.csv *.txt)"),
                           QStringLiteral("Todos (*)")};
    return request;
}

std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const FileDialogRequest& request) {
    auto dialog = std::make_unique<QFileDialog>(parent, request.title);
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    const bool save = request.mode == FileDialogRequest::Mode::Save;
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilters(request.nameFilters);
    dialog->setDefaultSuffix(request.defaultSuffix);
    // A name typed without extension takes the one of the filter the user picked, so choosing
    // the .xls filter writes an .xls file.
    QObject::connect(dialog.get(), &QFileDialog::filterSelected, dialog.get(),
                     [target = dialog.get(), fallback = request.defaultSuffix](const QString& f) {
                         const QString extension = singleExtensionOf(f);
                         target->setDefaultSuffix(extension.isEmpty() ? fallback : extension);
                     });
    const QString folder = !request.folder.isEmpty() ? request.folder : lastFolder();
    if (!folder.isEmpty()) {
        dialog->setDirectory(folder);
    }
    if (!request.proposedName.isEmpty()) {
        dialog->selectFile(request.proposedName);
    }
    return dialog;
}

// The hook in place is kept and put back by the destructor, so scopes can nest as long as they end
// in reverse order.
ScopedFileDialogHook::ScopedFileDialogHook(FileDialogHook hook_)
    : previous_(std::exchange(hook(), std::move(hook_))) {}

ScopedFileDialogHook::~ScopedFileDialogHook() {
    hook() = std::move(previous_);
}

std::optional<QString> chooseFile(QWidget* parent, const FileDialogRequest& request) {
    std::optional<QString> chosen;
    if (hook()) {
        chosen = hook()(request);
    } else {
        auto dialog = makeFileDialog(parent, request);
        if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
            chosen = dialog->selectedFiles().constFirst();
        }
    }
    // An empty path counts as a cancel and leaves the remembered folder alone.
    if (!chosen || chosen->isEmpty()) {
        return std::nullopt;
    }
    lastFolder() = QFileInfo(*chosen).absolutePath();
    return withDefaultSuffix(*chosen, request.defaultSuffix);
}

} // namespace tesela::output
