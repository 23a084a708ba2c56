#pragma once
// The save dialog every "A Excel"/"A planilla" button asks the file name with: "Exportar Datos",
// spreadsheet files first, the window's caption proposed as the name. Like the message boxes it
// goes through one hook, so window tests answer it without a modal loop.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace tesela::forms {

inline constexpr const char* kExportDialogTitle = "Exportar Datos";

// The file chosen for a proposed name; nothing when the user cancelled.
using SaveDialogHook = std::function<std::optional<QString>(const QString& proposedName)>;

class ScopedSaveDialogHook {
public:
    explicit ScopedSaveDialogHook(SaveDialogHook hook);
    ~ScopedSaveDialogHook();
    ScopedSaveDialogHook(const ScopedSaveDialogHook&) = delete;
    ScopedSaveDialogHook& operator=(const ScopedSaveDialogHook&) = delete;

private:
    SaveDialogHook previous_;
};

// Asks where to write the export; ".xlsx" is added to a name typed without extension (an
// ".xls" name is still written as an Excel 2.1 file).
std::optional<QString> askExportFileName(QWidget* parent, const QString& proposedName);

} // namespace tesela::forms
