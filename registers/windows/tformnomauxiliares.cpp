/*
 * Serves several auxiliary types with one register window by switching the register kind beneath
 * it. For modal entry, enterNew sets modalEntry_ around exec(), and the overridden slots read that
 * flag to decide whether to end the dialog.
 */
#include "registers/windows/tformnomauxiliares.h"

#include "platform/ui/data_grid.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/error_report.h"

#include <QFormLayout>
#include <QLabel>
#include <stdexcept>

namespace tesela::registers {

Tformnomauxiliares::Tformnomauxiliares(store::TBD& bd, common::CurrentUser user, QWidget* parent)
    : RegisterWindow(bd, RegisterKind::Personnel, std::move(user), parent) {
    setObjectName("formnomauxiliares");
    auto* key = addEdit(QStringLiteral("&Rut"), "Rut", "editrut", 20);
    checkRutOnLeaving(key);
    // The form layout created this label; it is kept because showType rewrites its text for each
    // type.
    lbelclave = qobject_cast<QLabel*>(form().labelForField(key));
    addEdit(QStringLiteral("&Nombre"), "Nombre", "editnombre", 50);
    grid()->setColumns("Rut;Nombre");
}

void Tformnomauxiliares::showType(std::string_view type) {
    const std::optional<RegisterKind> kind = auxiliariesTableKindOf(type);
    // Checked before anything is switched, so a refused type leaves the window as it was.
    if (!kind)
        throw std::invalid_argument("tipo de auxiliar sin ventana propia: " + std::string(type));
    switchKind(*kind);
    grid()->setColumns("Rut;Nombre");
    lbelclave->setText(*kind == RegisterKind::Control ? QStringLiteral("Código")
                                                      : QStringLiteral("&Rut"));
}

bool Tformnomauxiliares::enterNew(std::string_view type, std::string_view key) {
    // Outside the try: an unknown type throws to the caller, while a failed insert is reported
    // here and returns false.
    showType(type);
    try {
        editor().insertWithKey(key);
    } catch (...) {
        ui::reportCurrentException(this);
        return false;
    }
    focusField("Nombre");
    modalEntry_ = true;
    const bool stored = exec() == QDialog::Accepted;
    modalEntry_ = false;
    return stored;
}

void Tformnomauxiliares::acepta() {
    const bool wasOpen = editor().rowOpen();
    RegisterWindow::acepta();
    // A row still open after the inherited accept was not stored, so the dialog stays up.
    if (modalEntry_ && wasOpen && !editor().rowOpen())
        done(QDialog::Accepted);
}

void Tformnomauxiliares::cancela() {
    RegisterWindow::cancela();
    if (modalEntry_)
        done(QDialog::Rejected);
}

} // namespace tesela::registers
