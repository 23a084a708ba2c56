/*
 * Asks for the export's file name, through the installed hook if there is one and otherwise with a
 * modal Qt save dialog.
 */
#include "forms/export_save_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace tesela::forms {

namespace {

SaveDialogHook& hook() {
    static SaveDialogHook installed;
    return installed;
}

const QString& filters() {
    static const QString text =
        QStringLiteral("Libro Excel (*.xlsx);;Fichero Excel (*.xls);;Fichero Dbase "
                       "(*.dbf);;Fichero Paradox (*.db);;"
                       "fichero Texto (*.txt);;Todos (*.*)");
    return text;
}

} // namespace

// The former hook is saved before it is replaced and put back by the destructor, so nested scopes
// must end in reverse order.
ScopedSaveDialogHook::ScopedSaveDialogHook(SaveDialogHook newHook) : previous_(hook()) {
    hook() = std::move(newHook);
}

ScopedSaveDialogHook::~ScopedSaveDialogHook() {
    hook() = std::move(previous_);
}

std::optional<QString> askExportFileName(QWidget* parent, const QString& proposedName) {
    // The hook's answer is final, even when it is nothing; parent and the filters then go unused.
    if (hook())
        return hook()(proposedName);
    QFileDialog dialog(parent, QString::fromUtf8(kExportDialogTitle), QString(), filters());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace tesela::forms
